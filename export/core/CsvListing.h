#pragma once
// The listing as comma-separated text: UTF-8, lines ending in CR LF, a field
// quoted only when it holds a comma, a quote or a line break, a name that a
// spreadsheet would evaluate marked as text.
#include <QString>
#include <QtGlobal>

class Listing;
class QIODevice;

// A name or the title as the listing writes it: one leading "'" before a text that starts with
// "=", "+", "-", "@", a tab or a carriage return, so that spreadsheets show it as text instead of
// evaluating it, and before one that starts with "'", so that dropping one leading "'" gives every
// text back exactly.
QString withFormulaMark(const QString& text);

// Writes to an open device; 0, or the file error number of the failed write.
qint16 writeCsvListing(const Listing& listing, QIODevice& device);
