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
#include "filelist/widgets/ListPlus.h"
#include "platform/LinuxPlatform.h"
#include "platform/NameOrder.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

constexpr char kOldPrefix[] = "file_";
constexpr char kNewPrefix[] = "New_Filename_";

// A directory's names in one buffer, so reading a million of them leaves no
// small blocks behind in the heap to count in the window's memory.
struct NameList {
    std::string bytes;                 // each name NUL-terminated
    std::vector<std::uint32_t> starts; // where each name starts
    std::size_t size() const { return starts.size(); }
    const char* operator[](std::size_t i) const { return bytes.data() + starts[i]; }
};

NameList namesIn(const QByteArray& path) {
    NameList names;
    DIR* dir = ::opendir(path.constData());
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        names.starts.push_back(std::uint32_t(names.bytes.size()));
        names.bytes.append(entry->d_name).append(1, '\0');
    }
    ::closedir(dir);
    return names;
}

// In the order the window lists and renames them.
NameList namesInListOrder(const QByteArray& path) {
    NameList names = namesIn(path);
    std::sort(names.starts.begin(), names.starts.end(), [&](std::uint32_t a, std::uint32_t b) {
        return comesFirstInNameOrder(QByteArrayView(names.bytes.data() + a),
                                     QByteArrayView(names.bytes.data() + b));
    });
    return names;
}

std::size_t countStartingWith(const QByteArray& path, const char* prefix) {
    const NameList names = namesIn(path);
    std::size_t count = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        count += std::string_view(names[i]).starts_with(prefix);
    return count;
}

// Each renamer starts in a directory of count files made anew, as the
// current directory.
QByteArray freshDirectory(std::int64_t count) {
    const QByteArray path = bench::freshDirectoryOfEmptyFiles("window", count);
    bench::enterDirectory(path);
    return path;
}

// The floor of a renaming run: one renameat2 per file, the pairs the window
// renames in the order it renames them (the new prefix and a seven-digit
// number from 1, in list order), with the names read beforehand. Failed
// renames count into failures.
double renameLoopSeconds(const QByteArray& path, std::size_t& failures) {
    const NameList names = namesInListOrder(path);
    NameList targets;
    char target[64];
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::snprintf(target, sizeof target, "%s%07zu.txt", kNewPrefix, i + 1);
        targets.starts.push_back(std::uint32_t(targets.bytes.size()));
        targets.bytes.append(target).append(1, '\0');
    }
    return bench::seconds([&] {
        for (std::size_t i = 0; i < names.size(); ++i)
            failures +=
                ::renameat2(AT_FDCWD, names[i], AT_FDCWD, targets[i], RENAME_NOREPLACE) != 0;
    });
}

bool onPath(const char* program) {
    const QByteArray path = qgetenv("PATH");
    for (const QByteArray& dir : path.split(':')) {
        if (::access((dir + '/' + program).constData(), X_OK) == 0)
            return true;
    }
    return false;
}

// Runs argv in the current directory, feeding it input on its standard
// input; the time includes writing that input. Negative when it failed.
double peerSeconds(std::vector<const char*> argv, const std::string& input) {
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    pid_t child = 0;
    int status = 0;
    const double elapsed = bench::seconds([&] {
        if (::posix_spawnp(&child, argv[0], &actions, nullptr, const_cast<char**>(argv.data()),
                           environ) != 0) {
            child = 0;
            return;
        }
        ::close(pipeEnds[0]);
        for (std::size_t done = 0; done < input.size();) {
            const ssize_t written = ::write(pipeEnds[1], input.data() + done, input.size() - done);
            if (written < 0 && errno != EINTR)
                break;
            done += written > 0 ? std::size_t(written) : 0;
        }
        ::close(pipeEnds[1]);
        ::waitpid(child, &status, 0);
    });
    posix_spawn_file_actions_destroy(&actions);
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return -1;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1;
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
    figures.renamed = countStartingWith(path, kNewPrefix);
    figures.peakRssMb = bench::peakRssMb();
    return figures;
}

std::string namesAsLines(const QByteArray& path) {
    const NameList names = namesInListOrder(path);
    std::string lines;
    for (std::size_t i = 0; i < names.size(); ++i)
        lines.append(names[i]).append(1, '\n');
    return lines;
}

// Times one peer renaming every file of a directory of its own to the new
// prefix, and checks it did.
void timePeer(const char* label, const char* program, std::vector<const char*> argv,
              bool namesOnInput, std::int64_t count, double windowSeconds) {
    if (!onPath(program)) {
        std::printf("%s: not installed\n", program);
        return;
    }
    const QByteArray path = freshDirectory(count);
    const std::string input = namesOnInput ? namesAsLines(path) : std::string();
    const double elapsed = peerSeconds(std::move(argv), input);
    const std::size_t renamed = countStartingWith(path, kNewPrefix);
    if (elapsed < 0 || renamed != std::size_t(count)) {
        std::printf("%s_failed: renamed %zu of %lld\n", label, renamed,
                    static_cast<long long>(count));
        return;
    }
    bench::figure((std::string(label) + "_s").c_str(), elapsed);
    bench::figure((std::string("ratio_vs_") + label).c_str(), windowSeconds / elapsed);
    std::fflush(stdout);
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

    timePeer("perl_rename", "rename", {"rename", "s/^file_/New_Filename_/"}, true, count,
             window.renaming);
    timePeer("mmv", "mmv", {"mmv", "file_*", "New_Filename_#1"}, false, count, window.renaming);
    bench::figure("peak_rss_mb", window.peakRssMb);
    return 0;
}
