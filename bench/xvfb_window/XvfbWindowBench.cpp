// The real program in a directory of N empty files, started and driven as a
// user would: on an X server of the benchmark's own (Xvfb), a pattern typed
// and buttons clicked with xdotool, and timed from outside by what the
// screen shows. Against the system calls it cannot do without, and the
// renaming also against Debian's perl rename and mmv renaming the same
// files, each renamer in a directory of its own, all in the same run.
//
// A picture of the list's rows counts as shown once it has settled: the
// same pixels for two seconds while the program used almost no processor
// time, and a picture not seen before the change it waits for (the window's
// first listing, the new names of a generation, the last file renamed).
// Its time is that of the first screen sample that held it.
#include "bench/support/BenchSupport.h"
#include "bench/support/Renamers.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <unordered_set>

#ifndef VELLICOR_PROGRAM
#error "VELLICOR_PROGRAM names the program's binary"
#endif

namespace {

constexpr char kLabel[] = "xvfb";
constexpr char kNewPrefix[] = "Moved_";
constexpr char kPattern[] = "Moved_#";

// The window places itself here at its starting size, and nothing moves it:
// the server has no window manager. The controls, from the window's
// top-left corner: the list's rows (below its header, left of its scroll
// bar), the pattern box, Generate and Start Renaming.
const QRect kWindow(15, 57, 898, 501);
const QRect kListRows(9, 90, 856, 265);
const QPoint kPatternBox(210, 396);
const QPoint kGenerate(629, 393);
const QPoint kStartRenaming(842, 477);

constexpr double kSettleSeconds = 2.0;
constexpr double kIdleShare = 0.05; // of one processor, over the settling time

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

QString displayArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument.starts_with("--display="))
            return QString::fromUtf8(argument.substr(10));
    }
    return QStringLiteral(":471");
}

QString socketOf(const QString& display) {
    return QStringLiteral("/tmp/.X11-unix/X") + display.mid(1);
}

bool accepts(const QString& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.constData());
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

bool xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

QStringList at(QPoint windowPoint) {
    const QPoint point = kWindow.topLeft() + windowPoint;
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())};
}

// Processor time of the process and all its threads, in seconds.
double processorSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command, which may hold blanks, in parentheses.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) /
           double(::sysconf(_SC_CLK_TCK));
}

double peakMemoryMb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

// The list's rows as the screen shows them, hashed.
std::size_t rowsPicture() {
    const QRect rows = kListRows.translated(kWindow.topLeft());
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, rows.x(), rows.y(), rows.width(), rows.height())
                             .toImage();
    return qHashBits(image.constBits(), std::size_t(image.sizeInBytes()));
}

// Samples the rows from start on until they settle on a picture not in
// seen, once waited() holds; every picture until then joins seen. Returns
// the seconds from start until that picture was first sampled, or none
// after timeout seconds; waitedAt gets the seconds until waited() held.
class RowsWatch {
public:
    explicit RowsWatch(qint64 pid) : pid_(pid) {}

    template <typename Waited>
    std::optional<double> settle(Clock::time_point start, std::unordered_set<std::size_t>& seen,
                                 Waited&& waited, double timeout, double* waitedAt = nullptr) {
        bool done = false;
        std::size_t last = 0;
        double heldSince = -1;
        double stretchStart = since(start);
        double stretchProcessor = processorSeconds(pid_);
        while (since(start) < timeout) {
            if (!done && waited()) {
                done = true;
                if (waitedAt)
                    *waitedAt = since(start);
            }
            const std::size_t picture = rowsPicture();
            const double now = since(start);
            ++samples_;
            if (picture != last || heldSince < 0)
                heldSince = now;
            last = picture;
            if (!done)
                seen.insert(picture);
            if (now - stretchStart >= kSettleSeconds) {
                const double used = processorSeconds(pid_) - stretchProcessor;
                if (done && heldSince <= stretchStart &&
                    used <= kIdleShare * (now - stretchStart) && !seen.contains(picture)) {
                    seen.insert(picture);
                    return heldSince;
                }
                stretchStart = now;
                stretchProcessor = processorSeconds(pid_);
            }
            QThread::msleep(2);
        }
        return std::nullopt;
    }

    std::size_t samples() const { return samples_; }

private:
    qint64 pid_;
    std::size_t samples_ = 0;
};

void fail(const char* what) {
    std::printf("failed: %s\n", what);
    std::fflush(stdout);
}

struct ProgramFigures {
    double listing = 0;
    double generation = 0;
    double renaming = 0;
    double run = 0; // of renaming, until the last file's old name was gone
    std::size_t renamed = 0;
    double peakRssMb = 0;
    double sampleMs = 0;
};

