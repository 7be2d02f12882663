#pragma once
// Where the list's keys move the current line, and which first line keeps
// it in view: plain arithmetic on display positions.
#include <QtGlobal>
#include <optional>

namespace listkeys {

// Rows drawn whole below the header strip on a surface of that height
// (at least one, so a page key always moves).
int wholeRowsShown(int scaleHeight, int rowHeight);

// The position Up, Down, Page Up, Page Down, Home or End moves the current
// line to, or nullopt for any other key. Without a current line the first
// shown one becomes current (Home and End still go to the ends).
std::optional<qint32> movedPosition(int key, std::optional<qint32> current, qint32 firstShown,
                                    int pageRows, qint32 itemTotal);

// The first shown position that keeps position in view, moving the view as
// little as possible, within 0..valueMax.
qint32 firstShownFor(qint32 position, qint32 firstShown, int pageRows, qint32 valueMax);

} // namespace listkeys
