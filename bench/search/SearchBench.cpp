// The content search over N files of 64 KB, a few of them holding the text,
// against grep -l -F on the same files in the same run.
#include "app/workbench/FixedControls.h"
#include "app/workbench/Workbench.h"
#include "bench/support/BenchSupport.h"
#include "platform/LinuxPlatform.h"

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::int64_t kFileSize = 64 * 1024;
constexpr std::int64_t kHitEvery = 1000;
const QByteArray kNeedle = "vellicor-bench-needle";

// Answers the search box with the needle and shows nothing.
class AnsweringUi final : public WorkbenchUi {
public:
    void showMessage(const QString&) override {}
    QString askText(const QString&, const QString&) override {
        return QString::fromLatin1(kNeedle);
    }
    bool askYesNo(const QString&) override { return false; }
    void setBusy(bool) override {}
    void letEventsRun() override {}
    void resetPointer() override {}
};

QByteArray fileName(std::int64_t i) {
    char name[32];
    std::snprintf(name, sizeof name, "file_%07lld.txt", static_cast<long long>(i));
    return name;
}

// /tmp/vellicor-bench-search-<count>: printable noise, the needle in every
// kHitEvery-th file at a varying place; made once and reused.
QByteArray makeFiles(std::int64_t count) {
    const QByteArray path = "/tmp/vellicor-bench-search-" + QByteArray::number(count);
    const QByteArray done = path + ".complete"; // beside it, so it is not listed
    if (::access(done.constData(), F_OK) == 0)
        return path;
    ::mkdir(path.constData(), 0755);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter('a', 'z');
    QByteArray content(kFileSize, '\0');
    for (std::int64_t i = 0; i < count; ++i) {
        for (char& c : content)
            c = char(letter(random));
        if (i % kHitEvery == kHitEvery / 2) {
            const qsizetype at = qsizetype(random() % std::uint32_t(kFileSize - kNeedle.size()));
            std::copy(kNeedle.begin(), kNeedle.end(), content.begin() + at);
        }
        const QByteArray file = path + '/' + fileName(i);
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, content.constData(), size_t(content.size())) != kFileSize) {
            std::perror("write");
            std::exit(1);
        }
        ::close(fd);
    }
    ::close(::open(done.constData(), O_WRONLY | O_CREAT, 0644));
    return path;
}

// grep over the listed names, in the listing's order; returns the hit count.
int grepHits(const QStringList& names) {
    QProcess grep;
    grep.start(QStringLiteral("grep"),
               QStringList{QStringLiteral("-l"), QStringLiteral("-F"), QStringLiteral("-e"),
                           QString::fromLatin1(kNeedle), QStringLiteral("--")} +
                   names);
    grep.waitForFinished(-1);
    return int(grep.readAllStandardOutput().count('\n'));
}

// The fastest of some runs; the first warms the page cache.
template <typename Setup, typename F> double best(Setup&& setup, F&& work) {
    double fastest = 1e300;
    for (int i = 0; i < 4; ++i) {
        setup();
        fastest = std::min(fastest, bench::seconds(work));
    }
    return fastest;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::int64_t count = bench::countArgument(argc, argv, 20'000);
    const QByteArray path = makeFiles(count);
    bench::enterDirectory(path);
    FileListModel list;
    AnsweringUi ui;
    FixedControls controls;
    Workbench workbench(systemPlatform(), list, controls, ui);
    workbench.ListRefresh();
    QStringList names;
    for (std::int32_t p = 0; p <= workbench.LastIndex(); ++p)
        names << *list.SourceName(p);

    // The search narrows the listing: each run starts from the whole one.
    RowTexts rows;
    for (const QString& name : names)
        rows.append(QStringLiteral("c|m|") + name + QStringLiteral("||0"));
    const std::int32_t listed = workbench.LastIndex();
    const auto relist = [&] { list.AddArray(rows); };
    int baselineHits = 0;
    const double baseline = best([] {}, [&] { baselineHits = grepHits(names); });
    const double search =
        best(relist, [&] { workbench.Search(Workbench::SearchScope::FileContents); });
    const std::int32_t hits = workbench.LastIndex() + 1;

    std::printf("files: %d\n", listed + 1);
    std::printf("file_bytes: %lld\n", static_cast<long long>(kFileSize));
    std::printf("hits: %d\n", hits);
    std::printf("grep_hits: %d\n", baselineHits);
    bench::figure("baseline_grep_s", baseline);
    bench::figure("search_s", search);
    bench::figure("ratio_search", search / baseline);
    bench::figure("peak_rss_mb", bench::peakRssMb());
    return hits == baselineHits ? 0 : 1;
}
