/*
 * Builds small tagged photos and songs wholly in memory. A photo is a one-coloured image encoded
 * by Qt and then given Exif data by Exiv2. A song starts as a bare stream laid out byte by byte,
 * and TagLib then writes the tags into a memory stream holding it. In both cases the finished
 * bytes are copied out after the save, while the library's object still holds them.
 */
#include "TaggedSamples.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <exiv2/exiv2.hpp>
#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

namespace {

QByteArray picture(const SamplePhoto& photo, const char* format) {
    QImage image(photo.width, photo.height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray withExif(const QByteArray& plain, const SamplePhoto& photo) {
    const auto image = Exiv2::ImageFactory::open(
        reinterpret_cast<const Exiv2::byte*>(plain.constData()), long(plain.size()));
    image->readMetadata();
    Exiv2::ExifData& exif = image->exifData();
    // An empty field sets no tag at all, so a sample can lack a date, a make or a model.
    if (!photo.taken.isEmpty())
        exif["Exif.Photo.DateTimeOriginal"] = photo.taken.toStdString();
    if (!photo.make.isEmpty())
        exif["Exif.Image.Make"] = photo.make.toStdString();
    if (!photo.model.isEmpty())
        exif["Exif.Image.Model"] = photo.model.toStdString();
    image->writeMetadata();
    // The new file lies in the image's own memory, not in plain, so it is read back from there,
    // from the start and in full.
    Exiv2::BasicIo& io = image->io();
    io.open();
    io.seek(0, Exiv2::BasicIo::beg);
    const Exiv2::DataBuf written = io.read(long(io.size()));
    io.close();
    return QByteArray(reinterpret_cast<const char*>(written.pData_), int(written.size_));
}

// toStdString gives UTF-8, and TagLib takes a std::string as Latin-1 unless told, which would turn
// é into two characters.
TagLib::String tagText(const QString& text) {
    return TagLib::String(text.toStdString(), TagLib::String::UTF8);
}

void setTags(TagLib::Tag& tag, const SampleSong& song) {
    tag.setArtist(tagText(song.artist));
    tag.setAlbum(tagText(song.album));
    tag.setTitle(tagText(song.title));
    tag.setTrack(song.track);
    tag.setYear(song.year);
}

QByteArray bytesOf(TagLib::ByteVectorStream& stream) {
    const TagLib::ByteVector& data = *stream.data();
    return QByteArray(data.data(), int(data.size()));
}

// MPEG-1 layer III frames, 128 kbit/s at 44.1 kHz, of silence.
QByteArray mpegFrames(int count) {
    // 144 * 128000 / 44100 is 417.96, cut to 417 for a frame without padding. The length must be
    // exact, as the next frame's header is looked for right after it.
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0x64);
    return frame.repeated(count);
}

QByteArray littleEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// "fLaC", the stream information (16-bit stereo at 44.1 kHz) as the last
// block, and a few bytes where the frames would be.
QByteArray flacStream() {
    QByteArray bytes("fLaC");
    bytes += QByteArray::fromHex("80000022"); // last block, stream info, 34 bytes
    bytes += QByteArray::fromHex("10001000000000000000");
    bytes += QByteArray::fromHex("0ac442f000000000"); // 44100 Hz, 2 channels, 16 bits
    bytes += QByteArray(16, '\0');                    // no MD5 of the samples
    bytes += QByteArray::fromHex("fff8").append(QByteArray(30, '\0'));
    return bytes;
}

quint32 oggCrc(const QByteArray& page) {
    quint32 crc = 0;
    for (const char byte : page) {
        crc ^= quint32(quint8(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

QByteArray oggPage(const QList<QByteArray>& packets, quint8 type, quint32 sequence) {
    QByteArray lacing;
    QByteArray body;
    for (const QByteArray& packet : packets) {
        // A packet's length is a run of 255s closed by a smaller value: 600 becomes 255, 255, 90,
        // and 255 becomes 255, 0. The closing value is needed even when it is 0, or the packet
        // would seem to go on in the next page.
        for (qsizetype left = packet.size();; left -= 255) {
            lacing += char(std::min<qsizetype>(left, 255));
            if (left < 255)
                break;
        }
        body += packet;
    }
    QByteArray page("OggS");
    page += char(0);
    page += char(type);
    page += QByteArray(8, '\0'); // granule position
    page += littleEndian32(0x56454c4c) + littleEndian32(sequence) + littleEndian32(0);
    page += char(lacing.size());
    page += lacing + body;
    const QByteArray crc = littleEndian32(oggCrc(page));
    // The checksum is taken with its own field zero and then put in at offset 22, after 4 + 1 + 1
    // + 8 + 4 + 4 bytes.
    page.replace(22, 4, crc);
    return page;
}

// A Vorbis stream's three headers (stereo, 44.1 kHz, no comments yet) and a
// last page with one short packet.
QByteArray oggVorbisStream() {
    const QByteArray identification =
        QByteArray("\x01vorbis", 7) + littleEndian32(0) + char(2) + littleEndian32(44100) +
        littleEndian32(0) + littleEndian32(128000) + littleEndian32(0) + char(0xB8) + char(1);
    const QByteArray vendor("samples");
    const QByteArray comments = QByteArray("\x03vorbis", 7) + littleEndian32(vendor.size()) +
                                vendor + littleEndian32(0) + char(1);
    // Just the signature and zeros, with no codebooks, so the stream can carry tags but cannot be
    // decoded.
    const QByteArray setup = QByteArray("\x05vorbis", 7) + QByteArray(8, '\0');
    // 0x02 marks the first page, which holds the identification header alone as Vorbis asks, and
    // 0x04 marks the last.
    return oggPage({identification}, 0x02, 0) + oggPage({comments, setup}, 0x00, 1) +
           oggPage({QByteArray(4, '\0')}, 0x04, 2);
}

} // namespace

QByteArray taggedJpeg(const SamplePhoto& photo) {
    return withExif(picture(photo, "JPEG"), photo);
}

QByteArray taggedTiff(const SamplePhoto& photo) {
    return withExif(picture(photo, "TIFF"), photo);
}

QByteArray taggedMp3(const SampleSong& song, int coverBytes) {
    const QByteArray frames = mpegFrames(4);
    TagLib::ByteVectorStream stream(TagLib::ByteVector(frames.constData(), frames.size()));
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    TagLib::ID3v2::Tag& tag = *file.ID3v2Tag(true);
    if (coverBytes > 0) {
        auto* cover = new TagLib::ID3v2::AttachedPictureFrame;
        // Filler bytes, not an image: they only give the tag a chosen size.
        cover->setPicture(TagLib::ByteVector(unsigned(coverBytes), 'x'));
        tag.addFrame(cover); // the tag owns its frames
    }
    setTags(tag, song);
    file.save(TagLib::MPEG::File::ID3v2);
    return bytesOf(stream);
}

QByteArray taggedFlac(const SampleSong& song) {
    const QByteArray plain = flacStream();
    TagLib::ByteVectorStream stream(TagLib::ByteVector(plain.constData(), plain.size()));
    TagLib::FLAC::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    // flacStream lays out no comment block, so true asks for one to be made; the Ogg stream
    // already has an empty one.
    setTags(*file.xiphComment(true), song);
    file.save();
    return bytesOf(stream);
}

QByteArray taggedOgg(const SampleSong& song) {
    const QByteArray plain = oggVorbisStream();
    TagLib::ByteVectorStream stream(TagLib::ByteVector(plain.constData(), plain.size()));
    TagLib::Ogg::Vorbis::File file(&stream, false);
    setTags(*file.tag(), song);
    file.save();
    return bytesOf(stream);
}
