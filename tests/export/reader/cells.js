// Prints the first sheet of a spreadsheet file as SheetJS reads it: a JSON
// array of rows, each an array of cell texts ("" where there is no cell).
// Usage: node cells.js FILE.xls
"use strict";
const fs = require("node:fs");
const XLSX = require("xlsx");

const workbook = XLSX.read(fs.readFileSync(process.argv[2]), { type: "buffer" });
const sheet = workbook.Sheets[workbook.SheetNames[0]];
const range = XLSX.utils.decode_range(sheet["!ref"]);
const rows = [];
for (let r = range.s.r; r <= range.e.r; ++r) {
    const row = [];
    for (let c = range.s.c; c <= range.e.c; ++c) {
        const cell = sheet[XLSX.utils.encode_cell({ r, c })];
        row.push(cell ? String(cell.v) : "");
    }
    rows.push(row);
}
process.stdout.write(JSON.stringify(rows));
