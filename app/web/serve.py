#!/usr/bin/env python3
"""Serves a built web site (build/web/site) on localhost for a browser.

A file with a precompressed copy beside it (X.br, X.gz, made by the build) is sent as that
copy, with Content-Encoding, to a browser that accepts the encoding; every such file's answer
says Vary: Accept-Encoding, so a cache keeps the two apart. Every file has a validator (an ETag
from the size and time of what is sent), and a browser that already holds that copy is answered
304 Not Modified with no body.

usage: serve.py SITE_DIR [PORT]   (PORT 0 picks a free one; the URL is printed first)
"""
import email.utils
import functools
import http.server
import os
import sys

# Preferred first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header allows (a q of 0 refuses one)."""
    allowed = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            allowed.add(name.strip().lower())
    return allowed


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's slash
            path = os.path.join(path, "index.html")
        variants = [(name, path + suffix) for name, suffix in ENCODINGS
                    if os.path.isfile(path + suffix)]
        if not os.path.isfile(path):
            return super().send_head()
        if not variants:
            return self.send_file(path, self.guess_type(path), None)
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for name, variant in variants:
            if name in allowed:
                return self.send_file(variant, self.guess_type(path), name)
        return self.send_file(path, self.guess_type(path), None)

    def send_file(self, path, content_type, encoding):
        try:
            f = open(path, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(f.fileno())
        tag = f'"{stat.st_size:x}-{stat.st_mtime_ns:x}"'
        if self.unchanged(tag, stat.st_mtime):
            f.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

    def unchanged(self, tag, mtime):
        """Whether the browser's copy is this one: by its ETag, or else by its date."""
        tags = self.headers.get("If-None-Match")
        if tags is not None:
            return tag in [t.strip() for t in tags.split(",")]
        since = self.headers.get("If-Modified-Since")
        try:
            return since is not None and int(mtime) <= email.utils.parsedate_to_datetime(
                since).timestamp()
        except (TypeError, ValueError):
            return False

    def end_headers(self):
        # Browsers ask again each visit (answered 304 when nothing changed), so a rebuilt game is
        # picked up at once; the service worker is what keeps the files for offline play.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if "-q" not in sys.argv:
            super().log_message(format, *args)


def main():
    args = [a for a in sys.argv[1:] if a != "-q"]
    if not args:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    port = int(args[1]) if len(args) > 1 else 8080
    handler = functools.partial(Handler, directory=args[0])
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"http://localhost:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
