#!/usr/bin/env python3
# Writes the cells openpyxl reads from the first sheet of an .xlsx fixture,
# in the form of expected_from_text.py (a number's text is its repr).
#   /usr/bin/python3 expected_from_xlsx.py FILE.xlsx > FILE.xlsx.cells
import sys

import openpyxl


def escaped(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


sheet = openpyxl.load_workbook(sys.argv[1], read_only=True).worksheets[0]
for r, row in enumerate(sheet.iter_rows()):
    for c, cell in enumerate(row):
        v = cell.value
        if isinstance(v, bool) or v is None or v == "":
            continue
        if isinstance(v, (int, float)):
            print(f"{r}\t{c}\tn\t{float(v)!r}")
        else:
            print(f"{r}\t{c}\tt\t{escaped(str(v))}")
