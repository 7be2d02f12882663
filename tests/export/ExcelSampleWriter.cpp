// Writes one worksheet with every kind of record but the cell style, for a
// reader we did not write to check (reader/read_back.js holds what it must
// find). Without a style, xlrd reads each cell's look from its own bytes.
#include "export/core/ExcelFile.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <initializer_list>

using namespace Qt::StringLiterals;

// Exits with 2 on wrong usage, 1 when a step fails and 0 when the file is complete. The exit code
// has to be checked, since a writer released after a failed step still finishes its open file and
// may leave one behind.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE.xls LAST_ROW\n", argv[0]);
        return 2;
    }
    // Readers differ in the rows they take: some stop at 16384.
    const int lastRow = QString::fromLocal8Bit(argv[2]).toInt();
    const QString title = u"Directory of /tmp/Fotos é€"_s;
    // 251 + 4 = 255 characters, the longest text a label takes.
    const QString longName = u"n"_s.repeated(251) + u".txt"_s;

    ExcelFile excel;
    // The elements of a braced list are evaluated from left to right, so CreateFile runs first and
    // the records follow in this order; function arguments would not promise that. Every call runs
    // even after a failure, and the loop below reports the first one. Steps count from 0: a
    // LAST_ROW that is no number becomes row 0 and shows up as step 23 with status 6.
    const std::initializer_list<qint16> statuses = {
        excel.CreateFile(QString::fromLocal8Bit(argv[1])),
        excel.SetMargin(ExcelFile::TopMargin, 0.5),
        excel.SetMargin(ExcelFile::LeftMargin, 0.75),
        excel.SetMargin(ExcelFile::RightMargin, 1.0),
        excel.SetMargin(ExcelFile::BottomMargin, 1.25),
        excel.SetFont(u"Arial"_s, 9, 0),
        excel.SetFont(u"Arial"_s, 9, 1),
        excel.SetFont(u"Arial"_s, 9, 4),
        excel.SetFont(u"Courier New"_s, 12, 3),
        excel.SetColumnWidth(1, 3, 12),
        excel.SetColumnWidth(4, 4, 62),
        excel.SetHeader(title),
        excel.SetFooter(title),
        excel.WriteValue(ExcelFile::LabelCell, 64, 0, 64, 1, 1, title),
        excel.WriteValue(ExcelFile::LabelCell, 64, 1, 0, 3, 1, u"No."_s),
        excel.WriteValue(ExcelFile::LabelCell, 64, 1, 0, 3, 4, u"Filename"_s),
        excel.WriteValue(ExcelFile::LabelCell, 0, 1, 0, 4, 1, u"1"_s),
        excel.WriteValue(ExcelFile::LabelCell, 0, 1, 0, 4, 4, u"café, \"€\" {x}.txt"_s),
        excel.WriteValue(ExcelFile::LabelCell, 0, 1, 0, 5, 4, longName),
        excel.WriteValue(ExcelFile::LabelCell, 0, 1, 0, 6, 4, u"日本.txt"_s),
        excel.WriteValue(ExcelFile::IntegerCell, 0, 3, 0, 7, 1, 32767),
        excel.WriteValue(ExcelFile::NumberCell, 0, 3, 0, 7, 2, 0.5),
        excel.WriteValue(ExcelFile::NumberCell, 0, 3, 0, 7, 3, -1.5e300),
        excel.WriteValue(ExcelFile::LabelCell, 0, 0, 0, lastRow, 256, u"last"_s),
    };
    // These two return no status and so cannot stand in the list, but they write records and must
    // come before CloseFile.
    excel.PrintGridLines(false);
    excel.ProtectSpreadsheet(true);
    int step = 0;
    for (const qint16 status : statuses) {
        if (status != 0) {
            std::fprintf(stderr, "step %d failed with status %d\n", step, status);
            return 1;
        }
        ++step;
    }
    const qint16 closed = excel.CloseFile();
    if (closed != 0) {
        std::fprintf(stderr, "CloseFile failed with status %d\n", closed);
        return 1;
    }
    return 0;
}
