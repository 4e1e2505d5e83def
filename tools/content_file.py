"""Writes a generated content document, or with --check tells whether the committed one is current."""
import argparse
import json
import os


def arguments(description):
    """The parser every generator starts from: --check, and --help that changes nothing."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 when a committed document differs from what would be written")
    return parser


def write_or_check(path, document, tool, check):
    text = json.dumps(document, indent=1, ensure_ascii=False) + "\n"
    if check:
        with open(path, encoding="utf-8") as f:
            same = f.read() == text
        print(path + (" is up to date" if same else " differs; run " + tool))
        return 0 if same else 1
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote " + path)
    return 0


def obj(name, components=(), children=(), active=True, position=None, size=None, tag=None, layer=None):
    """A content object: only the keys that differ from the defaults are written."""
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if not active:
        o["active"] = False
    transform = {}
    if position is not None:
        transform["position"] = position
    if size is not None:
        transform["size"] = size
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o
