#!/usr/bin/env python3
"""Fails when a services record's fields are assigned in more than one file.

Each services record (a struct whose data members are all procedures, as
check_record_fills.py finds them) has one installer: the one file that sets
its entries (`services.entry = Function;`). A second file that assigns to
an entry of the same record (through a variable, reference or pointer of
the record's type) patches what the installer set, so which procedure a
caller reaches depends on the order of start-up. A record kept by key (its
setter takes a key before it: SetChartKindEntry(kind, &entry), one a kind)
is many records, each with its own writer, and is not checked.

The start-up check test (tests/app/startup_check_test.cpp) reads each
record's entries after start-up, Add("Record", {F(entry), ...}); a record
it names must have every entry listed there, so that an entry added later
is checked too.

CONTRIBUTING.md's index of records and their installers (the lines between
INDEX_BEGIN and INDEX_END) must be the one this check makes from the tree:
a record added, removed or moved to another installer fails until the index
is made again with --write-index.

Usage: check_record_writers.py [tree] [--list] [--write-index] [--pending Record...]
Reads the sources outside tests/ (and outside build folders) of the tree
(default: the checkout this script is in); prints each record written by
more than one file as "Record written by N files: file:line, ..." and each
entry the start-up check leaves out, and exits 1 when there is any. The
records after --pending are still being gathered into one installer: their
several writers pass, and one that has a single writer fails (take it off
the list). --list prints every record with its writing files instead
(and exits 0).
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_record_fills as fills  # noqa: E402


def field_name(decl):
    """The member's name of a data member's declaration."""
    m = re.search(r"\(\s*\*\s*(\w+)\s*\)\s*\(", decl)
    if m:
        return m.group(1)
    decl = decl.split("=")[0].split("{")[0].strip()
    words = re.findall(r"\w+", decl)
    return words[-1] if words else None


def records_of(texts):
    proc_types = set()
    for text in texts.values():
        for pattern in fills.PROC_TYPE:
            proc_types.update(m.group(1) for m in pattern.finditer(text))
    proc_types -= fills.NOT_TYPES
    records = {}
    for text in texts.values():
        for m in fills.STRUCT.finditer(text):
            body, _ = fills.body_at(text, m.end())
            decls = [d for d in fills.members(body) if fills.is_proc(d, proc_types) is not None]
            if decls and all(fills.is_proc(d, proc_types) for d in decls):
                records.setdefault(m.group(1), set()).update(
                    f for f in (field_name(d) for d in decls) if f)
    return records


def keyed(texts, records):
    """Records whose setter takes a key before the record."""
    names = "|".join(sorted(records, key=len, reverse=True))
    setter = re.compile(r"\b\w+\s*\(\s*[^,(){};]+,\s*(?:const\s+)?(?:\w+::)*(" + names + r")\b\s*[*&]")
    return {m.group(1) for text in texts.values() for m in setter.finditer(text)}


def writers(texts, records):
    """Record -> {file: first line that assigns one of its fields}."""
    out = {name: {} for name in records}
    if not records:
        return out
    names = "|".join(sorted(records, key=len, reverse=True))
    # A variable, reference, pointer or parameter of a record's type.
    declared = re.compile(r"\b(?:\w+::)*(" + names + r")\b\s*(?:const\s*)?[&*]?\s*(?:const\s*)?(\w+)\s*[;=,)({\[]")
    # A function answering a reference or pointer to one: its result is written through too.
    returns = re.compile(r"\b(?:\w+::)*(" + names + r")\b\s*[&*]\s*(\w+)\s*\(")
    getters = {}
    for text in texts.values():
        for m in returns.finditer(text):
            getters[m.group(2)] = m.group(1)
    for rel, text in sorted(texts.items()):
        variables = {}
        for m in declared.finditer(text):
            if m.group(2) not in ("operator", "const"):
                variables.setdefault(m.group(2), set()).add(m.group(1))
        for var, types in variables.items():
            assign = re.compile(r"(?<![\w.>])" + re.escape(var) + r"\s*(?:\.|->)\s*(\w+)\s*=(?!=)")
            for m in assign.finditer(text):
                for record in types:
                    if m.group(1) in records[record]:
                        out[record].setdefault(rel, text.count("\n", 0, m.start()) + 1)
        for getter, record in getters.items():
            assign = re.compile(r"\b" + re.escape(getter) + r"\s*\([^;()]*\)\s*(?:\.|->)\s*(\w+)\s*=(?!=)")
            for m in assign.finditer(text):
                if m.group(1) in records[record]:
                    out[record].setdefault(rel, text.count("\n", 0, m.start()) + 1)
    return out


def startup_gaps(tree, records):
    """Entries of the records the start-up check names that it does not read."""
    path = os.path.join(tree, "tests", "app", "startup_check_test.cpp")
    if not os.path.exists(path):
        return []
    with open(path, errors="replace") as f:
        text = fills.COMMENT.sub("", f.read())
    listed = {}
    for m in re.finditer(r'Add\("(\w+)",\s*\{(.*?)\}\s*\)', text, re.S):
        listed.setdefault(m.group(1), set()).update(re.findall(r"F\((\w+)\)", m.group(2)))
    return ["%s.%s is not read by the start-up check" % (record, entry)
            for record in sorted(listed) if record in records
            for entry in sorted(records[record] - listed[record])]


INDEX_BEGIN = "<!-- record index: made by scripts/check_record_writers.py --write-index -->"
INDEX_END = "<!-- end of record index -->"


def index_lines(all_writers):
    lines = []
    for record, files in sorted(all_writers.items()):
        where = ", ".join("`%s`" % f for f in sorted(files)) or "no installer outside tests"
        lines.append("- `%s`: %s" % (record, where))
    return lines


def check_index(tree, all_writers, write):
    """Compares (or with write, rewrites) CONTRIBUTING.md's record index."""
    path = os.path.join(tree, "CONTRIBUTING.md")
    if not os.path.exists(path):
        return 0
    with open(path) as f:
        text = f.read()
    if INDEX_BEGIN not in text or INDEX_END not in text:
        return 0
    head, rest = text.split(INDEX_BEGIN, 1)
    body, tail = rest.split(INDEX_END, 1)
    made = "\n" + "\n".join(index_lines(all_writers)) + "\n"
    if body == made:
        return 0
    if write:
        with open(path, "w") as f:
            f.write(head + INDEX_BEGIN + made + INDEX_END + tail)
        return 0
    print("the record index in CONTRIBUTING.md is out of date: run %s --write-index" % sys.argv[0])
    return 1


