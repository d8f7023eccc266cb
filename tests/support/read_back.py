#!/usr/bin/python3
"""Reads a workbook or CSV file back as JSON for the tests.

read_back.py xlsx FILE: {"sheets": [{"name", "rows", "types", "formats", "totals", ...}]}, the
rows as openpyxl reads the cell values (formulas as their text), "types" the kind of each cell
("s" text, "n" number, "f" formula), "formats" the number format of each cell of the first data
row and "alignments" their horizontal alignment and indent, "totals" the cached values of the
last row, "header" and "footer" the left, centre and right texts of the printed pages.
read_back.py csv FILE: {"rows": [[field, ...], ...]} as the csv module parses the file, strict
about quoting, and "crlf": whether every line ends in CR LF.
"""
import csv
import io
import json
import sys

import openpyxl


def read_workbook(path):
    formulas = openpyxl.load_workbook(path)
    values = openpyxl.load_workbook(path, data_only=True)
    sheets = []
    for name in formulas.sheetnames:
        sheet = formulas[name]
        rows = [list(row) for row in sheet.iter_rows(values_only=True)]
        types = [[cell.data_type for cell in row] for row in sheet.iter_rows()]
        cached = [list(row) for row in values[name].iter_rows(values_only=True)]
        formats = [cell.number_format for cell in sheet[2]] if sheet.max_row >= 2 else []
        alignments = ([[cell.alignment.horizontal, cell.alignment.indent] for cell in sheet[2]]
                      if sheet.max_row >= 2 else [])
        sheets.append({
            "name": name,
            "rows": rows,
            "types": types,
            "formats": formats,
            "alignments": alignments,
            "totals": cached[-1] if cached else [],
            "frozen": sheet.freeze_panes,
            "header": [sheet.oddHeader.left.text, sheet.oddHeader.center.text,
                       sheet.oddHeader.right.text],
            "footer": [sheet.oddFooter.left.text, sheet.oddFooter.center.text,
                       sheet.oddFooter.right.text]})
    return {"sheets": sheets}


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    crlf = text.endswith("\r\n") and text.count("\n") == text.count("\r\n")
    return {"rows": rows, "crlf": crlf}


def main():
    kind, path = sys.argv[1], sys.argv[2]
    result = read_workbook(path) if kind == "xlsx" else read_csv(path)
    json.dump(result, sys.stdout, ensure_ascii=False, default=str)


if __name__ == "__main__":
    main()
