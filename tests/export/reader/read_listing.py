# Lists a directory of awkwardly named files with the sample writer, then
# reads its three files back with readers we did not write: the .csv with
# Python's csv module, the .xls with xlrd (texts, fonts, per-cell font,
# alignment and lock, column widths), the .rtf with pandoc (exact text, bold
# heading). Usage: python3 read_listing.py SAMPLE_WRITER
import csv
import json
import os
import subprocess
import sys
import tempfile

from checks import check, failures, finish

import xlrd

LONG_DATE = "Wednesday, September 9, 2001 1:46:40 AM"
# (date, name) in display order.
FILES = [
    ("9/9/2001 1:46:40 AM", "a,b.txt"),
    (LONG_DATE, 'say "hi".txt'),
    ("1/2/2003", "two\nlines"),
    ("1/2/2003", "pipe|name"),
    ("d", "café €.txt"),
    ("d", "日本.txt"),
    ("d", "n" * 251 + ".txt"),
    ("d", "a b"),
    ("d", r"back\slash {x}.txt"),
]


with tempfile.TemporaryDirectory() as top:
    listed = os.path.join(top, "Fotos {1} & Co")
    os.mkdir(listed)
    rows = []
    for position, (date, name) in enumerate(FILES):
        with open(os.path.join(listed, name), "wb") as f:
            f.write(b"x" * (position * 3))
        # Rows were added in reverse, so the numbers count down.
        rows.append([str(len(FILES) - position), date, str(position * 3), name])
    title = "Directory " + listed
    out = os.path.join(top, "out")
    os.mkdir(out)
    arguments = [a for date, name in FILES for a in (date, name)]
    subprocess.run([sys.argv[1], os.path.join(out, "listing.txt"), *arguments], cwd=listed,
                   check=True)
    check("files written", sorted(os.listdir(out)), ["listing.csv", "listing.rtf", "listing.xls"])

    with open(os.path.join(out, "listing.csv"), newline="", encoding="utf-8") as f:
        check("csv", list(csv.reader(f)),
              [["No", "Date/Time", "Byte Size", "Filenames at " + title]] + rows)

    plain = subprocess.run(["pandoc", "-f", "rtf", "-t", "plain", "--wrap=none",
                            os.path.join(out, "listing.rtf")],
                           check=True, capture_output=True, text=True).stdout
    # pandoc makes each row in the fixed-pitch font a code block of its own.
    lines = [number.ljust(10) + date[:26].ljust(26) + size.ljust(16) + name
             for number, date, size, name in rows]
    heading = "No.       Date/Time                 FileSize        Filename "
    expected = "\n\n".join([title, heading] + ["\n".join("    " + part for part in line.split("\n"))
                                               for line in lines]) + "\n"
    check("rtf as text", plain, expected)
    native = json.loads(subprocess.run(["pandoc", "-f", "rtf", "-t", "json",
                                        os.path.join(out, "listing.rtf")],
                                       check=True, capture_output=True, text=True).stdout)
    blocks = [block["t"] for block in native["blocks"]]
    check("rtf blocks", blocks, ["Para", "Para"] + ["CodeBlock"] * len(rows))
    if blocks[1:2] == ["Para"]:
        check("rtf heading is bold", native["blocks"][1]["c"][0]["t"], "Strong")

    book = xlrd.open_workbook(os.path.join(out, "listing.xls"), formatting_info=True,
                              encoding_override="cp1252")

sheet = book.sheet_by_index(0)
fonts = [(f.name, f.height, bool(f.bold), bool(f.italic), f.underline_type) for f in book.font_list]
check("fonts", fonts, [("Arial", 180, False, False, 0), ("Arial", 180, True, False, 0),
                       ("Arial", 180, False, False, 1), ("Arial", 180, True, True, 0)])
check("column widths", {c: info.width for c, info in sheet.colinfo_map.items()},
      {0: 12 * 256, 1: 12 * 256, 2: 12 * 256, 3: 62 * 256})


def cp1252(text):
    return text.encode("cp1252", errors="replace").decode("cp1252")


# Every cell a text: (text, font, horizontal alignment, locked).
expected_cells = [[(title, 1, 0, 1)] + [("", 1, 0, 1)] * 3, [("", 1, 0, 1)] * 4,
                  [(text, 1, 1, 0) for text in ("No.", "Date / Time", "Filesize", "Filename")]]
expected_cells += [[(cp1252(text), 0, 1, 0) for text in row] for row in rows]
found_cells = []
for row in range(sheet.nrows):
    found_row = []
    for column in range(sheet.ncols):
        cell = sheet.cell(row, column)
        xf = book.xf_list[cell.xf_index]
        if cell.ctype != xlrd.XL_CELL_TEXT:
            failures.append(f"cell {row},{column} is not text: {cell!r}")
        found_row.append((cell.value, xf.font_index, xf.alignment.hor_align,
                          xf.protection.cell_locked))
    found_cells.append(found_row)
check("xls cells", found_cells, expected_cells)

finish()
