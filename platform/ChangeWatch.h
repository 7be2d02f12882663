#pragma once
// The names of a directory's entries whose contents or status change while
// the watch lasts (written, truncated, dated, given other attributes), as
// the kernel reports them: a listing read before need not show those files
// as they are. Renames and new entries are not its business. Where the
// kernel cannot watch, or lost count, every name counts as changed.
#include "platform/DirHandle.h"
#include "platform/UniqueFd.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>

class ChangeWatch {
public:
    ChangeWatch() = default; // watches nothing: every name counts as changed
    explicit ChangeWatch(const DirHandle& directory);

    // Takes in what the kernel reported so far.
    void collect();
    bool changed(QByteArrayView name) const {
        // Nothing changed is the common case: then a million names are
        // asked about without a copy of each.
        return !fd_ || lost_ || (!names_.isEmpty() && names_.contains(name.toByteArray()));
    }

private:
    UniqueFd fd_;
    bool lost_ = false;
    QSet<QByteArray> names_;
};
