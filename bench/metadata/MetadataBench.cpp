// Pattern tokens over N small photos with distinct dates taken and N small
// songs with tags, all written here with Exiv2 and TagLib: generation with
// a token against the plain listing of the same folder, and the whole
// rename by date taken against exiftool renaming a copy of that folder.
#include "app/workbench/FixedControls.h"
#include "app/workbench/Workbench.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/SilentUi.h"
#include "bench/support/TaggedSamples.h"
#include "platform/LinuxPlatform.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// A fresh folder holding count files, file i made by content(i).
QByteArray folderOf(const QByteArray& path, std::int64_t count,
                    const std::function<QByteArray(std::int64_t)>& name,
                    const std::function<QByteArray(std::int64_t)>& content) {
    QDir(QString::fromUtf8(path)).removeRecursively();
    QDir().mkpath(QString::fromUtf8(path));
    for (std::int64_t i = 0; i < count; ++i) {
        QFile file(QString::fromUtf8(path + '/' + name(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write(content(i)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
    }
    ::sync();
    return path;
}

// Photo i was taken at noon, i days after 1 January 1990.
QByteArray photo(std::int64_t i) {
    const QDate day = QDate(1990, 1, 1).addDays(i);
    return taggedJpeg({day.toString(QStringLiteral("yyyy:MM:dd")) + QStringLiteral(" 12:00:00"),
                       QStringLiteral("Canon"), QStringLiteral("Canon EOS 5D"), 16, 8});
}

QByteArray song(std::int64_t i) {
    return taggedMp3({QStringLiteral("Artist %1").arg(i % 50), QStringLiteral("Album"),
                      QStringLiteral("Song %1").arg(i), unsigned(i % 99 + 1), 1999});
}

QByteArray photoName(std::int64_t i) {
    return "photo" + QByteArray::number(i) + ".jpg";
}

QByteArray songName(std::int64_t i) {
    return "song" + QByteArray::number(i) + ".mp3";
}

// Files of path whose names begin with a date, as both renamers give them.
std::int64_t renamedIn(const QByteArray& path) {
    static const QRegularExpression dated(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_photo\\d+\\.jpg$"));
    std::int64_t renamed = 0;
    for (const QString& name : QDir(QString::fromUtf8(path)).entryList(QDir::Files))
        renamed += dated.match(name).hasMatch();
    return renamed;
}

struct Bench {
    FileListModel list;
    SilentUi ui;
    FixedControls controls;
    Workbench workbench{systemPlatform(), list, controls, ui};

    struct Times {
        double listing;    // with a pattern without tokens
        double reading;    // the listing with pattern, which reads the values
        double generation; // with pattern, the values read
    };

    Times listingAndGeneration(const QByteArray& path, const QString& pattern) {
        bench::enterDirectory(path);
        controls.setPattern(QStringLiteral("New_Filename_#"));
        const double listing = bench::seconds([&] { workbench.ListRefresh(); });
        controls.setPattern(pattern);
        const double reading = bench::seconds([&] { workbench.ListRefresh(); });
        const double generation = bench::seconds([&] { workbench.Generate(); });
        return {listing, reading, generation};
    }
};

} // namespace

int main(int argc, char** argv) {
    // Pictures are drawn with QImage, whose formats are plug-ins.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::int64_t count = bench::countArgument(argc, argv, 10'000);
    const QByteArray root = "/tmp/vellicor-bench-metadata-" + QByteArray::number(count);
    const QByteArray photos = folderOf(root + "/photos", count, photoName, photo);
    const QByteArray songs = folderOf(root + "/songs", count, songName, song);

    Bench run;
    const Bench::Times photoTimes =
        run.listingAndGeneration(photos, QStringLiteral("<Taken yyyy-MM-dd>_#"));
    const QString firstPhoto = *run.list.DesName(0);
    const Bench::Times songTimes =
        run.listingAndGeneration(songs, QStringLiteral("<Artist> - <Track> <Title>"));
    const QString firstSong = *run.list.DesName(0);

    // The whole rename by date taken: listing (with its reading of the
    // dates), generation, the run and the listing after it.
    const QByteArray ours = folderOf(root + "/ours", count, photoName, photo);
    bench::enterDirectory(ours);
    run.controls.setPattern(QStringLiteral("<Taken yyyy-MM-dd>_<Name>"));
    const double renaming = bench::seconds([&] {
        run.workbench.ListRefresh();
        run.workbench.StartRenaming();
    });
    const QByteArray theirs = folderOf(root + "/exiftool", count, photoName, photo);
    bench::enterDirectory(root);
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    double exiftoolRenaming = 0;
    if (!exiftool.isEmpty()) {
        exiftoolRenaming = bench::seconds([&] {
            QProcess::execute(exiftool,
                              {QStringLiteral("-q"), QStringLiteral("-FileName<DateTimeOriginal"),
                               QStringLiteral("-d"), QStringLiteral("%Y-%m-%d_%%f.%%e"),
                               QString::fromUtf8(theirs)});
        });
    }

    std::printf("files: %lld photos, %lld songs\n", qlonglong(count), qlonglong(count));
    std::printf("first_photo_name: %s\n", qPrintable(firstPhoto));
    std::printf("first_song_name: %s\n", qPrintable(firstSong));
    std::printf("renamed_by_us: %lld of %lld\n", qlonglong(renamedIn(ours)), qlonglong(count));
    bench::figure("listing_photos_s", photoTimes.listing);
    bench::figure("listing_reading_taken_s", photoTimes.reading);
    bench::figure("generation_taken_s", photoTimes.generation);
    bench::figure("listing_songs_s", songTimes.listing);
    bench::figure("listing_reading_songs_s", songTimes.reading);
    bench::figure("generation_songs_s", songTimes.generation);
    bench::figure("ratio_metadata_generation", std::max(photoTimes.generation / photoTimes.listing,
                                                        songTimes.generation / songTimes.listing));
    bench::figure("rename_by_date_taken_s", renaming);
    if (exiftool.isEmpty()) {
        std::printf("exiftool: not installed (Debian's libimage-exiftool-perl)\n");
    } else {
        std::printf("renamed_by_exiftool: %lld of %lld\n", qlonglong(renamedIn(theirs)),
                    qlonglong(count));
        bench::figure("exiftool_rename_s", exiftoolRenaming);
        bench::figure("ratio_vs_exiftool", renaming / exiftoolRenaming);
    }
    bench::figure("peak_rss_mb", bench::peakRssMb());
    return 0;
}
