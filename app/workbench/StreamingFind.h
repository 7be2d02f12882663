#pragma once
// Looks for a byte string in data that arrives in pieces, keeping only the
// last needle-length-minus-one bytes between pieces, so a match that spans
// a piece border is found without holding the whole data.
#include <QByteArray>
#include <QByteArrayView>

class StreamingFind {
public:
    explicit StreamingFind(QByteArray needle);

    // Takes the next piece; true once the needle has been seen.
    bool feed(QByteArrayView piece);
    bool found() const { return found_; }

private:
    QByteArray needle_;
    QByteArray tail_;   // the end of what came before, shorter than the needle
    QByteArray border_; // reused for the bytes around a border
    bool found_;
};
