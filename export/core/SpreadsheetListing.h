#pragma once
// The listing as a worksheet: title, heading and one row per file, all cells
// text, in fonts 0 and 1 of four Arial 9 point fonts.
#include <QtGlobal>
#include <cstddef>

class ExcelFile;
class Listing;

// Column widths in characters: 100 screen pixels for the first three columns,
// 500 for the file names (12 and 62 at 96 pixels per inch).
struct SpreadsheetColumns {
    qint16 narrow = 12;
    qint16 wide = 62;
};
SpreadsheetColumns spreadsheetColumns(double twipsPerPixel);

struct SpreadsheetResult {
    qint16 status = 0;           // the first failed operation's status
    std::size_t rowsLeftOut = 0; // files past the format's last row
};

// Writes into a file that CreateFile has begun; the caller closes it.
SpreadsheetResult writeSpreadsheetListing(const Listing& listing, ExcelFile& excel,
                                          SpreadsheetColumns columns);
