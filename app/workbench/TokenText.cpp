/*
 * Expands a rename pattern for one file. expandPattern splits the pattern into literals and
 * tokens, tokenText tries a token's alternatives in order, and rawValue fetches each value as
 * text. An empty string means "no value" all along this path, so a missing value and one that
 * cleans down to nothing are treated alike.
 */
#include "app/workbench/TokenText.h"

#include "app/workbench/NameRules.h"

namespace {

const QString kDefaultDateFormat = QStringLiteral("yyyy-MM-dd HH.mm.ss");

QString localDate(FileStamp stamp, const QString& format) {
    return QDateTime::fromSecsSinceEpoch(stamp.seconds).toString(format);
}

QString number(std::optional<int> value, int width = 0) {
    // Pads with zeros up to width: track 7 at width 2 gives "07", and 12 stays "12".
    return value ? QStringLiteral("%1").arg(*value, width, 10, QLatin1Char('0')) : QString();
}

QString rawValue(TokenValue value, const QString& format, const QString& name,
                 const FileValues& values) {
    switch (value) {
    case TokenValue::Taken:
        return values.taken ? values.taken->toString(format) : QString();
    case TokenValue::Modified:
        return values.modified ? localDate(*values.modified, format) : QString();
    case TokenValue::Created:
        return values.creation ? localDate(*values.creation, format) : QString();
    case TokenValue::Camera:
        return values.camera;
    case TokenValue::Width:
        return number(values.width);
    case TokenValue::Height:
        return number(values.height);
    case TokenValue::Artist:
        return values.artist;
    case TokenValue::Album:
        return values.album;
    case TokenValue::Title:
        return values.title;
    case TokenValue::Track:
        return number(values.track, 2);
    case TokenValue::Year:
        return number(values.year);
    case TokenValue::Name:
        // The current name without its extension, so a pattern does not bring the extension in
        // through this token.
        return name.left(name.size() - currentExtension(name).size());
    }
    return {};
}

} // namespace

QString cleanValue(const QString& value) {
    QString cleaned = value;
    for (QChar& c : cleaned) {
        // Replaced one for one before the trimming, so a leading tab becomes "_" and stays, while
        // a leading space goes.
        if (!acceptsNameKey(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    return cleaned.trimmed();
}

std::optional<QString> tokenText(const PatternToken& token, const QString& name,
                                 const FileValues& values) {
    const QString& format = token.format.isEmpty() ? kDefaultDateFormat : token.format;
    for (const TokenValue value : token.alternatives) {
        QString text = cleanValue(rawValue(value, format, name, values));
        // Tested after cleaning: a title of blanks alone falls through to the next alternative.
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

QString expandPattern(const QString& pattern, const QString& number, const QString& name,
                      const FileValues& values) {
    if (!holdsTokens(pattern))
        return QString(pattern).replace(QLatin1Char('#'), number);
    QString result;
    for (const PatternPiece& piece : parsePattern(pattern)) {
        // The number goes into literals alone, before the pieces are joined, so a "#" inside a
        // token's value, such as a title, is kept as it is.
        if (!piece.isToken)
            result += QString(piece.literal).replace(QLatin1Char('#'), number);
        else
            result += tokenText(piece.token, name, values).value_or(piece.token.text);
    }
    return result;
}
