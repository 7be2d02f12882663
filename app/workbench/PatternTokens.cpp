/*
 * Splits a pattern into literal pieces and bracketed tokens, and words the reason when a generated
 * name still holds one. parsePattern cuts the text at the brackets and readToken checks the inside
 * of each closed pair against kTokens, the table that also gives valueSources its bits and
 * tokenProblem its reasons. Malformed tokens stay in the result as pieces with no alternatives.
 * The same parser runs over generated names, so LeftOutNames can explain a leftover token from the
 * name alone.
 */
#include "app/workbench/PatternTokens.h"

#include <QList>
#include <QLocale>
#include <array>
#include <utility>

namespace {

struct TokenName {
    const char16_t* name;
    TokenValue value;
    ValueSource source;
    const char16_t* missing; // the reason when a file has no such value
};

// tokenOf indexes this table by the enum's number, so the rows must stand in the order of
// TokenValue: Taken is row 0, Name row 11. A row out of place would give a token another one's
// sources and reason.
constexpr std::array<TokenName, 12> kTokens{{
    {u"Taken", TokenValue::Taken, PhotoTags, u"no date taken in this file"},
    {u"Camera", TokenValue::Camera, PhotoTags, u"no camera in this file"},
    {u"Width", TokenValue::Width, PhotoTags, u"no picture size in this file"},
    {u"Height", TokenValue::Height, PhotoTags, u"no picture size in this file"},
    {u"Artist", TokenValue::Artist, AudioTags, u"no artist in this file"},
    {u"Album", TokenValue::Album, AudioTags, u"no album in this file"},
    {u"Title", TokenValue::Title, AudioTags, u"no title in this file"},
    {u"Track", TokenValue::Track, AudioTags, u"no track number in this file"},
    {u"Year", TokenValue::Year, AudioTags, u"no year in this file"},
    {u"Modified", TokenValue::Modified, ListedDates, u"no modified date for this file"},
    {u"Created", TokenValue::Created, ListedDates, u"no creation date for this file"},
    {u"Name", TokenValue::Name, NoSource, u"no name before the extension"},
}};

const TokenName* findToken(QStringView name) {
    for (const TokenName& token : kTokens) {
        if (name == QStringView(token.name))
            return &token;
    }
    return nullptr;
}

const TokenName& tokenOf(TokenValue value) {
    return kTokens[std::size_t(value)];
}

// The inside of a token: names joined by "|", then a blank and the format.
PatternToken readToken(const QString& text) {
    PatternToken token;
    token.text = text;
    const QStringView inside = QStringView(text).mid(1, text.size() - 2);
    // Only the first blank divides names from format, so a format may hold blanks itself.
    // "<Taken|Modified yyyy-MM-dd>" has its blank at 14 once the brackets are off, leaving the
    // names "Taken|Modified" and the format "yyyy-MM-dd".
    const qsizetype blank = inside.indexOf(QLatin1Char(' '));
    const QStringView names = blank < 0 ? inside : inside.left(blank);
    bool dates = false;
    for (const QStringView name : names.split(QLatin1Char('|'))) {
        const TokenName* known = findToken(name);
        // One unknown name spoils the whole token, even beside good ones. An empty name counts as
        // unknown, so "<>" and "<Taken|>" end here too.
        if (!known)
            return {{}, {}, text, true};
        token.alternatives.push_back(known->value);
        dates = dates || isDateValue(known->value);
    }
    if (blank >= 0) {
        token.format = inside.mid(blank + 1).toString();
        // A format is for the dates among the alternatives, and says something.
        if (!dates || token.format.trimmed().isEmpty())
            return {{}, {}, text, true};
    }
    return token;
}

} // namespace

bool isDateValue(TokenValue value) {
    return value == TokenValue::Taken || value == TokenValue::Modified ||
           value == TokenValue::Created;
}

bool holdsTokens(const QString& pattern) {
    return pattern.contains(QLatin1Char('<')) || pattern.contains(QLatin1Char('>'));
}

