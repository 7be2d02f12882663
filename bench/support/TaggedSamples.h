#pragma once
// Small photo and audio files with tags, written on the spot with Exiv2 and
// TagLib (the pictures drawn with QImage, the audio frames all silence), for
// the tests and benchmarks of the pattern's tokens.
#include <QByteArray>
#include <QString>

struct SamplePhoto {
    QString taken; // Exif form, "2024:05:17 14:03:59"; none when empty
    QString make;
    QString model;
    int width = 16;
    int height = 8;
};

struct SampleSong {
    QString artist;
    QString album;
    QString title;
    unsigned track = 0;
    unsigned year = 0;
};

QByteArray taggedJpeg(const SamplePhoto& photo);
QByteArray taggedTiff(const SamplePhoto& photo);
// With coverBytes, a picture of that size comes first in the tag, before the texts.
QByteArray taggedMp3(const SampleSong& song, int coverBytes = 0);
QByteArray taggedFlac(const SampleSong& song);
QByteArray taggedOgg(const SampleSong& song);
