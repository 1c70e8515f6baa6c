"""Reads a workbook back with an independent reader and prints its sheet
names, then every row of the first sheet with its cells joined by tabs (an
empty cell is empty), then how many cells hold something other than text."""
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
print("sheets\t" + "\t".join(book.sheetnames))
sheet = book.worksheets[0]
not_text = 0
for row in sheet.iter_rows():
    values = []
    for cell in row:
        if cell.value is not None and not isinstance(cell.value, str):
            not_text += 1
        values.append("" if cell.value is None else str(cell.value))
    while values and values[-1] == "":
        values.pop()
    print("row\t" + "\t".join(values))
print("not-text\t%d" % not_text)
