#include "export/core/RtfListing.h"

#include "export/core/Cp1252.h"
#include "export/core/DeviceWriter.h"
#include "export/core/Listing.h"

#include <optional>

QByteArray rtfText(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out.append('\\').append(char(unit));
        } else if (unit >= 0x20 && unit < 0x80) {
            out.append(char(unit));
        } else if (const std::optional<quint8> byte = cp1252Byte(unit)) {
            out.append("\\'").append(QByteArray::number(*byte, 16).rightJustified(2, '0'));
        } else {
            // The blank ends the control word, so no reader takes "?" for part of it.
            out.append("\\u").append(QByteArray::number(qint16(unit))).append(" ?");
        }
    }
    return out;
}

namespace {
// The widths of "No.", "Date/Time" and "FileSize" with their spaces in the heading.
constexpr int kNumberWidth = 10;
constexpr int kDateWidth = 26;
constexpr int kSizeWidth = 16;

QByteArray column(const QString& text, int width) {
    return rtfText(text.leftJustified(width, QLatin1Char(' '), true));
}
} // namespace

qint16 writeRtfListing(const Listing& listing, QIODevice& device) {
    DeviceWriter out(device);
    // Every line ends in LF, CR, LF: the line end of the listing files.
    const auto line = [&](const QByteArray& text) { out.write(text + "\n\r\n"); };
    line(R"({\rtf1\ansi\ansicpg1252\deff0\deflang3081{\fonttbl{\f0\fswiss\fcharset0 Arial;})"
         R"({\f1\fmodern\fprq1\fcharset0 Courier New;}})");
    line(R"({\*\generator Vellicor 4 ;}\viewkind4\uc1\pard\f0\fs28 )" +
         rtfText(listing.shownTitle()) + R"(\par)");
    line(R"(\par)");
    line(R"(\b\f1 \b0\par)");
    line(R"(\b\fs24 No.       Date/Time                 FileSize        Filename \b0\par)");
    for (std::size_t position = 0; position < listing.size() && out.status() == 0; ++position) {
        const ListingRow row = listing.shownRow(position);
        line(column(row.number, kNumberWidth) + column(row.date, kDateWidth) +
             column(QString::number(row.size), kSizeWidth) + rtfText(row.name) + R"(\par)");
    }
    line("}");
    return out.status();
}
