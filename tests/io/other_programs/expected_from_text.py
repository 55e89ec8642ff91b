#!/usr/bin/env python3
# Writes the cells Python's csv module reads from a text fixture, one
# non-empty cell a line: row, column, kind (n: a number, t: a text) and the
# text, with backslash, line feed and tab written as \\, \n and \t.
#   expected_from_text.py FILE DELIMITER ENCODING > FILE.cells
# (DELIMITER "tab" or ","; ENCODING utf-8, utf-8-sig or cp1252)
import csv
import sys


def escaped(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


def kind(text):
    try:
        float(text)
        return "n"
    except ValueError:
        return "t"


path, delimiter, encoding = sys.argv[1], sys.argv[2], sys.argv[3]
delimiter = "\t" if delimiter == "tab" else delimiter
with open(path, newline="", encoding=encoding) as f:
    for r, row in enumerate(csv.reader(f, delimiter=delimiter)):
        for c, cell in enumerate(row):
            if cell != "":
                print(f"{r}\t{c}\t{kind(cell)}\t{escaped(cell)}")
