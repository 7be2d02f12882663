/*
 * Keeps a directory's names and answers whether one is taken, through an index built on demand. A
 * listing calls start and then addUnlisted; prepare must follow before holds can find anything.
 */
#include "app/workbench/DirectorySnapshot.h"

namespace {

QByteArray keyOf(QStringView name, NameStyle style) {
    return style == NameStyle::Windows ? foldedName(name).toUtf8() : name.toUtf8();
}

} // namespace

void DirectorySnapshot::start(int directoryFd) {
    changeTime_ = directoryChangeTime(directoryFd);
    complete_ = true;
    names_.clear();
    index_.reset();
}

void DirectorySnapshot::addUnlisted(const QString& name) {
    names_.push_back(name);
    index_.reset();
}

void DirectorySnapshot::prepare(int directoryFd, NameStyle style) {
    const std::optional<std::int64_t> now = directoryChangeTime(directoryFd);
    // An unreadable change time counts as changed. If reading the names fails, the old ones stay
    // and the next prepare tries again.
    if (!complete_ || !now || now != changeTime_) {
        // All names, the listed ones too: they are asked for only where no
        // listed file holds the name.
        if (std::optional<std::vector<QString>> names = entryNames(directoryFd)) {
            names_ = std::move(*names);
            changeTime_ = now;
            complete_ = true;
            index_.reset();
        }
    }
    if (index_ && style == style_)
        return;
    style_ = style;
    keys_.clear();
    keys_.reserve(names_.size());
    for (const QString& name : names_)
        keys_.push_back(keyOf(name, style));
    // The index reads its keys through key_, so keys_ must be filled before the first insert and
    // stay unchanged while the index is in use.
    index_.emplace(keys_.size(), key_);
    for (std::uint32_t i = 0; i < keys_.size(); ++i)
        index_->insert(i);
}

bool DirectorySnapshot::holds(QByteArrayView name) const {
    if (!index_ || keys_.empty())
        return false;
    if (style_ == NameStyle::Windows)
        return index_->find(keyOf(QString::fromUtf8(name), style_)).has_value();
    return index_->find(name).has_value();
}
