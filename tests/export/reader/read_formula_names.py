# Lists a directory of files named like spreadsheet formulas with the sample
# writer, then opens what it saved as a spreadsheet user would: the .csv and
# the .xls with gnumeric's ssconvert and, where it is installed, LibreOffice.
# No cell may evaluate, and a script that reads the .csv with Python's csv
# module and drops one leading "'" must get every name's exact bytes.
# Usage: python3 read_formula_names.py SAMPLE_WRITER
import csv
import gzip
import io
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from checks import check, failures, finish

NAMES = [
    "=1+1",
    "=2*3.5",
    "=SUM(1,2)",
    '=HYPERLINK("http:"&CHAR(47)&CHAR(47)&"example.invalid","click")',
    "-rf",
    "+1 555.txt",
    "@x",
    "'quoted",
    "\tname",
    "plain.txt",
]
MARKED = ["'" + name for name in NAMES[:-1]] + [NAMES[-1]]
GNUMERIC = "{http://www.gnumeric.org/v10.dtd}"
STRING = "60"  # gnumeric's value type of a text cell


def csv_rows(data):
    return list(csv.reader(io.StringIO(data, newline="")))


def gnumeric_cells(source, top):
    """ssconvert's reading of a file: {(row, column): (value type, text)}.

    A cell holding a formula has no value type in gnumeric's own format."""
    converted = os.path.join(top, os.path.basename(source) + ".gnumeric")
    subprocess.run(["ssconvert", source, converted], check=True, capture_output=True)
    with gzip.open(converted) as f:
        root = ElementTree.parse(f).getroot()
    if root.find(f".//{GNUMERIC}HyperLink") is not None:
        failures.append(f"{source}: ssconvert made a link")
    return {(int(cell.get("Row")), int(cell.get("Col"))): (cell.get("ValueType"), cell.text or "")
            for cell in root.iter(f"{GNUMERIC}Cell")}


def check_names_are_text(what, cells, first_row, expected):
    check(f"{what} formula cells",
          [key for key, (value_type, _) in sorted(cells.items()) if value_type is None], [])
    check(f"{what} names", [cells.get((first_row + i, 3)) for i in range(len(NAMES))],
          [(STRING, text) for text in expected])


with tempfile.TemporaryDirectory() as top:
    listed = os.path.join(top, "downloads")
    os.mkdir(listed)
    for name in NAMES:
        open(os.path.join(listed, name), "wb").close()
    out = os.path.join(top, "out")
    os.mkdir(out)
    arguments = [a for name in NAMES for a in ("d", name)]
    subprocess.run([sys.argv[1], os.path.join(out, "listing"), *arguments], cwd=listed,
                   check=True)
    listing_csv = os.path.join(out, "listing.csv")

    with open(listing_csv, "rb") as f:
        rows = csv_rows(f.read().decode("utf-8", errors="surrogateescape"))
    fields = [row[3] for row in rows[1:]]
    check("csv name fields", fields, MARKED)
    recovered = [field[1:] if field.startswith("'") else field for field in fields]
    check("names a script recovers", [os.fsencode(name) for name in recovered],
          [os.fsencode(name) for name in NAMES])

    # gnumeric takes a leading "'" for the mark it is and shows the name.
    check_names_are_text("ssconvert csv", gnumeric_cells(listing_csv, top), 1, NAMES)
    # The spreadsheet file's cells are text cells: no mark, nothing to evaluate.
    check_names_are_text("ssconvert xls", gnumeric_cells(os.path.join(out, "listing.xls"), top),
                         3, NAMES)

    soffice = shutil.which("soffice")
    if soffice:
        profile = os.path.join(top, "profile")
        office = os.path.join(top, "office")
        # Read as UTF-8 with commas, written back as the texts the cells show.
        subprocess.run([soffice, f"-env:UserInstallation=file://{profile}", "--headless",
                        "--infilter=CSV:44,34,76,1", "--convert-to",
                        "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", office,
                        listing_csv], check=True, capture_output=True)
        with open(os.path.join(office, "listing.csv"), encoding="utf-8") as f:
            shown = [row[3] for row in csv_rows(f.read())[1:]]
        check("LibreOffice names", shown, MARKED)
    else:
        print("LibreOffice: skipped, soffice is not installed")

finish()
