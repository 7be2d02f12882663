#pragma once
// Tokens in a pattern: a name in angle brackets stands for a value of the
// file, "<Taken yyyy-MM-dd>". The pattern box never lets "<" or ">" through
// as name characters, so no pattern without tokens changes meaning. A token
// may name fallbacks, "<Taken|Modified>", the first with a value wins; a
// format after a blank, in the letters of QDateTime::toString, is for the
// dates among them.
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

enum class TokenValue : std::uint8_t {
    Taken,
    Camera,
    Width,
    Height,
    Artist,
    Album,
    Title,
    Track,
    Year,
    Modified,
    Created,
    Name
};

// What a file has to be read for, as bits.
enum ValueSource : std::uint8_t {
    NoSource = 0,
    PhotoTags = 1,   // the file's Exif, through Exiv2
    AudioTags = 2,   // the file's tags, through TagLib
    ListedDates = 4, // the listing's dates
};

struct PatternToken {
    std::vector<TokenValue> alternatives; // empty: unknown or unclosed
    QString format;                       // dates only; empty: the default
    QString text;                         // as written, brackets included
    bool closed = true;
};

// A pattern as literal pieces and tokens, in order.
struct PatternPiece {
    QString literal;
    bool isToken = false;
    PatternToken token;
};

std::vector<PatternPiece> parsePattern(const QString& pattern);
// Whether a pattern holds anything token-like at all ("<" or ">").
bool holdsTokens(const QString& pattern);
// Whether a file's new name still holds a token. A name the file already
// has is its own, whatever it holds ("a<b>.txt" is a name on Linux).
bool holdsTokenLeft(const QString& currentName, const QString& newName);
// The same by the names' bytes, which hold "<" and ">" exactly where their
// texts do.
bool holdsTokenLeft(QByteArrayView currentName, QByteArrayView newName);
// The sources the tokens of a pattern read from.
std::uint8_t valueSources(const std::vector<PatternPiece>& pieces);
bool isDateValue(TokenValue value);
// Why a generated name that still holds a token cannot be used: the first
// token in it, unknown, unclosed or without a value in its file.
QString tokenProblem(const QString& generatedName);

// Counts the new names that still hold a token and says, once, why the
// first of them cannot be used; empty when none does.
class LeftOutNames {
public:
    // Whether newName holds a token left (see holdsTokenLeft), counted
    // when it does.
    bool leftOut(const QString& currentName, const QString& newName);
    QString message() const;

private:
    std::size_t count_ = 0;
    QString first_;
};
