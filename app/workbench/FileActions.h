#pragma once
// The rules behind a double click on a listed file, and the preview's scale.
#include <QRect>
#include <QSize>
#include <QString>

enum class OpenAction { Preview, Nothing, OpenWithShell };

// Pictures by a substring of the lower-cased name; programs are never started.
OpenAction openActionFor(const QString& name, bool isProgram);

// Where a picture of natural size goes on the preview: centred, at its own
// size when it fits the screen, else scaled by the wider side to the preview.
QRect previewPlacement(QSize picture, QSize screen, QSize preview);
