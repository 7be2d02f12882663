# Runs the sample writer, then reads its worksheet back with xlrd, which is
# strict about the begin-of-file record, and compares the cells with their
# fonts, alignment and lock, the fonts and the column widths.
# Usage: python3 read_back.py SAMPLE_WRITER
import os
import subprocess
import sys
import tempfile

from checks import check, finish

import xlrd



with tempfile.TemporaryDirectory() as directory:
    path = os.path.join(directory, "sample.xls")
    # This reader takes at most 16384 rows from a file of this format.
    subprocess.run([sys.argv[1], path, "16384"], check=True)
    # No encoding given: the file names its code page.
    book = xlrd.open_workbook(path, formatting_info=True, ragged_rows=True)

check("format version", book.biff_version, 20)
check("code page", book.encoding, "cp1252")
check("sheets", book.nsheets, 1)
sheet = book.sheet_by_index(0)
check("size", (sheet.nrows, sheet.ncols), (16384, 256))

fonts = [(f.name, f.height, bool(f.bold), bool(f.italic), f.underline_type) for f in book.font_list]
check("fonts", fonts, [("Arial", 180, False, False, 0), ("Arial", 180, True, False, 0),
                       ("Arial", 180, False, False, 1), ("Courier New", 240, True, True, 0)])
check("column widths", {c: info.width for c, info in sheet.colinfo_map.items()},
      {0: 12 * 256, 1: 12 * 256, 2: 12 * 256, 3: 62 * 256})

TEXT, NUMBER = xlrd.XL_CELL_TEXT, xlrd.XL_CELL_NUMBER
title = "Directory of /tmp/Fotos é€"
# (row, column) from 0: type, value, font, horizontal alignment, locked
expected = {
    (0, 0): (TEXT, title, 1, 0, 1),
    (2, 0): (TEXT, "No.", 1, 1, 0),
    (2, 3): (TEXT, "Filename", 1, 1, 0),
    (3, 0): (TEXT, "1", 0, 1, 0),
    (3, 3): (TEXT, 'café, "€" {x}.txt', 0, 1, 0),
    (4, 3): (TEXT, "n" * 251 + ".txt", 0, 1, 0),
    (5, 3): (TEXT, "??.txt", 0, 1, 0),
    (6, 0): (NUMBER, 32767.0, 0, 3, 0),
    (6, 1): (NUMBER, 0.5, 0, 3, 0),
    (6, 2): (NUMBER, -1.5e300, 0, 3, 0),
    (16383, 255): (TEXT, "last", 0, 0, 0),
}
found = {}
for row in range(sheet.nrows):
    for column in range(sheet.row_len(row)):
        cell = sheet.cell(row, column)
        if cell.ctype != xlrd.XL_CELL_EMPTY:
            xf = book.xf_list[cell.xf_index]
            found[(row, column)] = (cell.ctype, cell.value, xf.font_index,
                                    xf.alignment.hor_align, xf.protection.cell_locked)
check("cells", found, expected)

finish()
