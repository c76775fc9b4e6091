#!/usr/bin/python3
"""Prints what openpyxl reads from a workbook, one fact a line: the sheets,
the active one, each cell's value, the widths, heights, merged ranges and
selections; fails when openpyxl cannot read the file."""
import sys

from openpyxl import load_workbook

wb = load_workbook(sys.argv[1])
print("sheets", [ws.title for ws in wb.worksheets], "active", wb.active.title)
for ws in wb.worksheets:
    print("sheet", ws.title)
    for row in ws.iter_rows():
        for cell in row:
            if cell.value is not None:
                print(" ", cell.coordinate, repr(cell.value), type(cell.value).__name__)
    for letter, dim in sorted(ws.column_dimensions.items()):
        if dim.width:
            print("  width", letter, dim.min, dim.max, dim.width)
    for index, dim in sorted(ws.row_dimensions.items()):
        if dim.height is not None:
            print("  height", index, dim.height)
    print("  merged", sorted(str(r) for r in ws.merged_cells.ranges))
    sel = ws.sheet_view.selection[0]
    print("  selection", sel.activeCell, sel.sqref)
