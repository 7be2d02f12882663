#include "export/widgets/PrintSource.h"

#include "common/MessageUi.h"
#include "common/Rnd.h"
#include "export/core/Listing.h"
#include "export/widgets/CupsQueue.h"
#include "export/widgets/PrintQueue.h"
#include "platform/Platform.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <initializer_list>
#include <utility>

namespace {
constexpr double kTwipsPerInch = 1440;

// Writes lines from the top of the printable area and starts a new page
// where the next line would not fit.
class TextCursor {
public:
    using Cells = std::initializer_list<std::pair<int, QString>>; // x and text

    TextCursor(QPainter& painter, QPrinter& printer) : painter_(painter), printer_(printer) {}

    void setBold(bool bold) {
        QFont font = painter_.font();
        font.setBold(bold);
        painter_.setFont(font);
    }
    // False when the printer refused a new page.
    bool line(Cells cells) {
        const int height = painter_.fontMetrics().lineSpacing();
        if (y_ > 0 && y_ + height > printer_.height()) {
            if (!printer_.newPage())
                return false;
            y_ = 0;
        }
        for (const auto& [x, text] : cells)
            painter_.drawText(QPoint(x, y_ + painter_.fontMetrics().ascent()), text);
        y_ += height;
        return true;
    }

private:
    QPainter& painter_;
    QPrinter& printer_;
    int y_ = 0;
};

// A printed number has a blank for its sign before it and a blank after it.
QString printedNumber(const QString& digits) {
    return QLatin1Char(' ') + digits + QLatin1Char(' ');
}
} // namespace

bool printListing(const Listing& listing, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double width = printer.width();
    const int x0 = 0;
    const int x1 = int(rnd(0.07 * width));
    const int x2 = x1 + int(rnd(0.2 * width));
    const int x3 = x2 + int(rnd(1400 * printer.resolution() / kTwipsPerInch));

    // Names print character by character: no ligature changes what a reader copies out.
    QFont font = painter.font();
    font.setStyleStrategy(QFont::PreferNoShaping);
    painter.setFont(font);
    TextCursor cursor(painter, printer);
    cursor.setBold(true);
    bool ok = cursor.line({{x0, listing.shownTitle()}}) && cursor.line({}) &&
              cursor.line({{x0, QStringLiteral("No.")},
                           {x1, QStringLiteral("Date/Time")},
                           {x2, QStringLiteral("Byte Size")},
                           {x3, QStringLiteral("Filename")}}) &&
              cursor.line({});
    cursor.setBold(false);
    for (std::size_t position = 0; ok && position < listing.size(); ++position) {
        const ListingRow row = listing.shownRow(position);
        ok = cursor.line({{x0, printedNumber(row.number)},
                          {x1, row.date},
                          {x2, printedNumber(QString::number(row.size))},
                          {x3, row.name}});
    }
    return painter.end() && ok;
}

namespace {
// Lays the listing out on the queue's page and hands it over.
bool printedThrough(const FileListModel& list, const Platform& platform, const DirHandle& directory,
                    PrintQueue& queue) {
    const std::optional<QPageLayout> page = queue.pageLayout();
    if (!page)
        return false;
    const auto read = readListing(list, platform, directory, UnreadableLength::Listed);
    const Listing* listing = std::get_if<Listing>(&read);
    // The document waits in a folder only the user may read until the queue
    // has taken it.
    const QTemporaryDir folder;
    if (!listing || !folder.isValid())
        return false;
    const QString document = folder.filePath(QStringLiteral("listing.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(document);
    printer.setPageLayout(*page);
    return printListing(*listing, printer) && queue.submit(document, listing->shownTitle());
}
} // namespace

void PrintSource(const FileListModel& list, const Platform& platform, const DirHandle& directory,
                 MessageUi& ui, PrintQueue& queue) {
    if (!printedThrough(list, platform, directory, queue))
        ui.showMessage(kPrinterErrorMessage);
}

void PrintSource(const FileListModel& list, const Platform& platform, const DirHandle& directory,
                 MessageUi& ui) {
    CupsQueue queue;
    PrintSource(list, platform, directory, ui, queue);
}
