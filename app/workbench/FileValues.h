#pragma once
// The values of one file that pattern tokens stand for, as read from its
// contents and its listing; a value the file lacks stays empty.
#include "platform/FileStamp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <cstddef>
#include <optional>

struct FileValues {
    // Photos: the Exif date taken as the camera's clock showed it.
    std::optional<QDateTime> taken;
    QString camera;
    std::optional<int> width;
    std::optional<int> height;
    // Audio.
    QString artist;
    QString album;
    QString title;
    std::optional<int> track;
    std::optional<int> year;
    // The listing's dates.
    std::optional<FileStamp> modified;
    std::optional<FileStamp> creation;
};

// The readers take the file's first bytes: whatever lies beyond them is
// missing, never read. A damaged or foreign file gives no values.
void readPhotoTags(const QByteArray& content, FileValues& values);
void readAudioTags(const QByteArray& content, FileValues& values);

// How many bytes from its start a file's tags take, where its first
// kTagHeaderBytes say so (an ID3v2 tag gives its length); nothing where
// they do not.
constexpr std::size_t kTagHeaderBytes = 10; // an ID3v2 header's size
std::optional<std::size_t> leadingTagBytes(QByteArrayView start);

// Make and model as one text, the make left out where the model repeats it
// ("Canon" and "Canon EOS 5D" give "Canon EOS 5D").
QString cameraName(const QString& make, const QString& model);
