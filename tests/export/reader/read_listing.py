# Lists a directory of awkwardly named files with the sample writer, then
# reads its three files back with readers we did not write: the .csv with
# Python's csv module (the names' exact bytes), the .rtf with pandoc (exact
# text, bold heading), the .xls with xlrd (texts, fonts, the cell style,
# column widths), gnumeric's ssconvert, SheetJS and, where it is installed,
# LibreOffice, which must all find the same cell texts.
# Usage: python3 read_listing.py SAMPLE_WRITER CELLS_JS
import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unicodedata

from checks import check, failures, finish

import xlrd

LONG_DATE = "Wednesday, September 9, 2001 1:46:40 AM"
BIG = 3 * 1024 ** 3
# (date, name, size) in display order; names are os.fsdecode'd bytes.
FILES = [
    ("9/9/2001 1:46:40 AM", "a,b.txt", 0),
    (LONG_DATE, 'say "hi".txt', 3),
    ("1/2/2003", "two\nlines", 6),
    ("1/2/2003", "pipe|name", 9),
    ("d", "café €.txt", 12),
    ("d", "Cr\u00e8me NFC.txt", 12),
    ("d", "Cre\u0300me NFD.txt", 12),
    ("d", "日本.txt", 15),
    ("d", "n" * 251 + ".txt", 18),
    ("d", "a b", 21),
    ("d", r"back\slash {x}.txt", 24),
    ("d", os.fsdecode(b"bad\xe9.txt"), 27),
    ("d", "big.iso", BIG),
]


def shown(text):
    """A name as people are shown it: an undecodable byte is U+FFFD, a control
    character its picture (U+2400 and its code, a newline U+2424)."""
    text = os.fsencode(text).decode("utf-8", errors="replace")
    return "".join("\u2424" if c == "\n" else chr(0x2400 + ord(c)) if ord(c) < 0x20 else c
                   for c in text)


def cp1252(text):
    """A text as the spreadsheet holds it: composed, then in code page 1252;
    a control character keeps its own byte."""
    text = os.fsencode(text).decode("utf-8", errors="replace")
    composed = unicodedata.normalize("NFC", text)
    return composed.encode("cp1252", errors="replace").decode("cp1252")


def csv_rows(data):
    return list(csv.reader(io.StringIO(data, newline="")))


