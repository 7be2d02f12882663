#pragma once
// What a directory held besides the listed files when it was listed: the
// entries the list does not show (other types, subdirectories, pipes, the
// files a search left out). The conflict check looks new names up here
// instead of asking the directory once per name, which would cost several
// times the generation. When the directory has changed since (its change
// time moved), or the listing stopped before its end, every name is read
// anew, once.
#include "app/workbench/NameIndex.h"
#include "platform/VolumeNaming.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class DirectorySnapshot {
public:
    // Before the listing reads the directory: a change while it reads moves
    // the change time past the one kept here.
    void start(int directoryFd);
    void addUnlisted(const QString& name);
    void setIncomplete() { complete_ = false; }

    // Brings the names up to date and indexes them for holds.
    void prepare(int directoryFd, NameStyle style);
    // Whether an entry the list does not show holds name (UTF-8 of its
    // text); compared as the style of the last prepare compares names.
    bool holds(QByteArrayView name) const;

private:
    std::optional<std::int64_t> changeTime_;
    bool complete_ = true;
    std::vector<QString> names_;
    NameStyle style_ = NameStyle::Posix;
    std::vector<QByteArray> keys_; // of names_, as style_ compares them
    const NameOfRow key_ = [this](std::size_t i) { return QByteArrayView(keys_[i]); };
    std::optional<NameIndex<>> index_;
};
