// Pondrith 2's service worker: keeps the site's files so that the game loads and plays
// with no connection, or a bad one, after the first visit, and never mixes two builds.
// The files named by their content (HASHED, filled in by ./package web) never change:
// they are answered from the kept set first. The page, this worker and the manifest
// keep their names from build to build: they come from the network, asked past the
// browser's own cache, and from the kept copy when the network has not answered within
// PAGE_WAIT_MS or answers with an error. A new page names a new build's files, which
// come whole from the network; the new worker keeps them as a set of its own and
// deletes the older set once its own is complete.
'use strict';
const KEPT = 'pondrith2-@BUILD@';
const HASHED = @HASHED@;
const FIXED = ['./', 'index.html', 'pondrith2.webmanifest'];
const PAGE_WAIT_MS = 3000;

self.addEventListener('install', (event) => {
  // The fixed names checked with the server, never taken unasked from the browser's
  // cache, which may still hold the last build's; the hashed ones are right wherever
  // they come from (most often the browser's cache, from the page's own download).
  const requests = FIXED.map((file) => new Request(file, { cache: 'no-cache' }))
    .concat(HASHED.map((file) => new Request(file)));
  event.waitUntil(caches.open(KEPT).then((kept) => kept.addAll(requests))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('pondrith2-') && name !== KEPT)
    .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept copy of a request, from whichever set holds it (the older set still does,
// while the new one is made).
function kept(request) {
  return caches.match(request, { ignoreSearch: true });
}

function isHashed(url) {
  return HASHED.some((file) => url.pathname.endsWith('/' + file));
}

// The network's answer past the browser's cache; the kept copy instead if the network
// fails, answers with an error, or has not answered within PAGE_WAIT_MS (with no kept
// copy, whatever the network gives, when it gives it).
function fromNetworkFirst(request) {
  const network = fetch(request.url, { cache: 'no-cache', credentials: 'same-origin' });
  const fallback = (response) => kept(request).then((copy) => copy || response || Response.error());
  const answered = network.then((response) => (response.ok ? response : fallback(response)),
    () => fallback(null));
  const late = new Promise((resolve) => setTimeout(resolve, PAGE_WAIT_MS))
    .then(() => kept(request)).then((copy) => copy || answered);
  return Promise.race([answered, late]);
}

// The kept copy; or the network's answer, and a server's error then replaced by any
// kept copy.
function fromKeptFirst(request) {
  return kept(request).then((copy) => copy || fetch(request).then((response) => {
    if (response.ok) return response;
    return kept(request).then((again) => again || response);
  }));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (isHashed(url)) {
    // A part of a file (a stalled download resumed) comes whole from the kept set.
    event.respondWith(fromKeptFirst(request));
  } else if (request.mode === 'navigate' || FIXED.some((file) => url.pathname.endsWith('/' + file.replace('./', '')))) {
    event.respondWith(fromNetworkFirst(request));
  }
  // Anything else (the licences, this worker itself) goes to the network as usual.
});