with tempfile.TemporaryDirectory() as top:
    listed = os.path.join(top, "Fotos {1} & Co")
    os.mkdir(listed)
    rows = []
    for position, (date, name, size) in enumerate(FILES):
        with open(os.path.join(listed, name), "wb") as f:
            f.truncate(size)
        # Rows were added in reverse, so the numbers count down.
        rows.append([str(len(FILES) - position), date, str(size), name])
    title = "Directory " + listed
    out = os.path.join(top, "out")
    os.mkdir(out)
    arguments = [a for date, name, size in FILES for a in (date, name)]
    subprocess.run([sys.argv[1], os.path.join(out, "listing.txt"), *arguments], cwd=listed,
                   check=True)
    check("files written", sorted(os.listdir(out)), ["listing.csv", "listing.rtf", "listing.xls"])

    # The one file a script can find the files again from: their own bytes.
    with open(os.path.join(out, "listing.csv"), "rb") as f:
        raw = f.read()
    check("csv holds the undecodable byte", b"bad\xe9.txt" in raw, True)
    check("csv", csv_rows(raw.decode("utf-8", errors="surrogateescape")),
          [["No", "Date/Time", "Byte Size", "Filenames at " + title]] + rows)

    rtf = os.path.join(out, "listing.rtf")
    plain = subprocess.run(["pandoc", "-f", "rtf", "-t", "plain", "--wrap=none", rtf],
                           check=True, capture_output=True, text=True).stdout
    # pandoc makes each row in the fixed-pitch font a code block of its own.
    lines = [number.ljust(10) + date[:26].ljust(26) + size.ljust(16) + shown(name)
             for number, date, size, name in rows]
    heading = "No.       Date/Time                 FileSize        Filename "
    expected = "\n\n".join([title, heading] + ["\n".join("    " + part for part in line.split("\n"))
                                               for line in lines]) + "\n"
    check("rtf as text", plain, expected)
    native = json.loads(subprocess.run(["pandoc", "-f", "rtf", "-t", "json", rtf],
                                       check=True, capture_output=True, text=True).stdout)
    blocks = [block["t"] for block in native["blocks"]]
    check("rtf blocks", blocks, ["Para", "Para"] + ["CodeBlock"] * len(rows))
    if blocks[1:2] == ["Para"]:
        check("rtf heading is bold", native["blocks"][1]["c"][0]["t"], "Strong")

    xls = os.path.join(out, "listing.xls")
    expected_texts = [[title, "", "", ""], ["", "", "", ""],
                      ["No.", "Date / Time", "Filesize", "Filename"]]
    expected_texts += [[cp1252(text) for text in row] for row in rows]

    # Without being told the code page: the file says it.
    book = xlrd.open_workbook(xls, formatting_info=True)
    check("xlrd code page", book.encoding, "cp1252")
    sheet = book.sheet_by_index(0)
    fonts = [(f.name, f.height, bool(f.bold), bool(f.italic), f.underline_type)
             for f in book.font_list]
    check("fonts", fonts, [("Arial", 180, False, False, 0), ("Arial", 180, True, False, 0),
                           ("Arial", 180, False, False, 1), ("Arial", 180, True, True, 0)])
    check("column widths", {c: info.width for c, info in sheet.colinfo_map.items()},
          {0: 12 * 256, 1: 12 * 256, 2: 12 * 256, 3: 62 * 256})
    # Once a file has cell styles, xlrd takes every cell's look from the
    # style it points at, style 0: the file rows' font 0, left, unlocked.
    xlrd_texts, looks = [], set()
    for row in range(sheet.nrows):
        xlrd_texts.append([sheet.cell_value(row, column) for column in range(sheet.ncols)])
        for column in range(sheet.ncols):
            cell = sheet.cell(row, column)
            if cell.ctype != xlrd.XL_CELL_TEXT:
                failures.append(f"cell {row},{column} is not text: {cell!r}")
            xf = book.xf_list[cell.xf_index]
            looks.add((xf.font_index, xf.alignment.hor_align, xf.protection.cell_locked))
    check("xlrd texts", xlrd_texts, expected_texts)
    check("xlrd cell looks", looks, {(0, 1, 0)})

    gnumeric = os.path.join(top, "gnumeric.csv")
    converted = subprocess.run(["ssconvert", "--export-type=Gnumeric_stf:stf_csv", xls, gnumeric],
                               capture_output=True, text=True)
    # Its reader's own warnings; the desktop settings store may add others.
    check("ssconvert read warnings",
          [line for line in converted.stderr.splitlines() if "gnumeric:read" in line], [])
    with open(gnumeric, encoding="utf-8") as f:
        check("ssconvert texts", csv_rows(f.read()), expected_texts)

    sheetjs = subprocess.run(["node", sys.argv[2], xls], check=True, capture_output=True,
                             text=True).stdout
    check("SheetJS texts", json.loads(sheetjs), expected_texts)

    soffice = shutil.which("soffice")
    if soffice:
        profile = os.path.join(top, "profile")
        subprocess.run([soffice, f"-env:UserInstallation=file://{profile}", "--headless",
                        "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76",
                        "--outdir", os.path.join(top, "office"), xls],
                       check=True, capture_output=True)
        with open(os.path.join(top, "office", "listing.csv"), encoding="utf-8") as f:
            check("LibreOffice texts", csv_rows(f.read()), expected_texts)
    else:
        print("LibreOffice: skipped, soffice is not installed")

finish()
