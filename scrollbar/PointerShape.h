#pragma once
// The pointer a control shows for its saved pointer number: 0 leaves the
// pointer to the parent, 1 to 22 pick Qt's shapes in their order (1 the arrow),
// kCustomPointer shows the control's own pointer image.
#include <QCursor>
#include <QImage>
#include <optional>

inline constexpr qint16 kCustomPointer = 99;

// nullopt: show the default pointer (unset the control's own).
std::optional<QCursor> pointerFor(qint16 number, const QImage& customImage);
