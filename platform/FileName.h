#pragma once
// Linux file names are bytes. These convert them to text for display and back
// without loss: bytes that are not valid UTF-8 become private code points
// U+F780..U+F7FF, and any real character of the escape block U+F700..U+F7FF is
// itself stored byte by byte, so decode followed by encode gives the same bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QUrl>

QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(QStringView name);
// For showing a name: every escaped byte becomes the replacement character,
// and every control character its picture (U+2400 + its code, a newline the
// newline symbol U+2424), since drawn as nothing "line\nbreak" would read as
// another, real-looking name.
QString displayFileName(QString name);
// The file:// URL of an absolute path, its exact bytes percent-encoded.
QUrl fileUrl(QStringView absolutePath);

// The escape block.
inline constexpr char16_t kEscapeBlockFirst = 0xF700;
inline constexpr char16_t kEscapeBlockLast = 0xF7FF;
// The picture of control character c is U+2400 + c; a newline has its own.
inline constexpr char16_t kControlPictures = 0x2400;
inline constexpr char16_t kNewlinePicture = 0x2424;
