#!/usr/bin/env python3
"""Tests of tools/svg_things.py: pictures placing shared drawings by reference, inlined."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
import svg_things  # noqa: E402

NS = 'xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'
PAT = '<pattern id="pat_r" width="20" height="20"><rect width="7" height="20"/></pattern>'

# A lamp in two states sharing a base symbol and a gradient; a pattern the rooms also define.
LAMP = f"""<svg {NS}>
  <defs>
    <linearGradient id="lamp_glow"><stop offset="0" stop-color="#fff"/></linearGradient>
    {PAT}
  </defs>
  <symbol id="lamp_base" viewBox="0 0 10 10"><rect width="10" height="2"/></symbol>
  <symbol id="lamp_unlit" viewBox="0 0 10 10"><use href="#lamp_base"/></symbol>
  <symbol id="lamp_lit" viewBox="0 0 10 10">
    <use xlink:href="#lamp_base"/><circle r="3" fill="url(#lamp_glow)"/>
    <rect width="2" height="2" fill="url(#pat_r)"/>
  </symbol>
  <symbol id="lamp_unused" viewBox="0 0 1 1"><rect width="1" height="1"/></symbol>
</svg>"""

# A thing that places another thing from the same folder.
TABLE = f"""<svg {NS}>
  <symbol id="table_with_lamp" viewBox="0 0 20 20"><use href="lamp.svg#lamp_lit"/></symbol>
</svg>"""


def ids(root):
    return [e.get("id") for e in root.iter() if e.get("id")]


def hrefs(root):
    return [v for e in root.iter() for k, v in e.attrib.items() if k in svg_things.HREFS]


class Inline(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        os.makedirs(os.path.join(self.dir, "things"))
        os.makedirs(os.path.join(self.dir, "GameScenes", "room4"))
        self.write("things/lamp.svg", LAMP)
        self.write("things/table.svg", TABLE)

    def write(self, rel, text):
        path = os.path.join(self.dir, rel)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def picture(self, body, rel="GameScenes/room4/bg.svg"):
        path = self.write(rel, f'<svg {NS} width="100" height="100">{body}</svg>')
        root = ET.parse(path).getroot()
        return root, path

    def test_symbol_and_its_closure_are_copied_once_and_refs_made_local(self):
        root, path = self.picture(
            f"<defs>{PAT}</defs>"
            '<use href="../../things/lamp.svg#lamp_lit" x="5" width="10" height="10"/>'
            '<use href="../../things/lamp.svg#lamp_unlit" x="50" width="10" height="10"/>')
        deps = svg_things.inline(root, path)
        self.assertEqual(deps, [os.path.join(self.dir, "things", "lamp.svg")])
        found = ids(root)
        for want in ("lamp_lit", "lamp_unlit", "lamp_base", "lamp_glow", "pat_r"):
            self.assertEqual(found.count(want), 1, want)
        self.assertNotIn("lamp_unused", found)
        self.assertTrue(all(h.startswith("#") for h in hrefs(root)), hrefs(root))

    def test_a_thing_placing_another_thing_resolves_relative_to_its_own_file(self):
        root, path = self.picture('<use href="../../things/table.svg#table_with_lamp"/>')
        deps = svg_things.inline(root, path)
        self.assertEqual([os.path.basename(d) for d in deps], ["table.svg", "lamp.svg"])
        self.assertIn("lamp_base", ids(root))
        self.assertTrue(all(h.startswith("#") for h in hrefs(root)), hrefs(root))

    def test_a_thing_placed_twice_is_copied_once(self):
        # Placed by the picture and again by another thing, after its own references were made
        # local.
        self.write("things/room.svg", f"""<svg {NS}><symbol id="room_corner" viewBox="0 0 9 9">
          <use href="table.svg#table_with_lamp"/></symbol></svg>""")
        root, path = self.picture('<use href="../../things/table.svg#table_with_lamp"/>'
                                  '<use href="../../things/room.svg#room_corner" x="50"/>'
                                  '<use href="../../things/table.svg#table_with_lamp" x="90"/>')
        svg_things.inline(root, path)
        found = ids(root)
        for want in ("table_with_lamp", "lamp_lit", "lamp_base", "pat_r"):
            self.assertEqual(found.count(want), 1, want)

    def test_a_picture_without_references_is_left_as_it_is(self):
        root, path = self.picture('<rect width="1" height="1"/>')
        before = ET.tostring(root)
        self.assertEqual(svg_things.inline(root, path), [])
        self.assertEqual(ET.tostring(root), before)

    def test_errors_name_the_picture_and_the_reference(self):
        cases = [
            ("missing file", '<use href="../../things/none.svg#x"/>', "no thing file"),
            ("missing id", '<use href="../../things/lamp.svg#lamp_off"/>', "no element"),
            ("id clash",
             '<defs><pattern id="pat_r"/></defs><use href="../../things/lamp.svg#lamp_lit"/>',
             "already means something else"),
        ]
        for name, body, message in cases:
            with self.subTest(name):
                root, path = self.picture(body)
                with self.assertRaises(svg_things.ThingError) as err:
                    svg_things.inline(root, path)
                self.assertIn(message, str(err.exception))
                self.assertIn(path, str(err.exception))

    def test_depfile_lists_the_things(self):
        dep = os.path.join(self.dir, "bg.d")
        svg_things.write_depfile(dep, "/out/a b.png", ["/x/lamp.svg", "/x/table.svg"])
        with open(dep, encoding="utf-8") as f:
            self.assertEqual(f.read(), "/out/a\\ b.png: \\\n  /x/lamp.svg \\\n  /x/table.svg\n")

    @unittest.skipUnless(shutil.which("rsvg-convert"), "rsvg-convert is not installed")
    def test_render_draws_a_placed_thing_like_the_same_drawing_pasted_in(self):
        self.write("things/dot.svg", f"""<svg {NS}>
          <symbol id="dot" viewBox="0 0 10 10"><circle cx="5" cy="5" r="4" fill="#c4553d"/></symbol>
        </svg>""")
        placed = self.write("GameScenes/room4/a.svg", f"""<svg {NS} width="40" height="40">
          <use href="../../things/dot.svg#dot" x="10" y="10" width="20" height="20"/></svg>""")
        pasted = self.write("GameScenes/room4/b.svg", f"""<svg {NS} width="40" height="40">
          <svg x="10" y="10" width="20" height="20" viewBox="0 0 10 10">
          <circle cx="5" cy="5" r="4" fill="#c4553d"/></svg></svg>""")
        tool = os.path.join(TOOLS, "render_svg")
        pngs = []
        for svg in (placed, pasted):
            png = svg + ".png"
            subprocess.run([sys.executable, tool, shutil.which("rsvg-convert"), svg, png],
                           check=True)
            with open(png, "rb") as f:
                pngs.append(f.read())
        self.assertEqual(pngs[0], pngs[1])


class ThingFiles(unittest.TestCase):
    """The game's own thing files: any two may be placed in one picture."""

    def test_an_id_means_one_thing_in_every_thing_file(self):
        folder = os.path.join(TOOLS, "..", "assets", "art", "things")
        seen = {}
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".svg"):
                continue
            for ident, el in svg_things._ids(ET.parse(os.path.join(folder, name)).getroot()).items():
                if ident in seen:
                    other, first = seen[ident]
                    self.assertTrue(svg_things._same(first, el),
                                    f"{ident!r} differs between {other} and {name}")
                else:
                    seen[ident] = (name, el)
        self.assertTrue(seen)


if __name__ == "__main__":
    unittest.main()
