#!/usr/bin/env python3
"""Tests of the web site's compressed copies (tools/precompress) and of app/web/serve.py, which
sends them: the encoding each Accept-Encoding gets, and the headers a cache relies on."""

import brotli
import gzip
import os
import subprocess
import sys
import tempfile
import unittest
import urllib.request

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PRECOMPRESS = os.path.join(ROOT, "tools", "precompress")
SERVE = os.path.join(ROOT, "app", "web", "serve.py")

PAGE = b"<!doctype html><title>t</title>" + b"<p>the same words again and again</p>" * 200
NOISE = os.urandom(4096)  # does not compress: no copies


class Site(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.site = cls.tmp.name
        for name, data in (("index.html", PAGE), ("game.js", PAGE), ("noise.data", NOISE)):
            with open(os.path.join(cls.site, name), "wb") as f:
                f.write(data)
        subprocess.run([sys.executable, PRECOMPRESS, cls.site], check=True)
        cls.server = subprocess.Popen([sys.executable, SERVE, cls.site, "0", "-q"],
                                      stdout=subprocess.PIPE, text=True)
        cls.url = cls.server.stdout.readline().strip()

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.server.stdout.close()
        cls.tmp.cleanup()

    def get(self, path, accept):
        request = urllib.request.Request(self.url + path)
        if accept is not None:
            request.add_header("Accept-Encoding", accept)
        with urllib.request.urlopen(request) as answer:
            return answer.headers, answer.read()

    def test_copies_are_made_only_where_they_save_and_are_the_same_each_time(self):
        names = sorted(os.listdir(self.site))
        self.assertEqual(names, ["game.js", "game.js.br", "game.js.gz", "index.html",
                                 "index.html.br", "index.html.gz", "noise.data"])
        with open(os.path.join(self.site, "game.js.gz"), "rb") as f:
            first = f.read()
        subprocess.run([sys.executable, PRECOMPRESS, self.site], check=True)
        with open(os.path.join(self.site, "game.js.gz"), "rb") as f:
            self.assertEqual(f.read(), first)

    def test_each_browser_gets_an_encoding_it_accepts(self):
        cases = [
            ("gzip, deflate, br", "br", brotli.decompress),
            ("gzip", "gzip", gzip.decompress),
            ("br;q=0, gzip;q=0.5", "gzip", gzip.decompress),
            ("identity", None, bytes),
            (None, None, bytes),
        ]
        for path in ("game.js", ""):  # "" is the folder's index.html
            for accept, encoding, decode in cases:
                with self.subTest(path=path, accept=accept):
                    headers, body = self.get(path, accept)
                    self.assertEqual(headers.get("Content-Encoding"), encoding)
                    self.assertEqual(headers.get("Vary"), "Accept-Encoding")
                    self.assertEqual(int(headers["Content-Length"]), len(body))
                    self.assertEqual(decode(body), PAGE)
        headers, _ = self.get("game.js", "br")
        self.assertEqual(headers["Content-Type"], "text/javascript")

    def test_a_file_without_copies_is_sent_as_it_is(self):
        headers, body = self.get("noise.data", "br, gzip")
        self.assertIsNone(headers.get("Content-Encoding"))
        self.assertEqual(body, NOISE)


if __name__ == "__main__":
    unittest.main()
