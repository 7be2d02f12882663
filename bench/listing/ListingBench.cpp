// Lists a directory of N empty files into the list model and compares the
// time with the plain system-call loop that any listing must make, on one
// thread. With --cold each starts with the caches dropped.
#include "app/workbench/FixedControls.h"
#include "app/workbench/Workbench.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/SilentUi.h"
#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::int64_t count = bench::countArgument(argc, argv);
    const bool cold = bench::coldArgument(argc, argv);
    const QByteArray path = bench::directoryOfEmptyFiles("listing", count);
    bench::enterDirectory(path);

    std::int64_t seen = 0;
    bench::prepareCaches(cold, path);
    const double baseline = bench::seconds([&] { seen = bench::listingFloor(path); });

    FileListModel list;
    SilentUi ui;
    FixedControls controls;
    Workbench workbench(systemPlatform(), list, controls, ui);
    bench::prepareCaches(cold, path);
    const double listing = bench::seconds([&] { workbench.ListRefresh(); });

    std::printf("files: %lld\n", static_cast<long long>(seen));
    std::printf("caches: %s\n", cold ? "cold" : "warm");
    std::printf("listed: %d\n", workbench.LastIndex() + 1);
    std::printf("listing_threads: %u\n", listingThreads());
    bench::figure("baseline_readdir_statx_getxattr_s", baseline);
    bench::figure("listrefresh_s", listing);
    bench::figure("ratio_listing", listing / baseline);
    bench::figure("peak_rss_mb", bench::peakRssMb());
    return 0;
}
