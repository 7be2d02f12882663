#pragma once
// Linux file names are bytes. These convert them to text for display and back
// without loss: bytes that are not valid UTF-8 become private code points
// U+F780..U+F7FF, and any real character of the escape block U+F700..U+F7FF is
// itself stored byte by byte, so decode followed by encode gives the same bytes.
// Names the system is given travel as bytes (FileName, or a view of them);
// text is made only to show or edit one.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <utility>

QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(QStringView name);
// The bytes of a name whose text is given as UTF-8, as the list keeps names;
// a leading byte order mark is part of the name. For nearly every name they
// are that UTF-8 itself (valid, holding no escaped byte), which
// utf8IsFileName tells without a copy.
QByteArray fileNameFromUtf8(QByteArrayView utf8);
bool utf8IsFileName(QByteArrayView utf8);
// For showing a name: every escaped byte becomes the replacement character,
// and every control character its picture (U+2400 + its code, a newline the
// newline symbol U+2424), since drawn as nothing "line\nbreak" would read as
// another, real-looking name.
QString displayFileName(QString name);
// The file:// URL of an absolute path, its exact bytes percent-encoded.
QUrl fileUrl(QStringView absolutePath);

// A name as the file system holds it: its exact bytes, UTF-8 or not. Passes
// as a QByteArrayView wherever the platform takes a name.
class FileName {
public:
    explicit FileName(QByteArray bytes) : bytes_(std::move(bytes)) {}
    explicit FileName(QByteArrayView bytes) : bytes_(bytes.toByteArray()) {}
    // The name a text stands for, typed or shown (encodeFileName).
    static FileName fromText(QStringView text) { return FileName(encodeFileName(text)); }

    operator QByteArrayView() const { return bytes_; }
    // The text to edit or compare as the user sees it, and the text to show.
    QString text() const { return decodeFileName(bytes_); }
    QString displayText() const { return displayFileName(text()); }

private:
    QByteArray bytes_;
};

// The escape block.
inline constexpr char16_t kEscapeBlockFirst = 0xF700;
inline constexpr char16_t kEscapeBlockLast = 0xF7FF;
// The picture of control character c is U+2400 + c; a newline has its own.
inline constexpr char16_t kControlPictures = 0x2400;
inline constexpr char16_t kNewlinePicture = 0x2424;
