#!/usr/bin/env python3
"""Copies the packaged assets, breaks one file of the copy and runs `tenrooms --check-assets` on it.

    check_assets_mutations.py TENROOMS ASSETS FILE EDIT [EDIT...]

FILE is relative to the asset root ("GameScenes/room3.json"); each EDIT is one of
    rename:PATH:NEWNAME           renames the object at PATH ("room3/closedoor")
    unbind:PATH:CLASS:FIELD       drops FIELD from the "fields" block of CLASS on PATH, if bound
    remove:PATH                   removes the object at PATH and its subtree
    set:PATH:CLASS:FIELD:TEXT     binds FIELD of CLASS on PATH to the string TEXT
    drop:PATH:KEY                 removes the key KEY ("button", say) of the object at PATH
    delete                        removes FILE itself (any file: "icons/icon5.png")
    fifo                          replaces FILE with a FIFO that no one writes
    zero                          replaces FILE with a link to /dev/zero
    write:TEXT                    replaces what FILE holds with TEXT ("\\n" for a line break)
The check's output is passed through for ctest to match; the exit status is 0 only when the
check failed, as it must on a broken copy. The copy is made in a fresh temporary folder, removed
at the end. Edits work on the parsed JSON, so the layout of the
packaged files does not matter.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path


def find(objects, path):
    """The list holding the object at PATH, and its index there."""
    names = path.split("/")
    for depth, name in enumerate(names):
        index = next((i for i, o in enumerate(objects) if o.get("name") == name), None)
        if index is None:
            raise SystemExit(f"mutation does not apply: no object '{path}'")
        if depth == len(names) - 1:
            return objects, index
        objects = objects[index].setdefault("children", [])


def rename(doc, path, new_name):
    objects, i = find(doc["objects"], path)
    objects[i]["name"] = new_name


def unbind(doc, path, cls, field):
    objects, i = find(doc["objects"], path)
    controllers = [c for c in objects[i].get("controllers", []) if c.get("class") == cls]
    if not controllers:
        raise SystemExit(f"mutation does not apply: no {cls} on '{path}'")
    for c in controllers:
        c.get("fields", {}).pop(field, None)


def set_text(doc, path, cls, field, text):
    objects, i = find(doc["objects"], path)
    controllers = [c for c in objects[i].get("controllers", []) if c.get("class") == cls]
    if not controllers:
        raise SystemExit(f"mutation does not apply: no {cls} on '{path}'")
    for c in controllers:
        c.setdefault("fields", {})[field] = text


def drop(doc, path, key):
    objects, i = find(doc["objects"], path)
    if key not in objects[i]:
        raise SystemExit(f"mutation does not apply: '{path}' has no '{key}'")
    del objects[i][key]


def remove(doc, path):
    objects, i = find(doc["objects"], path)
    del objects[i]


EDITS = {"rename": rename, "unbind": unbind, "remove": remove, "set": set_text, "drop": drop}


def replace_with_fifo(target):
    target.unlink()
    os.mkfifo(target)


def replace_with_zero(target):
    target.unlink()
    target.symlink_to("/dev/zero")


# Edits of the file itself rather than of its JSON.
FILE_EDITS = {"delete": Path.unlink, "fifo": replace_with_fifo, "zero": replace_with_zero}


def main(argv):
    if len(argv) < 5:
        raise SystemExit(__doc__)
    tenrooms, assets, file, edits = argv[1], Path(argv[2]), argv[3], argv[4:]
    with tempfile.TemporaryDirectory(prefix="tenrooms-mutation-") as scratch:
        return check_broken_copy(tenrooms, assets, Path(scratch) / "assets", file, edits)


def check_broken_copy(tenrooms, assets, work, file, edits):
    shutil.copytree(assets, work)
    target = work / file
    if edits[0] in FILE_EDITS:
        FILE_EDITS[edits[0]](target)
    elif edits[0].startswith("write:"):
        target.write_text(edits[0][len("write:"):].replace("\\n", "\n"), encoding="utf-8")
    else:
        doc = json.loads(target.read_text(encoding="utf-8"))
        for edit in edits:
            verb, *args = edit.split(":")
            if verb not in EDITS:
                raise SystemExit(f"unknown edit '{edit}'")
            EDITS[verb](doc, *args)
        target.write_text(json.dumps(doc, indent=1, ensure_ascii=False), encoding="utf-8")
    # A check that waits on the FIFO or reads the link for ever fails by the timeout.
    run = subprocess.run([tenrooms, "--check-assets", "--assets", str(work)],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
    sys.stdout.write(run.stdout)
    if run.returncode == 0:
        print("check-assets passed a broken copy")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
