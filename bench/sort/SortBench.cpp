// Sorts N listed rows by name, size and modified date as a header click does,
// and compares the name sort with GNU sort -f on the same names in the same
// locale, run in the same process run.
#include "bench/support/BenchSupport.h"
#include "filelist/core/FileListModel.h"
#include "filelist/core/Sorting.h"
#include "filetimes/DateText.h"

#include <QCollator>
#include <QCoreApplication>
#include <QLocale>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <random>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kLocale = "en_US.UTF-8";

// Names as people and cameras make them: mixed case, digits, blanks, several
// extensions, so both sorts see the same realistic mix.
class NameMaker {
public:
    // Draws one of five patterns, then an extension, one of which is empty, so some names have
    // none. Words and short numbers repeat, so equal names can turn up in a long listing.
    QString next() {
        static constexpr std::array<const char*, 24> words = {
            "Holiday", "photo",  "Report", "final",  "Draft", "invoice", "Scan",    "notes",
            "Budget",  "summer", "beach",  "Family", "video", "clip",    "Backup",  "résumé",
            "Café",    "zebra",  "Alpha",  "omega",  "Track", "song",    "Meeting", "minutes"};
        static constexpr std::array<const char*, 12> extensions = {
            ".jpg", ".JPG", ".png",    ".txt", ".docx", ".mp3",
            ".pdf", ".MOV", ".tar.gz", ".NEF", ".xlsx", ""};
        auto word = [&] { return QString::fromUtf8(words[pick(words.size())]); };
        // Zero-padded to a fixed width: number(3) picks from 0 to 999, since 10 to the power of 3
        // is 1000, and a 7 comes out as 007.
        auto number = [&](int digits) {
            return QStringLiteral("%1").arg(qulonglong(pick(std::size_t(std::pow(10, digits)))),
                                            digits, 10, QLatin1Char('0'));
        };
        QString name;
        switch (pick(5)) {
        case 0:
            name = QStringLiteral("IMG_") + number(8) + QLatin1Char('_') + number(6);
            break;
        case 1:
            name = QStringLiteral("DSC") + number(5);
            break;
        case 2:
            name = word() + QLatin1Char(' ') + word() + QLatin1Char(' ') + number(3);
            break;
        case 3:
            name = number(2) + QStringLiteral(" - ") + word() + QLatin1Char(' ') + word() +
                   QStringLiteral(" (") + QString::number(pick(9) + 1) + QLatin1Char(')');
            break;
        default:
            name = word() + QLatin1Char('-') + word() + QLatin1Char('_') + number(4);
            break;
        }
        return name + QString::fromUtf8(extensions[pick(extensions.size())]);
    }
    std::size_t pick(std::size_t below) { return std::size_t(generator_() % below); }
    std::mt19937_64& generator() { return generator_; }

private:
    std::mt19937_64 generator_{20240601};
};

// Returns each row as created|modified|name||size and appends the same name, as UTF-8 with a
// newline, to names, so GNU sort gets the names the list gets, in the same starting order.
RowTexts makeRows(std::int64_t count, QByteArray& names) {
    NameMaker maker;
    DateTextFormat dates;
    const QLocale locale = QLocale::system();
    std::uniform_real_distribution<double> when(40000.0, 46000.0); // 2009 to 2025
    std::lognormal_distribution<double> bytes(9.0, 3.0);
    RowTexts rows;
    rows.reserve(std::size_t(count), std::size_t(count) * 90);
    for (std::int64_t i = 0; i < count; ++i) {
        const QString name = maker.next();
        const double created = std::floor(when(maker.generator()) * 86400.0) / 86400.0;
        // Adds 0 to about 857 days in steps of a seventh of a day, so no row is modified before it
        // was created: a draw of 40010.3 gives 10 / 7, about 1.43 days.
        const double modified = created + std::floor(when(maker.generator()) - 40000.0) / 7.0;
        // The size is written with the locale's digit grouping, as 8,103, and ascendingBy reads it
        // back through the same locale.
        const QString row = dates.general(created) + QLatin1Char('|') + dates.general(modified) +
                            QLatin1Char('|') + name + QStringLiteral("||") +
                            locale.toString(qlonglong(bytes(maker.generator())));
        rows.append(row);
        names += name.toUtf8();
        names += '\n';
    }
    return rows;
}

// GNU sort needs the locale compiled; where the system lacks it, build it
// once in a private folder and point the child at it.
std::string localePath() {
    // Only whether the locale loads matters, so the handle is freed at once. The empty result
    // tells gnuSortSeconds to leave LOCPATH unset.
    if (locale_t probe = ::newlocale(LC_ALL_MASK, kLocale, nullptr)) {
        ::freelocale(probe);
        return {};
    }
    const std::string path = "/tmp/vellicor-bench-locale";
    const std::string compiled = path + "/" + kLocale;
    struct stat info {};
    if (::stat((compiled + "/LC_COLLATE").c_str(), &info) != 0) {
        ::mkdir(path.c_str(), 0755);
        // A slash in the output name makes localedef write a folder at that path, not an entry in
        // the system's locale archive.
        const std::string command = "localedef -i en_US -f UTF-8 " + compiled;
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("cannot compile the locale for GNU sort");
    }
    // The parent folder, as LOCPATH names the place in which the locale's own folder is looked up.
    return path;
}

