// The real main window on a directory of N files, timed where the user waits:
// from its construction until the first listing is drawn, and from a click on
// "Start Renaming" until the list shows the renamed files. Each against the
// system calls it cannot do without, and the renaming also against Debian's
// perl rename and mmv renaming the same files, all in the same run, each
// renamer in a directory of its own made the same way. The click's time is
// split into the run (until its last rename) and the relisting after it.
// With --cold the window's listing and its floor start with the caches
// dropped.
#include "app/window/Marquent.h"
#include "app/window/MemoryUse.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/Renamers.h"
#include "filelist/widgets/ListPlus.h"
#include "platform/LinuxPlatform.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <utility>

namespace {

constexpr char kOldPrefix[] = "file_";
constexpr char kNewPrefix[] = "New_Filename_";

// Each renamer starts in a directory of count files made anew, as the
// current directory.
QByteArray freshDirectory(std::int64_t count) {
    const QByteArray path = bench::freshDirectoryOfEmptyFiles("window", count);
    bench::enterDirectory(path);
    return path;
}

// The floor of a renaming run: the pairs the window renames in the order it
// renames them (the new prefix and a seven-digit number from 1, in list
// order).
double renameLoopSeconds(const QByteArray& path, std::size_t& failures) {
    const bench::NameList names = bench::namesInListOrder(path);
    bench::NameList targets;
    char target[64];
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::snprintf(target, sizeof target, "%s%07zu.txt", kNewPrefix, i + 1);
        targets.add(target);
    }
    return bench::renameLoopSeconds(names, targets, failures);
}

// Counts the list surface's paints; a listing counts as drawn once a paint
// has come after the rows were replaced.
class PaintWatch : public QObject {
public:
    PaintWatch(ListPlus& list) {
        list.surface()->installEventFilter(this);
        connect(&list.model(), &FileListModel::rowsReplaced, this, [this] { painted = false; });
    }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

template <typename Done> void runEventsUntil(Done&& done) {
    // Wakes the loop now and then, so a condition met without a new event
    // is still seen.
    QTimer wake;
    wake.start(5);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct WindowFigures {
    double listing = 0;
    double renaming = 0;
    double run = 0; // of renaming, until the last rename
    std::int32_t listed = 0;
    std::size_t renamed = 0;
    double peakRssMb = 0;
};

WindowFigures timeWindow(const QByteArray& path, std::int64_t count, bool cold) {
    WindowFigures figures;
    std::unique_ptr<Marquent> window;
    std::unique_ptr<PaintWatch> watch;
    const auto listed = [&](const char* prefix) {
        const FileListModel& list = window->list();
        return watch->painted && list.rowCount() == count &&
               list.SourceName(0).value_or(QString()).startsWith(QLatin1String(prefix));
    };
    // The run reads its clock at every 20th file, to pace its progress: the
    // last reading is at most 19 renames before its last.
    std::chrono::steady_clock::time_point lastProgress;
    WorkbenchOptions options;
    options.run.clock = [&] { return lastProgress = std::chrono::steady_clock::now(); };
    bench::prepareCaches(cold, path);
    figures.listing = bench::seconds([&] {
        window = std::make_unique<Marquent>(systemPlatform(), nullptr, std::move(options));
        watch = std::make_unique<PaintWatch>(
            *window->centralWidget()->findChild<ListPlus*>(QStringLiteral("ListPlus1")));
        window->show();
        runEventsUntil([&] { return listed(kOldPrefix); });
    });
    figures.listed = window->list().rowCount();
    const auto clicked = std::chrono::steady_clock::now();
    figures.renaming = bench::seconds([&] {
        QTest::mouseClick(
            window->centralWidget()->findChild<QPushButton*>(QStringLiteral("Command1")),
            Qt::LeftButton);
        runEventsUntil([&] { return listed(kNewPrefix); });
    });
    figures.run = std::chrono::duration<double>(lastProgress - clicked).count();
    // Before the bench reads the directory back for its own count.
    figures.peakRssMb = bench::peakRssMb();
    figures.renamed = bench::countStartingWith(path, kNewPrefix);
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    returnLargeBuffersToTheSystem(); // as the program does
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const std::int64_t count = bench::countArgument(argc, argv, 1'000'000);
    const bool cold = bench::coldArgument(argc, argv);

    const QByteArray path = freshDirectory(count);
    bench::prepareCaches(cold, path);
    const double listingFloor = bench::seconds([&] { bench::listingFloor(path); });
    const WindowFigures window = timeWindow(path, count, cold);

    freshDirectory(count);
    std::size_t floorFailures = 0;
    const double renameFloor = renameLoopSeconds(path, floorFailures);

    std::printf("files: %lld\n", static_cast<long long>(count));
    std::printf("caches: %s\n", cold ? "cold" : "warm");
    std::printf("listed: %d\n", window.listed);
    std::printf("window_renamed: %zu\n", window.renamed);
    std::printf("baseline_rename_failures: %zu\n", floorFailures);
    bench::figure("baseline_readdir_statx_getxattr_s", listingFloor);
    bench::figure("window_listing_s", window.listing);
    bench::figure("ratio_window_listing", window.listing / listingFloor);
    bench::figure("baseline_rename_loop_s", renameFloor);
    bench::figure("window_rename_s", window.renaming);
    bench::figure("ratio_window_rename", window.renaming / renameFloor);
    bench::figure("window_run_s", window.run);
    bench::figure("window_relist_s", window.renaming - window.run);
    std::fflush(stdout);

    bench::timePeer({"perl_rename", {"rename", "s/^file_/New_Filename_/"}, true}, "window", count,
                    kNewPrefix, window.renaming);
    bench::timePeer({"mmv", {"mmv", "file_*", "New_Filename_#1"}}, "window", count, kNewPrefix,
                    window.renaming);
    bench::figure("peak_rss_mb", window.peakRssMb);
    return 0;
}
