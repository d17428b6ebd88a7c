// Pondrith 2's service worker: keeps the site's own files on the first visit, so the
// game loads and plays with no connection after that. It answers only same-origin
// GET requests for those files: from the network while there is one (so a new build
// is always what is played, and never half old, half new), from the kept files when
// there is none. The kept set is named by the build; a new build keeps its own and
// deletes the older sets.
'use strict';
const KEPT = 'pondrith2-@BUILD@';
const FILES = ['./', 'index.html', 'pondrith2.js', 'pondrith2.wasm', 'pondrith2.data',
               'pondrith2.webmanifest', 'icon-192.png', 'icon-512.png', 'touch.js', 'touch.css'];

self.addEventListener('install', (event) => {
  // Checked with the server, never taken unasked from the browser's cache, which may
  // still hold the last build's files; unchanged, they are not sent again.
  const fresh = FILES.map((file) => new Request(file, { cache: 'no-cache' }));
  event.waitUntil(caches.open(KEPT).then((kept) => kept.addAll(fresh))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('pondrith2-') && name !== KEPT)
    .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).catch(() =>
    caches.open(KEPT).then((kept) => kept.match(request, { ignoreSearch: true }))
      .then((response) => response || Response.error())));
});
