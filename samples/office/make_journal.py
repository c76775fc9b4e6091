#!/usr/bin/python3
"""Makes the sample workbook journal.xlsx from excel.json beside it: first
journal.fods, a flat OpenDocument spreadsheet of the same sheets (texts,
numbers, column widths, row heights, merged blocks, the active sheet) and
the workbook's custom document properties, then
LibreOffice converts that into journal.xlsx, so the sample is a real
producer's workbook. Run it again whenever excel.json changes.

  make_journal.py [STATE.json OUT.xlsx]   another excel.json into another
                                          workbook (the benchmark's journals)"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape, quoteattr

here = os.path.dirname(os.path.abspath(__file__))
NUMBER = re.compile(r"^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$")


def column_number(letters):
    n = 0
    for ch in letters:
        n = n * 26 + ord(ch.upper()) - 64
    return n


def cell_of(address):
    m = re.match(r"^([A-Z]+)(\d+)$", address)
    return int(m.group(2)), column_number(m.group(1))


def inches_of_width(width):
    # LibreOffice writes a column's width into a .xlsx as its length over
    # a fixed character width of about 1/12.98 inch; Excel's file width is
    # characters of a 7-pixel digit, padding included.
    file_width = int((width * 7 + 5) / 7 * 256) / 256
    return file_width / 12.98


def sheet_xml(sheet, styles):
    cells = {cell_of(a): t for a, t in sheet.get("cells", {}).items()}
    spans = {}
    covered = set()
    for block in sheet.get("merged", []):
        first, last = block.split(":")
        (r1, c1), (r2, c2) = cell_of(first), cell_of(last)
        spans[(r1, c1)] = (r2 - r1 + 1, c2 - c1 + 1)
        covered |= {(r, c) for r in range(r1, r2 + 1) for c in range(c1, c2 + 1)} - {(r1, c1)}
    widths = {column_number(k): v for k, v in sheet.get("columnWidths", {}).items()}
    heights = {int(k): v for k, v in sheet.get("rowHeights", {}).items()}
    last_row = max([r for r, _ in cells] + [r for r in heights] + [1])
    last_col = max([c for _, c in cells] + list(widths) + [1])
    out = [f"<table:table table:name={quoteattr(sheet['name'])}>"]
    for col in range(1, last_col + 1):
        width = widths.get(col, sheet.get("defaultColumnWidth", 8.43))
        out.append(f'<table:table-column table:style-name="{styles.column(width)}"/>')
    for row in range(1, last_row + 1):
        height = heights.get(row, sheet.get("defaultRowHeight", 15))
        out.append(f'<table:table-row table:style-name="{styles.row(height)}">')
        for col in range(1, last_col + 1):
            if (row, col) in covered:
                out.append("<table:covered-table-cell/>")
                continue
            attrs = ""
            if (row, col) in spans:
                rows, cols = spans[(row, col)]
                attrs = f' table:number-rows-spanned="{rows}" table:number-columns-spanned="{cols}"'
            text = cells.get((row, col))
            if text is None:
                out.append(f"<table:table-cell{attrs}/>")
            elif NUMBER.match(text):
                out.append(f'<table:table-cell{attrs} office:value-type="float" office:value="{text}">'
                           f"<text:p>{escape(text)}</text:p></table:table-cell>")
            else:
                paragraphs = "".join(f"<text:p>{escape(p)}</text:p>" for p in text.split("\n"))
                out.append(f'<table:table-cell{attrs} office:value-type="string">{paragraphs}</table:table-cell>')
        out.append("</table:table-row>")
    out.append("</table:table>")
    return "".join(out)


class Styles:
    def __init__(self):
        self.columns, self.rows = {}, {}

    def column(self, width):
        return self.columns.setdefault(width, f"co{len(self.columns) + 1}")

    def row(self, height):
        return self.rows.setdefault(height, f"ro{len(self.rows) + 1}")

    def xml(self):
        out = []
        for width, name in self.columns.items():
            out.append(f'<style:style style:name="{name}" style:family="table-column">'
                       f'<style:table-column-properties style:column-width="{inches_of_width(width):.6f}in"/>'
                       "</style:style>")
        for height, name in self.rows.items():
            out.append(f'<style:style style:name="{name}" style:family="table-row">'
                       f'<style:table-row-properties style:row-height="{height}pt" '
                       'style:use-optimal-row-height="false"/></style:style>')
        return "".join(out)


def meta(workbook):
    # LibreOffice keeps a text property as a string, a number as a float and
    # true or false as a boolean, and writes them into docProps/custom.xml.
    out = []
    for name, value in workbook.get("customProperties", {}).items():
        kind = "boolean" if isinstance(value, bool) else "float" if isinstance(value, (int, float)) else "string"
        text = str(value).lower() if isinstance(value, bool) else str(value)
        out.append(f'<meta:user-defined meta:name={quoteattr(name)} meta:value-type="{kind}">{escape(text)}</meta:user-defined>')
    return f"<office:meta>{''.join(out)}</office:meta>" if out else ""


def fods(workbook):
    styles = Styles()
    tables = "".join(sheet_xml(s, styles) for s in workbook["sheets"])
    active = escape(workbook.get("activeSheet", workbook["sheets"][0]["name"]))
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0" xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
{meta(workbook)}
<office:settings><config:config-item-set config:name="ooo:view-settings"><config:config-item-map-indexed config:name="Views"><config:config-item-map-entry><config:config-item config:name="ActiveTable" config:type="string">{active}</config:config-item></config:config-item-map-entry></config:config-item-map-indexed></config:config-item-set></office:settings>
<office:font-face-decls><style:font-face style:name="Calibri" svg:font-family="Calibri"/></office:font-face-decls>
<office:styles><style:default-style style:family="table-cell"><style:text-properties style:font-name="Calibri" fo:font-size="11pt"/></style:default-style><style:style style:name="Default" style:family="table-cell"><style:text-properties style:font-name="Calibri" fo:font-size="11pt"/></style:style></office:styles>
<office:automatic-styles>{styles.xml()}</office:automatic-styles>
<office:body><office:spreadsheet>{tables}</office:spreadsheet></office:body>
</office:document>
"""


def main():
    state = sys.argv[1] if len(sys.argv) > 2 else os.path.join(here, "excel.json")
    target = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(here, "journal.xlsx")
    with open(state, encoding="utf-8") as f:
        workbook = json.load(f)["workbook"]
    work = tempfile.mkdtemp()
    # The sample keeps its flat source beside it; another journal's is a
    # scratch file.
    source = os.path.join(here if len(sys.argv) <= 2 else work, "journal.fods")
    with open(source, "w", encoding="utf-8") as f:
        f.write(fods(workbook))
    try:
        subprocess.run(["soffice", f"-env:UserInstallation=file://{work}/profile", "--headless", "--convert-to",
                        "xlsx:Calc MS Excel 2007 XML", "--outdir", work, source], check=True, capture_output=True)
        shutil.move(os.path.join(work, "journal.xlsx"), target)
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
