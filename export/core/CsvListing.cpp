/*
 * Turns a listing into CSV: a heading line, then a line per row. The title and names get their
 * formula mark first, then fields are quoted where needed, and the joined line is encoded and
 * written.
 */
#include "export/core/CsvListing.h"

#include "export/core/DeviceWriter.h"
#include "export/core/Listing.h"
#include "platform/FileName.h"

#include <QStringList>
#include <algorithm>

namespace {
QString csvField(const QString& text) {
    static const QString special = QStringLiteral(",\"\r\n");
    if (!std::any_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); }))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too:
    // a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Names go back to their own bytes, which need not be UTF-8; other text is UTF-8.
QByteArray csvLine(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields)
        quoted.append(csvField(field));
    return encodeFileName(quoted.join(QLatin1Char(','))) + "\r\n";
}
} // namespace

QString withFormulaMark(const QString& text) {
    static const QString starts = QStringLiteral("=+-@\t\r'");
    // The empty check comes first because front() needs at least one character.
    if (text.isEmpty() || !starts.contains(text.front()))
        return text;
    return QLatin1Char('\'') + text;
}

qint16 writeCsvListing(const Listing& listing, QIODevice& device) {
    DeviceWriter out(device);
    out.write(
        csvLine({QStringLiteral("No"), QStringLiteral("Date/Time"), QStringLiteral("Byte Size"),
                 withFormulaMark(QStringLiteral("Filenames at ") + listing.title())}));
    // A nonzero status after any write, the heading's included, ends the loop.
    for (std::size_t position = 0; position < listing.size() && out.status() == 0; ++position) {
        const ListingRow row = listing.row(position);
        out.write(
            csvLine({row.number, row.date, QString::number(row.size), withFormulaMark(row.name)}));
    }
    return out.status();
}