// The program from its start until the renamed files are shown, on display.
std::optional<ProgramFigures> timeProgram(const QByteArray& path, const QString& display,
                                          const QByteArray& lastOldName) {
    QTemporaryDir home; // its settings and journals, kept from the user's own
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_RUNTIME_DIR"})
        environment.insert(QLatin1String(name), home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);

    ProgramFigures figures;
    std::unordered_set<std::size_t> seen;
    seen.insert(rowsPicture()); // the screen before the window
    const Clock::time_point started = Clock::now();
    program.start(QStringLiteral(VELLICOR_PROGRAM), {QFile::decodeName(path)});
    if (!program.waitForStarted()) {
        fail("the program did not start");
        return std::nullopt;
    }
    RowsWatch rows(program.processId());
    const auto always = [] { return true; };
    const std::optional<double> listed = rows.settle(started, seen, always, 600);
    if (!listed) {
        fail("the window's first listing did not settle");
        return std::nullopt;
    }
    figures.listing = *listed;

    QProcess geometry;
    geometry.start(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), QStringLiteral("^Vellicor"),
                    QStringLiteral("getwindowgeometry"), QStringLiteral("--shell")});
    geometry.waitForFinished();
    const QString place = QString::fromUtf8(geometry.readAllStandardOutput());
    const QString expected = QStringLiteral("X=%1\nY=%2\nWIDTH=%3\nHEIGHT=%4\n")
                                 .arg(kWindow.x())
                                 .arg(kWindow.y())
                                 .arg(kWindow.width())
                                 .arg(kWindow.height());
    if (!place.contains(expected)) {
        std::printf("window_geometry: %s\n", qPrintable(place.simplified()));
        fail("the window is not where it places itself");
        return std::nullopt;
    }

    // The pattern typed over the box's text, as keys to the focused box.
    xdotool(at(kPatternBox) << QStringLiteral("click") << QStringLiteral("1"));
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    xdotool({QStringLiteral("type"), QLatin1String(kPattern)});
    xdotool(at(kGenerate));
    const Clock::time_point generating = Clock::now();
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    const std::optional<double> generated = rows.settle(generating, seen, always, 600);
    if (!generated) {
        fail("the new names did not show");
        return std::nullopt;
    }
    figures.generation = *generated;

    xdotool(at(kStartRenaming));
    double lastRenamed = 0;
    const Clock::time_point clicked = Clock::now();
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    const std::optional<double> renamed = rows.settle(
        clicked, seen, [&] { return ::access(lastOldName.constData(), F_OK) != 0; }, 1800,
        &lastRenamed);
    if (!renamed) {
        fail("the renamed files did not show");
        return std::nullopt;
    }
    figures.renaming = *renamed;
    figures.run = lastRenamed;
    figures.peakRssMb = peakMemoryMb(program.processId());
    figures.sampleMs = 1000.0 * since(started) / double(rows.samples());
    figures.renamed = bench::countStartingWith(path, kNewPrefix);
    program.terminate();
    program.waitForFinished();
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    const std::int64_t count = bench::countArgument(argc, argv, 1'000'000);
    const QString display = displayArgument(argc, argv);
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (!bench::onPath(tool)) {
            std::printf("%s: not installed; this benchmark needs Xvfb and xdotool (Debian "
                        "packages xvfb and xdotool)\n",
                        tool);
            return 1;
        }
    }
    if (QFile::exists(socketOf(display)) ||
        QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display.mid(1)))) {
        std::printf("display %s is taken: choose another with --display=:N\n", qPrintable(display));
        return 1;
    }

    const QByteArray path = bench::freshDirectoryOfEmptyFiles(kLabel, count);
    bench::enterDirectory(path);
    const bench::NameList oldNames = bench::namesInListOrder(path);
    bench::prepareCaches(false, path);
    const double listingFloor = bench::seconds([&] { bench::listingFloor(path); });

    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral("Xvfb"), {display, QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("1280x800x24"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    const Clock::time_point serverStart = Clock::now();
    while (!accepts(socketOf(display)) && since(serverStart) < 10)
        QThread::msleep(20);
    if (!accepts(socketOf(display))) {
        fail("Xvfb did not start");
        return 1;
    }
    qputenv("DISPLAY", display.toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QTemporaryDir runtime; // Qt's own, where the session has none
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);

    const std::optional<ProgramFigures> window =
        timeProgram(path, display, QByteArray(oldNames[oldNames.size() - 1]));
    server.terminate();
    server.waitForFinished();
    if (!window)
        return 1;

    // The window's pairs, in the order it renamed them, for the floor.
    const bench::NameList newNames = bench::namesInListOrder(path);
    bench::enterDirectory(bench::freshDirectoryOfEmptyFiles(kLabel, count));
    std::size_t floorFailures = 0;
    const double renameFloor = bench::renameLoopSeconds(oldNames, newNames, floorFailures);

    std::printf("files: %lld\n", static_cast<long long>(count));
    std::printf("display: %s\n", qPrintable(display));
    std::printf("window_renamed: %zu\n", window->renamed);
    std::printf("baseline_rename_failures: %zu\n", floorFailures);
    bench::figure("screen_sample_ms", window->sampleMs);
    bench::figure("baseline_readdir_statx_getxattr_s", listingFloor);
    bench::figure("xvfb_listing_s", window->listing);
    bench::figure("ratio_xvfb_listing", window->listing / listingFloor);
    bench::figure("xvfb_generation_s", window->generation);
    bench::figure("baseline_rename_loop_s", renameFloor);
    bench::figure("xvfb_rename_s", window->renaming);
    bench::figure("ratio_xvfb_rename", window->renaming / renameFloor);
    bench::figure("xvfb_run_s", window->run);
    bench::figure("xvfb_relist_s", window->renaming - window->run);
    std::fflush(stdout);

    bench::timePeer({"perl_rename", {"rename", "s/^file_/Moved_/"}, true}, kLabel, count,
                    kNewPrefix, window->renaming);
    bench::timePeer({"mmv", {"mmv", "file_*", "Moved_#1"}}, kLabel, count, kNewPrefix,
                    window->renaming);
    bench::figure("peak_rss_mb", window->peakRssMb);
    bench::enterDirectory("/");
    bench::removeDirectoryOfEmptyFiles(kLabel, count);
    return 0;
}
