#!/usr/bin/python3
"""Fills column J of the benchmark journal's sheet "cab" down its data rows
with =A<row>*2, as Excel saves a formula filled down a column: one shared
formula whose master cell J<first> holds the text and the group's range,
every other cell of the group only its index, each cell with its stored
value. The workbook is rewritten in place; its other entries are kept.

  fill_down.py FILE.xlsx FIRST LAST      J<FIRST>:J<LAST>"""
import os
import re
import sys
import tempfile
import zipfile

SHEET = "xl/worksheets/sheet1.xml"
ROW = re.compile(r'<row r="(\d+)"[^>]*>(.*?)</row>', re.S)
CELL = re.compile(r'<c r="([A-Z]+)\d+"')
COLUMN = 10  # J
VALUE_A = re.compile(r'<c r="A\d+"[^>]*>(?:<f>[^<]*</f>)?<v>([^<]*)</v>')


def column_number(letters):
    n = 0
    for ch in letters:
        n = n * 26 + ord(ch) - 64
    return n


def filled(sheet, first, last):
    def row(match):
        number = int(match.group(1))
        if number < first or number > last:
            return match.group(0)
        body = match.group(2)
        a = VALUE_A.search(body)
        if not a:
            sys.exit(f"row {number} has no number in A")
        value = float(a.group(1)) * 2
        text = str(int(value)) if value.is_integer() else repr(value)
        if number == first:
            formula = f'<f t="shared" ref="J{first}:J{last}" si="0">A{first}*2</f>'
        else:
            formula = '<f t="shared" si="0"/>'
        cell = f'<c r="J{number}">{formula}<v>{text}</v></c>'
        at = len(body)
        for c in CELL.finditer(body):
            if column_number(c.group(1)) == COLUMN:
                sys.exit(f"J{number} is not empty")
            if column_number(c.group(1)) > COLUMN:
                at = c.start()
                break
        start = match.start(2) - match.start(0)
        whole = match.group(0)
        return whole[:start] + body[:at] + cell + body[at:] + whole[start + len(body):]

    return ROW.sub(row, sheet)


def main():
    path, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    handle, scratch = tempfile.mkstemp(suffix=".xlsx", dir=os.path.dirname(os.path.abspath(path)))
    os.close(handle)
    try:
        with zipfile.ZipFile(path) as source, zipfile.ZipFile(scratch, "w", zipfile.ZIP_DEFLATED) as target:
            for entry in source.infolist():
                data = source.read(entry)
                if entry.filename == SHEET:
                    data = filled(data.decode("utf-8"), first, last).encode("utf-8")
                target.writestr(entry, data, zipfile.ZIP_DEFLATED)
        os.replace(scratch, path)
    finally:
        if os.path.exists(scratch):
            os.remove(scratch)


main()
