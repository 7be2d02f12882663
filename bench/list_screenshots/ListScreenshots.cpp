// Writes PNG pictures of the list with a few hundred rows, as the main
// window shows it (plain, scrolled, with a current row, with a dragged
// border, scrolled sideways), so the look can be checked by eye.
#include "filelist/widgets/ListPlus.h"
#include "filelist/widgets/ListPlus1Definition.h"
#include "scrollbar/RealvScroll.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <cstdio>

namespace {

RowTexts sampleRows(int count) {
    RowTexts rows;
    for (int i = 0; i < count; ++i) {
        const QString date = QStringLiteral("3/%1/2024 %2:%3:07 PM")
                                 .arg(1 + i % 28)
                                 .arg(1 + i % 12)
                                 .arg(i % 60, 2, 10, QLatin1Char('0'));
        // One row in seven, from i = 3 on, gets a long name, so the pictures show both short and
        // long texts in that column.
        const QString name = i % 7 == 3
                                 ? QStringLiteral("holiday picture from the beach %1.jpeg").arg(i)
                                 : QStringLiteral("IMG_%1.jpg").arg(4000 + i);
        rows.append(date + QLatin1Char('|') + date + QLatin1Char('|') + name + QLatin1Char('|') +
                    QStringLiteral("New_Filename_%1.jpg").arg(i + 1, 3, 10, QLatin1Char('0')) +
                    QLatin1Char('|') + QLocale().toString(qlonglong(1000 + i * 3917)));
    }
    return rows;
}

// Delivers the event synchronously, so the target has handled it on return. A move carries no
// button of its own; held tells which are down after the event, hence none for a release.
void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, target->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
    QCoreApplication::sendEvent(target, &event);
}

bool save(QWidget& widget, const QDir& dir, const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    const bool ok = widget.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which reads it when constructed; a platform set by the
    // caller wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The directory must already exist: nothing here creates it, and saving into a missing one
    // fails.
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp"));

    ListPlus list;
    list.readProperties(listPlus1Properties());
    const char* captions[] = {
        "No.", "Creation Dates", "Modified Dates", "Current Filenames", "New Filenames", "Size"};
    for (int k = 0; k < 6; ++k)
        list.NameButton(k, QString::fromLatin1(captions[k]));
    list.setCSelect(5);
    list.resize(784, 309); // as the main window first places it
    list.show();
    list.model().AddArray(sampleRows(300));

    // All pictures show one list that is never reset, so each step builds on the scrolling,
    // selection and widths left before it.
    bool ok = save(list, dir, "list-plain.png");
    list.sBar()->setValue(150);
    // save stands before ok, so an earlier failure doesn't skip this picture.
    ok = save(list, dir, "list-scrolled.png") && ok;

    QWidget* surface = list.surface();
    const int rowHeight = list.RowHeight();
    mouse(surface, QEvent::MouseButtonPress, {300, 17 + 3 * rowHeight + 5}, Qt::LeftButton);
    mouse(surface, QEvent::MouseButtonRelease, {300, 17 + 3 * rowHeight + 5}, Qt::NoButton);
    list.model().setSelected(std::size_t(list.model().rowAt(155)), true);
    list.REFscreen();
    ok = save(list, dir, "list-current-row.png") && ok;

    // Border 3 (start of the new-name column) dragged 80 pixels left.
    const int border = listlayout::separatorX(list.columns(), 4, 0);
    mouse(surface, QEvent::MouseMove, {border, 100}, Qt::NoButton);
    mouse(surface, QEvent::MouseButtonPress, {border, 100}, Qt::LeftButton);
    mouse(surface, QEvent::MouseMove, {border - 80, 100}, Qt::LeftButton);
    // Taken before the release, to catch the drag while the button is still held.
    ok = save(list, dir, "list-dragged-border.png") && ok;
    mouse(surface, QEvent::MouseButtonRelease, {border - 80, 100}, Qt::NoButton);

    list.setNoScroll(1);
    list.HScroll1()->setValue(400);
    ok = save(list, dir, "list-scrolled-sideways.png") && ok;
    return ok ? 0 : 1;
}