// Times the child from its start to its exit. Its environment is only the entries listed here;
// posix_spawnp still finds sort through this process's PATH.
double gnuSortSeconds(const char* namesFile, const std::string& locpath) {
    std::vector<std::string> env = {std::string("LC_ALL=") + kLocale};
    if (!locpath.empty())
        env.push_back("LOCPATH=" + locpath);
    // These pointers lead into the strings of env, so they are taken only after its last
    // push_back, which could move the strings.
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::array<const char*, 7> argv = {"sort",      "-f",      "--parallel=1", "-o",
                                       "/dev/null", namesFile, nullptr};
    // Stays 0 only when the child started, was waited for and exited with code 0; a failed start
    // or wait sets -1, and a non-zero exit or a signal leaves waitpid's own value.
    int status = 0;
    const double elapsed = bench::seconds([&] {
        pid_t child = 0;
        if (::posix_spawnp(&child, "sort", nullptr, nullptr, const_cast<char**>(argv.data()),
                           envp.data()) != 0 ||
            ::waitpid(child, &status, 0) != child)
            status = -1;
    });
    if (status != 0)
        throw std::runtime_error("GNU sort failed");
    return elapsed;
}

// Spot checks that the clicks sorted what they were meant to.
bool ascendingBy(const FileListModel& list, int column) {
    QCollator collator(QLocale::system());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A long list is sampled: 1,000,001 rows give a step of 100 and so 10,000 neighbouring pairs,
    // while fewer than 20,000 rows give a step of 1, which compares each pair.
    const std::int32_t step = std::max<std::int32_t>(1, list.rowCount() / 10000);
    for (std::int32_t p = 0; p + 1 < list.rowCount(); p += step) {
        const QString a = list.cellText(column, list.rowAt(p));
        const QString b = list.cellText(column, list.rowAt(p + 1));
        // The cells are text, so sizes and dates are turned back into numbers first; as text, 9
        // would come after 1,024. Dates may be out by 0.0001 of a day, about 8.6 seconds.
        const bool ordered =
            column == FileListModel::SizeColumn
                ? QLocale::system().toLongLong(a) <= QLocale::system().toLongLong(b)
            : column == FileListModel::Date2Column ? *dateTextValue(a) <= *dateTextValue(b) + 0.0001
                                                   : collator.compare(a, b) <= 0;
        if (!ordered)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("LC_ALL", kLocale, 1);
    // LC_ALL is set before Qt starts, so the system locale Qt reads for sizes and collation is the
    // one the child gets.
    QCoreApplication app(argc, argv);
    const std::int64_t count = bench::countArgument(argc, argv);

    QByteArray names;
    FileListModel list;
    list.AddArray(makeRows(count, names));
    for (const auto& [column, code] : {std::pair{1, 3}, {2, 3}, {3, 1}, {4, 1}, {5, 4}})
        list.ASearchTypes(column, code);

    const std::string namesFile =
        "/tmp/vellicor-bench-sort-names-" + std::to_string(::getpid()) + ".txt";
    if (FILE* out = std::fopen(namesFile.c_str(), "wb")) {
        std::fwrite(names.constData(), 1, std::size_t(names.size()), out);
        std::fclose(out);
    }
    names.clear();
    const std::string locpath = localePath();
    gnuSortSeconds(namesFile.c_str(), locpath); // warm the file cache
    const double baseline = gnuSortSeconds(namesFile.c_str(), locpath);
    std::remove(namesFile.c_str());

    const double byName =
        bench::seconds([&] { SortButtonClick(list, FileListModel::SourceColumn); });
    // Checked before the next click, which turns the same column's order round.
    const bool nameOk = ascendingBy(list, FileListModel::SourceColumn);
    const double reverse =
        bench::seconds([&] { SortButtonClick(list, FileListModel::SourceColumn); });
    // This click finds the rows in reversed name order, and the date click finds them in size
    // order, so neither starts from a freshly made list.
    const double bySize = bench::seconds([&] { SortButtonClick(list, FileListModel::SizeColumn); });
    const bool sizeOk = ascendingBy(list, FileListModel::SizeColumn);
    const double byDate =
        bench::seconds([&] { SortButtonClick(list, FileListModel::Date2Column); });
    const bool dateOk = ascendingBy(list, FileListModel::Date2Column);

    std::printf("rows: %d\n", list.rowCount());
    std::printf("locale: %s\n", kLocale);
    std::printf("sorted: %s\n", nameOk && sizeOk && dateOk ? "yes" : "NO");
    bench::figure("baseline_gnu_sort_s", baseline);
    bench::figure("sort_name_s", byName);
    bench::figure("sort_size_s", bySize);
    bench::figure("sort_date_s", byDate);
    bench::figure("reverse_s", reverse);
    bench::figure("ratio_sort_name", byName / baseline);
    bench::figure("ratio_sort_size", bySize / byName);
    bench::figure("ratio_sort_date", byDate / byName);
    bench::figure("ratio_reverse", reverse / byName);
    bench::figure("peak_rss_mb", bench::peakRssMb());
    return nameOk && sizeOk && dateOk ? 0 : 1;
}
