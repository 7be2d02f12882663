#pragma once
// A listed directory for the export tests: real files with chosen names and
// lengths in a temporary directory, and a list model that shows them in the
// reverse of their row order, as a sort would.
#include "export/core/Listing.h"
#include "filelist/core/FileListModel.h"
#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"
#include "support/ListOrder.h"
#include "support/TempDir.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <vector>

struct ListedFile {
    QByteArray name; // raw bytes
    QByteArray content;
    QString date;
};

class ListingFixture {
public:
    // The files go into a subdirectory of this name, the listed directory.
    explicit ListingFixture(const QByteArray& subdirectory = "listed")
        : subdirectory_(subdirectory) {
        dir.makeDir(subdirectory);
    }

    QString directory() const {
        return dir.path() + QLatin1Char('/') + decodeFileName(subdirectory_);
    }

    void list(const std::vector<ListedFile>& files) {
        RowWriter rows; // none for an empty directory, as the listing hands over
        for (const ListedFile& file : files) {
            dir.touch(subdirectory_ + '/' + file.name, file.content);
            // The size as the listing shows it, in the system's number form.
            const QByteArray size = QLocale::system().toString(file.content.size()).toUtf8();
            rows.append(
                {file.date.toUtf8(), "m", decodeFileName(file.name).toUtf8(), {}, size, {}});
        }
        model.takeRows(std::move(rows));
        reverseOrder(model);
    }

    // The listed directory opened as the listing opens it.
    DirHandle handle() const { return platform.openDirectory(directory()).value(); }

    Listing listing() const {
        auto read = readListing(model, platform, handle());
        if (!std::holds_alternative<Listing>(read))
            throw std::runtime_error("listing not readable");
        return std::get<Listing>(std::move(read));
    }

    TempDir dir;
    LinuxPlatform platform;
    FileListModel model;

private:
    QByteArray subdirectory_;
};
