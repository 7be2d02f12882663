// Runs the sample writer, then reads its worksheet back with SheetJS and
// compares what SheetJS finds with what the writer was asked to write:
// cell types, values and places up to the last row, margins, protection.
// Usage: node read_back.js SAMPLE_WRITER
"use strict";
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const XLSX = require("xlsx");

const dir = fs.mkdtempSync(path.join(os.tmpdir(), "excel-read-back-"));
try {
    const file = path.join(dir, "sample.xls");
    execFileSync(process.argv[2], [file, "65536"], { stdio: "inherit" });
    const workbook = XLSX.read(fs.readFileSync(file), { type: "buffer" });
    assert.deepEqual(workbook.SheetNames, ["Sheet1"]);
    const sheet = workbook.Sheets.Sheet1;

    const title = "Directory of /tmp/Fotos é€";
    const expected = {
        A1: ["s", title],
        A3: ["s", "No."],
        D3: ["s", "Filename"],
        A4: ["s", "1"],
        D4: ["s", 'café, "€" {x}.txt'],
        D5: ["s", "n".repeat(251) + ".txt"],
        D6: ["s", "??.txt"],
        A7: ["n", 32767],
        B7: ["n", 0.5],
        C7: ["n", -1.5e300],
        IV65536: ["s", "last"],
    };
    const found = {};
    for (const [address, cell] of Object.entries(sheet))
        if (!address.startsWith("!")) found[address] = [cell.t, cell.v];
    assert.deepEqual(found, expected);
    assert.equal(sheet["!ref"], "A1:IV65536");

    const margins = sheet["!margins"];
    assert.deepEqual(
        { left: margins.left, right: margins.right, top: margins.top, bottom: margins.bottom },
        { left: 0.75, right: 1, top: 0.5, bottom: 1.25 });
    assert.equal(sheet["!protect"], true);
} finally {
    fs.rmSync(dir, { recursive: true, force: true });
}
