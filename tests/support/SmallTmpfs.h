#pragma once
// A size-limited tmpfs mounted on a fresh temporary directory while the object
// lives, so a test can meet a full disk for real. Mounting takes the right to
// mount (root); where that is missing, mounted() is false and reason() says why.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <string>

class SmallTmpfs {
public:
    explicit SmallTmpfs(const char* size = "512k");
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    QString path() const { return dir_.path(); }
    QByteArray nativePath() const;

    // Takes up all room left with a file named "filler".
    void fill() const;

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    std::string reason_;
};
