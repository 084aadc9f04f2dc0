"""Inlines the shared drawings ("things") an SVG places by reference.

A thing is drawn once, as a <symbol> in a file under assets/art/things/, and placed in every
picture that shows it with `<use href="../../things/lamp.svg#lamp_lit" x=".." y=".."
width=".." height=".."/>` (the path relative to the picture). Neither rsvg-convert nor a
browser showing an SVG as an image follows a reference into another file, so before either
draws a picture, every such reference is resolved here: the symbol, and whatever it refers to
in its own file (gradients, patterns, other symbols), is copied into the picture's <defs>, and
the reference becomes a local one. A thing may place another thing the same way.

An id copied in must not already mean something else in the picture; an element equal to
the one already there (the lock colours' shared patterns) is copied once.
"""
import copy
import os
import re
import xml.etree.ElementTree as ET

SVG = "http://www.w3.org/2000/svg"
XLINK = "http://www.w3.org/1999/xlink"
ET.register_namespace("", SVG)
ET.register_namespace("xlink", XLINK)

HREFS = ("href", f"{{{XLINK}}}href")
_LOCAL = re.compile(r"url\(#([^)\s]+)\)")


class ThingError(Exception):
    pass


def _refs(el):
    """The local ids `el` and its descendants refer to, in document order."""
    out = []
    for e in el.iter():
        for name, value in e.attrib.items():
            if name in HREFS and value.startswith("#"):
                out.append(value[1:])
            else:
                out.extend(_LOCAL.findall(value))
    return out


def _ids(root):
    return {e.get("id"): e for e in root.iter() if e.get("id")}


def _same(a, b):
    """Whether two elements are equal, layout whitespace aside."""
    def bare(el):
        el = copy.deepcopy(el)
        for e in el.iter():
            e.tail = None
            if e.text is not None and not e.text.strip():
                e.text = None
        return ET.tostring(el)

    return bare(a) == bare(b)


class _Things:
    def __init__(self):
        self.files = {}  # absolute path -> parsed root
        self.used = []  # absolute paths, in the order first read

    def load(self, path, where):
        if path not in self.files:
            if not os.path.isfile(path):
                raise ThingError(f"{where}: no thing file {path}")
            self.files[path] = ET.parse(path).getroot()
            self.used.append(path)
        return self.files[path]


class _Defs:
    """The picture's first <defs>, made only when something is copied in."""

    def __init__(self, root):
        self.root = root
        self.defs = root.find(f"{{{SVG}}}defs")

    def get(self):
        if self.defs is None:
            self.defs = ET.Element(f"{{{SVG}}}defs")
            self.root.insert(0, self.defs)
        return self.defs


def _external(value):
    """(file, id) for an href into another file, else None."""
    if "#" not in value or value.startswith("#"):
        return None
    path, _, ident = value.partition("#")
    return (path, ident) if path.endswith(".svg") and ident else None


def inline(root, source):
    """Resolves every reference into a thing file in `root` (parsed from `source`).

    Returns the thing files read, in a stable order (for a build's dependency list)."""
    things = _Things()
    defs = _Defs(root)
    present = _ids(root)
    origin = {}  # id copied in -> the thing file it came from
    # Work list of (element tree to scan, the file its relative hrefs are relative to).
    pending = [(root, os.path.abspath(source))]
    while pending:
        tree, base = pending.pop(0)
        for el in list(tree.iter()):
            for name in HREFS:
                ext = _external(el.get(name, ""))
                if ext is None:
                    continue
                path = os.path.normpath(os.path.join(os.path.dirname(base), ext[0]))
                where = f"{base}: {ext[0]}#{ext[1]}"
                thing_root = things.load(path, where)
                el.set(name, "#" + ext[1])
                for copied in _pull(thing_root, path, ext[1], where, defs, present, origin):
                    pending.append((copied, path))
    return things.used


def _pull(thing_root, path, ident, where, defs, present, origin):
    """Copies element `ident` of the thing file `path` and its local closure into `defs`."""
    table = _ids(thing_root)
    if ident not in table:
        raise ThingError(f"{where}: the thing file has no element with this id")
    copied = []
    todo = [ident]
    seen = set()
    while todo:
        i = todo.pop(0)
        if i in seen:
            continue
        seen.add(i)
        if i not in table:
            raise ThingError(f"{where}: #{i} is referred to but not defined in the thing file")
        el = table[i]
        if i in present:
            # Copied before from this file (placed twice), or the picture's own equal copy.
            if origin.get(i) != path and not _same(present[i], el):
                raise ThingError(f"{where}: id {i!r} already means something else here")
            continue
        dup = copy.deepcopy(el)
        for e in dup.iter():
            if e.get("id") in present:
                raise ThingError(f"{where}: id {e.get('id')!r} already means something else here")
        defs.get().append(dup)
        for e in dup.iter():
            if e.get("id"):
                present[e.get("id")] = e
                origin[e.get("id")] = path
        copied.append(dup)
        todo.extend(_refs(el))
    return copied


def write_depfile(path, target, deps):
    """A make-style depfile: `target` depends on every file in `deps`.

    Callers list the picture itself first, so that no depfile is empty (the build would take a
    rule whose depfile names nothing for one never run)."""
    def esc(p):
        return p.replace(" ", "\\ ")

    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(esc(target) + ":" + "".join(" \\\n  " + esc(d) for d in deps) + "\n")
    os.replace(path + ".tmp", path)
