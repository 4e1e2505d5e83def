#!/usr/bin/env python3
"""Writes the content documents of the books from their descriptions in tools/book_content/.

    tools/make_book.py              # every book that has a description
    tools/make_book.py 2 3          # books 02 and 03
    tools/make_book.py --check      # exits 1 when a committed document differs
"""
import importlib
import os
import sys

from content_file import arguments, write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def described_books():
    names = sorted(f for f in os.listdir(os.path.join(HERE, "book_content")) if f.startswith("book") and
                   f.endswith(".py"))
    return [int(n[4:6]) for n in names]


def main():
    parser = arguments("Writes the content documents of the books from their descriptions in tools/book_content/.")
    parser.add_argument("books", nargs="*", type=int, metavar="N", help="the books to write (default: every one described)")
    args = parser.parse_args()
    described = described_books()
    for number in args.books:
        if number not in described:
            parser.error("book %d has no description in tools/book_content/" % number)
    status = 0
    for number in args.books or described:
        module = importlib.import_module("book_content.book%02d" % number)
        doc = module.document()
        name = "qv_b_eng_sub1_book%02d" % number
        path = os.path.join(ROOT, "assets", "books", name, name + ".json")
        status |= write_or_check(path, doc, "tools/make_book.py %d" % number, args.check)
    return status


if __name__ == "__main__":
    sys.path.insert(0, HERE)
    sys.exit(main())
