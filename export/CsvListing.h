#pragma once
// The listing as comma-separated text: UTF-8, lines ending in CR LF, a field
// quoted only when it holds a comma, a quote or a line break.
#include <QtGlobal>

class Listing;
class QIODevice;

// Writes to an open device; 0, or the file error number of the failed write.
qint16 writeCsvListing(const Listing& listing, QIODevice& device);