def main(argv):
    write_index = "--write-index" in argv
    argv = [a for a in argv if a != "--write-index"]
    listing = "--list" in argv
    pending = set()
    if "--pending" in argv:
        at = argv.index("--pending")
        pending = set(argv[at + 1:])
        argv = argv[:at]
    args = [a for a in argv if a != "--list"]
    tree = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    texts = {}
    for rel, path in fills.sources(tree):
        with open(path, errors="replace") as f:
            texts[rel] = fills.STRING.sub('""', fills.COMMENT.sub(
                lambda m: "\n" * m.group(0).count("\n"), f.read()))
    records = records_of(texts)
    for record in keyed(texts, records):
        del records[record]
    all_writers = writers(texts, records)
    found = check_index(tree, all_writers, write_index)
    for record, files in sorted(all_writers.items()):
        if listing:
            print("%s (%d): %s" % (record, len(files), ", ".join(sorted(files))))
        elif len(files) > 1 and record not in pending:
            found += 1
            print("%s written by %d files: %s" % (record, len(files), ", ".join(
                "%s:%d" % (f, line) for f, line in sorted(files.items()))))
        elif len(files) <= 1 and record in pending:
            found += 1
            print("%s has one writer now: take it off the pending list" % record)
    if listing:
        return 0
    for gap in startup_gaps(tree, records):
        found += 1
        print(gap)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
