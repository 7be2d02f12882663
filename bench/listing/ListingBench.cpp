// Lists a directory of N empty files into the list model and compares the
// time with the plain system-call loop that any listing must make.
#include "app/FixedControls.h"
#include "app/Workbench.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/SilentUi.h"
#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"

#include <QCoreApplication>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// readdir + statx + getxattr: the least a listing with attributes can do.
std::int64_t baselineLoop(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
    DIR* dir = ::fdopendir(fd);
    std::int64_t seen = 0;
    QByteArray full = path + '/';
    const qsizetype prefix = full.size();
    char blob[256];
    while (const dirent* entry = ::readdir(dir)) {
        struct statx info;
        if (::statx(fd, entry->d_name, 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
            continue;
        full.truncate(prefix);
        full.append(entry->d_name);
        (void)::getxattr(full.constData(), "user.DOSATTRIB", blob, sizeof blob);
        seen += S_ISREG(info.stx_mode);
    }
    ::closedir(dir);
    return seen;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::int64_t count = bench::countArgument(argc, argv);
    const QByteArray path = bench::directoryOfEmptyFiles("listing", count);
    bench::enterDirectory(path);
    baselineLoop(path); // warm the caches for both measurements

    std::int64_t seen = 0;
    const double baseline = bench::seconds([&] { seen = baselineLoop(path); });

    FileListModel list;
    SilentUi ui;
    FixedControls controls;
    Workbench workbench(systemPlatform(), list, controls, ui);
    const double listing = bench::seconds([&] { workbench.ListRefresh(); });

    std::printf("files: %lld\n", static_cast<long long>(seen));
    std::printf("listed: %d\n", workbench.LastIndex + 1);
    bench::figure("baseline_readdir_statx_getxattr_s", baseline);
    bench::figure("listrefresh_s", listing);
    bench::figure("ratio_listing", listing / baseline);
    bench::figure("peak_rss_mb", bench::peakRssMb());
    return 0;
}