std::vector<PatternPiece> parsePattern(const QString& pattern) {
    std::vector<PatternPiece> pieces;
    QString literal;
    // Takes the collected characters out, leaving literal empty for the next stretch. With nothing
    // collected it adds no piece: "<Camera><Taken>" gives two pieces, not three.
    const auto endLiteral = [&] {
        if (!literal.isEmpty())
            pieces.push_back({std::exchange(literal, {}), false, {}});
    };
    qsizetype at = 0;
    while (at < pattern.size()) {
        const QChar c = pattern[at];
        if (c == QLatin1Char('>')) {
            // A ">" that closes nothing.
            endLiteral();
            pieces.push_back({{}, true, {{}, {}, QString(c), false}});
            ++at;
        } else if (c == QLatin1Char('<')) {
            endLiteral();
            const qsizetype close = pattern.indexOf(QLatin1Char('>'), at + 1);
            const qsizetype reopen = pattern.indexOf(QLatin1Char('<'), at + 1);
            // Another "<" before the next ">" means this one was never closed. In "a<b<Taken>" the
            // "<" at 1 finds the ">" at 9 but a "<" at 3, so "<b" becomes an unclosed piece and
            // reading resumes at 3, where "<Taken>" is read as usual.
            if (close < 0 || (reopen >= 0 && reopen < close)) {
                const qsizetype end = reopen >= 0 ? reopen : pattern.size();
                pieces.push_back({{}, true, {{}, {}, pattern.mid(at, end - at), false}});
                at = end;
            } else {
                pieces.push_back({{}, true, readToken(pattern.mid(at, close + 1 - at))});
                at = close + 1;
            }
        } else {
            literal.append(c);
            ++at;
        }
    }
    endLiteral();
    return pieces;
}

std::uint8_t valueSources(const std::vector<PatternPiece>& pieces) {
    std::uint8_t sources = NoSource;
    for (const PatternPiece& piece : pieces) {
        // Fallbacks count as well, since which one has a value differs by file: "<Taken|Modified>"
        // gives 1 | 4 = 5. Malformed tokens have no alternatives and add nothing.
        for (const TokenValue value : piece.token.alternatives)
            sources |= tokenOf(value).source;
    }
    return sources;
}

bool holdsTokenLeft(const QString& currentName, const QString& newName) {
    return holdsTokens(newName) && newName != currentName;
}

bool holdsTokenLeft(QByteArrayView currentName, QByteArrayView newName) {
    return (newName.contains('<') || newName.contains('>')) && newName != currentName;
}

bool LeftOutNames::leftOut(const QString& currentName, const QString& newName) {
    if (!holdsTokenLeft(currentName, newName))
        return false;
    // Only the first such name is parsed for its reason; later ones just raise the count.
    if (count_++ == 0)
        first_ = tokenProblem(newName);
    return true;
}

QString LeftOutNames::message() const {
    if (count_ == 0)
        return {};
    return QLocale::system().toString(qulonglong(count_)) +
           (count_ == 1 ? QStringLiteral(" file left out: ")
                        : QStringLiteral(" files left out: ")) +
           first_ + QLatin1Char('.');
}

QString tokenProblem(const QString& generatedName) {
    for (const PatternPiece& piece : parsePattern(generatedName)) {
        if (!piece.isToken)
            continue;
        const PatternToken& token = piece.token;
        // Must come before the test for no alternatives, as an unclosed token has none either and
        // would be called unknown.
        if (!token.closed)
            return QStringLiteral("unclosed token \"") + token.text + QLatin1Char('"');
        if (token.alternatives.empty())
            return QStringLiteral("unknown token ") + token.text;
        // With fallbacks the reason is that of the first name: "<Taken|Modified>" reads "no date
        // taken in this file (<Taken|Modified>)".
        return QString::fromUtf16(tokenOf(token.alternatives.front()).missing) +
               QStringLiteral(" (") + token.text + QLatin1Char(')');
    }
    return {};
}
