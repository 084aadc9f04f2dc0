#!/usr/bin/env python3
"""Tests of tools/format_json: the layout it writes and what its command line reports."""

import importlib.machinery
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "format_json")
_loader = importlib.machinery.SourceFileLoader("format_json", TOOL)
_spec = importlib.util.spec_from_loader("format_json", _loader)
fmt = importlib.util.module_from_spec(_spec)
_loader.exec_module(fmt)

# A line of exactly 100 columns stays whole; one more column breaks it. A wide character
# takes two columns.
_FITS = '["' + "x" * 96 + '"]'
_WIDE_FITS = '["' + "あ" * 48 + '"]'
_BROKEN = '[\n  "' + "あ" * 48 + 'x"\n]\n'

CASES = [
    ("scalars on one line", '{"a":1,\n "b" : [1,\n2]}', '{"a": 1, "b": [1, 2]}\n'),
    (
        "numbers keep their written form",
        "[1, 1.0, 1.50, -0, 1e3, 2E-2]",
        "[1, 1.0, 1.50, -0, 1e3, 2E-2]\n",
    ),
    ("text stays UTF-8", r'["\u306f\u3044", "\"q\"\\"]', '["はい", "\\"q\\"\\\\"]\n'),
    ("empty containers", '{"a": [], "b": {}}', '{"a": [], "b": {}}\n'),
    ("duplicate keys are kept", '{"a": 1, "a": 2}', '{"a": 1, "a": 2}\n'),
    ("exactly 100 columns", _FITS, _FITS + "\n"),
    ("exactly 100 columns, wide", _WIDE_FITS, _WIDE_FITS + "\n"),
    ("101 columns", '["' + "あ" * 48 + 'x"]', _BROKEN),
    (
        "two levels of nesting break, scalar-only members stay whole",
        '{"o": [{"name": "A", "pos": [0, 1], "text": {"color": [1, 0.5]}}, {"name": "B"}]}',
        "{\n"
        '  "o": [\n'
        "    {\n"
        '      "name": "A",\n'
        '      "pos": [0, 1],\n'
        '      "text": {"color": [1, 0.5]}\n'
        "    },\n"
        '    {"name": "B"}\n'
        "  ]\n"
        "}\n",
    ),
]


class LayoutTest(unittest.TestCase):
    def test_layout_cases_and_formatting_twice_changes_nothing(self):
        for name, source, expected in CASES:
            with self.subTest(name):
                out = fmt.format_text(source)
                self.assertEqual(out, expected)
                self.assertEqual(fmt.format_text(out), out)

    def test_invalid_json_raises_with_line(self):
        for source in ['{"a": 1,\n "b": }', "[NaN]", '{"a": 1} x']:
            with self.subTest(source), self.assertRaises(ValueError):
                fmt.format_text(source)


class CommandLineTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def write(self, name, text):
        path = os.path.join(self.dir.name, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def read(self, path):
        with open(path, encoding="utf-8") as f:
            return f.read()

    def run_tool(self, *args):
        return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)

    def test_check_names_files_out_of_layout_and_changes_nothing(self):
        messy = self.write("scenes/messy.json", '{"a":[1,\n2]}')
        self.write("scenes/tidy.json", '{"a": [1, 2]}\n')
        self.write("node_modules/x/other.json", "{ }")
        self.write("package.json", "{ }")
        result = self.run_tool("--check", self.dir.name)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(
            result.stderr.strip().splitlines(),
            [f"{messy}: not in the JSON layout; run tools/format_json {messy}"],
        )
        self.assertEqual(self.read(messy), '{"a":[1,\n2]}')

    def test_rewrites_valid_files_and_reports_invalid_ones_untouched(self):
        messy = self.write("a/messy.json", '{"a":[1,\n2]}')
        broken = self.write("a/broken.json", '{\n  "a": 1,\n  "b": \n}')
        package = self.write("a/package.json", "{ }")
        result = self.run_tool(self.dir.name)
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"{broken}:4:1: invalid JSON", result.stderr)
        self.assertEqual(self.read(broken), '{\n  "a": 1,\n  "b": \n}')
        self.assertEqual(self.read(messy), '{"a": [1, 2]}\n')
        self.assertEqual(self.read(package), "{ }")
        self.assertEqual(self.run_tool("--check", self.dir.name + "/a/messy.json").returncode, 0)


if __name__ == "__main__":
    unittest.main()
