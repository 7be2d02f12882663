/*
 * Reads tags from audio content already in memory and measures an ID3v2 tag from the first bytes
 * of a file.
 */
#include "app/workbench/FileValues.h"

#include <taglib/fileref.h>
#include <taglib/id3v2header.h>
#include <taglib/tag.h>
#include <taglib/tbytevector.h>
#include <taglib/tbytevectorstream.h>

namespace {
QString text(const TagLib::String& value) {
    return QString::fromStdString(value.to8Bit(true)).trimmed();
}
} // namespace

std::optional<std::size_t> leadingTagBytes(QByteArrayView start) {
    if (start.size() < qsizetype(kTagHeaderBytes) || !start.startsWith("ID3"))
        return std::nullopt;
    // The complete size includes the header: a tag whose size field says 1000 gives 1010 when it
    // has no footer.
    const TagLib::ID3v2::Header header(TagLib::ByteVector(start.data(), kTagHeaderBytes));
    return std::size_t(header.completeTagSize());
}

void readAudioTags(const QByteArray& content, FileValues& values) {
    TagLib::ByteVectorStream stream(
        TagLib::ByteVector(content.constData(), static_cast<unsigned int>(content.size())));
    // The kind of file is told by its contents: the stream has no name.
    const TagLib::FileRef file(&stream, false);
    const TagLib::Tag* tag = file.isNull() ? nullptr : file.tag();
    if (!tag)
        return;
    values.artist = text(tag->artist());
    values.album = text(tag->album());
    values.title = text(tag->title());
    // TagLib reports a missing track or year as 0, so the field keeps what it held.
    if (tag->track() > 0)
        values.track = int(tag->track());
    if (tag->year() > 0)
        values.year = int(tag->year());
}
