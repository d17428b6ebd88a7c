#!/usr/bin/python3
"""Serves the browser version's folder as docs/serving.md asks of any server: the
right Content-Type (application/wasm for the code), Cache-Control (the files named by
their content kept for a year, the page, its worker and its manifest checked every
time), and each file's .br or .gz copy when the browser accepts it, with its
Content-Encoding. A request for part of a file (Range: bytes=N-, as the page asks when
it retries a download that stalled) gets that part of the file as it is.

usage: serve.py SITE_DIR PORT    (./play --web runs it on 127.0.0.1)"""

import http.server
import os
import re
import sys

# A file named by its content: pondrith2.0123456789abcdef.wasm and the like.
HASHED = re.compile(r"\.[0-9a-f]{16}\.[a-z0-9]+$")
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def cache_control(path):
    if HASHED.search(path):
        return "public, max-age=31536000, immutable"
    return "no-cache"


def accepted(header, coding):
    """Whether an Accept-Encoding header accepts a coding (and not with q=0)."""
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        if name.strip().lower() == coding:
            return not re.match(r"\s*q\s*=\s*0(\.0*)?\s*$", params)
    return False


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?")[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()  # the usual 404
        content_type = self.guess_type(path)
        wanted = self.headers.get("Range", "")
        ranged = re.match(r"bytes=(\d+)-$", wanted.strip())
        coding, served = None, path
        if not wanted:
            for name, suffix in ENCODINGS:
                if os.path.isfile(path + suffix) and accepted(self.headers.get("Accept-Encoding"), name):
                    coding, served = name, path + suffix
                    break
        f = open(served, "rb")
        size = os.fstat(f.fileno()).st_size
        start = int(ranged.group(1)) if ranged else 0
        if ranged and start >= size > 0:
            f.close()
            self.send_response(416)
            self.send_header("Content-Range", "bytes */%d" % size)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        if ranged:
            f.seek(start)
            self.send_response(206)
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, size - 1, size))
        else:
            self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(size - start))
        self.send_header("Cache-Control", cache_control(path))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Accept-Ranges", "bytes")
        if coding:
            self.send_header("Content-Encoding", coding)
        self.end_headers()
        return f


def main():
    if len(sys.argv) != 3 or not os.path.isfile(os.path.join(sys.argv[1], "index.html")):
        raise SystemExit(__doc__)
    site, port = sys.argv[1], int(sys.argv[2])

    class Handler(SiteHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=site, **kwargs)

    with http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler) as server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
