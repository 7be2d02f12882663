#include "export/core/SpreadsheetListing.h"

#include "common/Rnd.h"
#include "export/core/ExcelFile.h"
#include "export/core/Listing.h"

#include <QString>
#include <algorithm>
#include <initializer_list>

namespace {
constexpr qint32 kLastRow = 65536;
constexpr qint32 kFirstFileRow = 4;
// Texts of a worksheet hold at most this many characters.
constexpr qsizetype kMaxText = 255;

// Cell attributes.
constexpr qint32 kPlainFont = 0;
constexpr qint32 kBoldFont = 64;
constexpr qint32 kGeneral = 0;
constexpr qint32 kLeft = 1;
constexpr qint32 kUnlocked = 0;
constexpr qint32 kLocked = 64;

enum class TextKind { Cell, Page };

// The first characters of a text that a worksheet text holds, a surrogate pair
// counting as one. Page headers and footers take "&" as the start of a field
// code, where "&&" stands for the character itself.
QString fitting(const QString& text, TextKind kind) {
    QString out;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const bool doubled = kind == TextKind::Page && text[i] == u'&';
        const qsizetype cost = doubled ? 2 : 1;
        if (characters + cost > kMaxText)
            break;
        out.append(doubled ? QStringLiteral("&&") : text.sliced(i, pair ? 2 : 1));
        characters += cost;
        i += pair ? 2 : 1;
    }
    return out;
}
} // namespace

SpreadsheetColumns spreadsheetColumns(double twipsPerPixel) {
    return {qint16(rnd(100 * twipsPerPixel / 120)), qint16(rnd(500 * twipsPerPixel / 120))};
}

SpreadsheetResult writeSpreadsheetListing(const Listing& listing, ExcelFile& excel,
                                          SpreadsheetColumns columns) {
    qint16 status = 0;
    const auto keep = [&](qint16 result) {
        if (status == 0)
            status = result;
    };
    const auto text = [&](qint32 font, qint32 alignment, qint32 locked, qint32 row,
                          std::initializer_list<QString> cells) {
        qint32 column = 1;
        for (const QString& cell : cells)
            keep(excel.WriteValue(ExcelFile::LabelCell, font, alignment, locked, row, column++,
                                  cell));
    };

    excel.PrintGridLines(false);
    for (const qint32 margin : {ExcelFile::TopMargin, ExcelFile::LeftMargin, ExcelFile::RightMargin,
                                ExcelFile::BottomMargin})
        keep(excel.SetMargin(margin, 0.5));
    for (const qint32 format : {0, 1, 4, 3})
        keep(excel.SetFont(QStringLiteral("Arial"), 9, format));
    // Every cell points at style 0; readers that go by styles show the file rows' look.
    keep(excel.SetCellStyle(kPlainFont, kLeft, kUnlocked));
    keep(excel.SetColumnWidth(1, 1, columns.narrow));
    keep(excel.SetColumnWidth(2, 2, columns.narrow));
    keep(excel.SetColumnWidth(3, 3, columns.narrow));
    keep(excel.SetColumnWidth(4, 4, columns.wide));
    // Texts as they are: code page 1252 has no byte for a byte that is no
    // UTF-8 either way ("?"), and a control character keeps its own byte.
    const QString title = listing.title();
    keep(excel.SetHeader(fitting(title, TextKind::Page)));
    keep(excel.SetFooter(fitting(title, TextKind::Page)));

    text(kBoldFont, kGeneral, kLocked, 1, {fitting(title, TextKind::Cell), {}, {}, {}});
    text(kBoldFont, kGeneral, kLocked, 2, {{}, {}, {}, {}});
    text(kBoldFont, kLeft, kUnlocked, 3,
         {QStringLiteral("No."), QStringLiteral("Date / Time"), QStringLiteral("Filesize"),
          QStringLiteral("Filename")});
    const std::size_t fits = std::size_t(kLastRow - kFirstFileRow + 1);
    const std::size_t written = std::min(listing.size(), fits);
    for (std::size_t position = 0; position < written && status == 0; ++position) {
        const ListingRow row = listing.row(position);
        text(kPlainFont, kLeft, kUnlocked, kFirstFileRow + qint32(position),
             {row.number, row.date, QString::number(row.size), row.name});
    }
    return {status, listing.size() - written};
}
