#pragma once
// The listing as rich text: the title in Arial, then a bold heading and one
// line per file in Courier New, in columns of 10, 26 and 16 characters.
#include <QByteArray>
#include <QStringView>
#include <QtGlobal>

class Listing;
class QIODevice;

// Text as rich text in code page 1252: "\", "{" and "}" escaped, control
// characters and the code page's characters above 127 as \'hh, all others as
// \uN ? (UTF-16 units, N signed, "?" for readers without Unicode), so every character reads back as
// it was.
QByteArray rtfText(QStringView text);

// Writes to an open device; 0, or the file error number of the failed write.
qint16 writeRtfListing(const Listing& listing, QIODevice& device);
