/*
 * Two pure functions without state: one picks the double-click action from name and program flag,
 * the other computes the preview rectangle.
 */
#include "app/workbench/FileActions.h"

#include "common/Rnd.h"

OpenAction openActionFor(const QString& name, bool isProgram) {
    const QString lower = name.toLower();
    // Tested before programs, so "setup.exe.jpg" previews even when isProgram is set.
    for (const char* picture : {".jpg", ".gif", ".bmp", ".wmf", ".emf", ".ico", ".rle"}) {
        if (lower.contains(QLatin1String(picture)))
            return OpenAction::Preview;
    }
    if (lower.contains(QStringLiteral(".exe")) || isProgram)
        return OpenAction::Nothing;
    return OpenAction::OpenWithShell;
}

QRect previewPlacement(QSize picture, QSize screen, QSize preview) {
    double w = picture.width();
    double h = picture.height();
    if ((w > screen.width() || h > screen.height()) && w > 0 && h > 0) {
        // A 2000x1000 picture on a 1024x768 screen with a 400x300 preview gets ratio 0.2: 400x200
        // at (0, 50).
        const double ratio = w > h ? preview.width() / w : preview.height() / h;
        w *= ratio;
        h *= ratio;
    }
    const int width = int(rnd(w));
    const int height = int(rnd(h));
    return {int(rnd((preview.width() - w) / 2)), int(rnd((preview.height() - h) / 2)), width,
            height};
}
