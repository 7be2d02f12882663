// Generation, the renaming run and its undo over a directory of N files,
// each against the plain loop it cannot do without: one renameat2 per file.
#include "app/workbench/FixedControls.h"
#include "app/workbench/Workbench.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/SilentUi.h"
#include "platform/LinuxPlatform.h"

#include <QCoreApplication>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::size_t entriesIn(const QByteArray& path) {
    std::size_t count = 0;
    DIR* dir = ::opendir(path.constData());
    while (const dirent* entry = ::readdir(dir))
        count += entry->d_name[0] != '.';
    ::closedir(dir);
    return count;
}

// The same renames the run makes, in the same order, by plain system calls.
// Returns how many failed.
std::size_t plainRenameLoop(const TextColumn& from, const TextColumn& to) {
    std::size_t failures = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const QByteArray source = from.utf8(i).toByteArray();
        const QByteArray target = to.utf8(i).toByteArray();
        failures += ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(),
                                RENAME_NOREPLACE) != 0;
    }
    return failures;
}

ino_t inodeOf(const QByteArray& name) {
    struct stat info;
    return ::lstat(name.constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::int64_t count = bench::countArgument(argc, argv);
    const QByteArray path = bench::directoryOfEmptyFiles("rename", count);
    bench::enterDirectory(path);
    FileListModel list;
    SilentUi ui;
    FixedControls controls;
    Workbench workbench(systemPlatform(), list, controls, ui);
    const double listingWithGeneration = bench::seconds([&] { workbench.ListRefresh(); });
    // From 1,000,000 files on the listing leaves the numbering as it was; give
    // it the width that keeps a million new names distinct.
    controls.setZeros(QStringLiteral("0000000"));
    const double generation = bench::seconds([&] { workbench.generation().Generate(); });
    // Every new name is free: each is looked up in the directory.
    const double conflictCheck = bench::seconds([&] { workbench.CheckNewNames(); });
    const std::size_t marked = list.marks().count();
    const double listing = listingWithGeneration - generation - conflictCheck;

    // The pairs the run will rename, in display order (all names are ASCII).
    TextColumn sources, targets;
    sources.reset(std::size_t(workbench.LastIndex() + 1));
    targets.reset(std::size_t(workbench.LastIndex() + 1));
    for (std::int32_t p = 0; p <= workbench.LastIndex(); ++p) {
        sources.set(std::size_t(p), QStringView(*list.SourceName(p)));
        targets.set(std::size_t(p), QStringView(*list.DesName(p)));
    }
    std::size_t failures = 0;
    const double baselineRename =
        bench::seconds([&] { failures += plainRenameLoop(sources, targets); });
    const double baselineUndo =
        bench::seconds([&] { failures += plainRenameLoop(targets, sources); });

    // Only the first name is needed from here on: give the memory back.
    const QByteArray firstName = sources.utf8(0).toByteArray();
    sources = TextColumn();
    targets = TextColumn();

    const double renaming = bench::seconds([&] { workbench.RenameFiles(); });
    const bool renamedAway = ::access(firstName.constData(), F_OK) != 0;
    const double undo = bench::seconds([&] { workbench.RestoreNames(); });
    const bool restored =
        entriesIn(path) == std::size_t(count) && ::access(firstName.constData(), F_OK) == 0;

    // Every row takes the next row's name: one cycle through all the files,
    // which only a temporary name can open. The set of names stays the same,
    // so the directory is ready for the next run of the benchmark.
    workbench.ListRefresh();
    const std::int32_t rows = workbench.LastIndex() + 1;
    std::vector<ino_t> inodes(std::size_t(rows), 0); // of each row's file, to see where it went
    for (std::int32_t p = 0; p < rows; ++p)
        inodes[std::size_t(p)] = inodeOf(list.SourceName(p)->toUtf8());
    for (std::int32_t p = 0; p < rows; ++p)
        list.DesChange(p, *list.SourceName((p + 1) % rows));
    const double shift = bench::seconds([&] { workbench.RenameFiles(); });
    std::int32_t shifted = 0;
    for (std::int32_t p = 0; p < rows; ++p)
        shifted += inodeOf(list.DesName(p)->toUtf8()) == inodes[std::size_t(p)];

    std::printf("files: %zu\n", entriesIn(path));
    std::printf("listed: %d\n", workbench.LastIndex() + 1);
    std::printf("baseline_failures: %zu\n", failures);
    std::printf("renamed_then_restored: %s\n", renamedAway && restored ? "yes" : "no");
    std::printf("shift_renamed: %d of %d\n", shifted, rows);
    std::printf("conflicts_marked: %zu\n", marked);
    bench::figure("baseline_rename_loop_s", baselineRename);
    bench::figure("baseline_undo_loop_s", baselineUndo);
    bench::figure("listing_s", listing);
    bench::figure("generation_s", generation);
    bench::figure("conflict_check_s", conflictCheck);
    bench::figure("rename_run_s", renaming);
    bench::figure("undo_s", undo);
    bench::figure("shift_run_s", shift);
    bench::figure("ratio_generation", generation / listing);
    bench::figure("ratio_conflict_check", conflictCheck / generation);
    bench::figure("ratio_rename", renaming / baselineRename);
    bench::figure("ratio_undo", undo / baselineUndo);
    bench::figure("ratio_shift", shift / baselineRename);
    bench::figure("peak_rss_mb", bench::peakRssMb());
    return 0;
}
