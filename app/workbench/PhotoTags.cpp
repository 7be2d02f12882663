#include "app/workbench/FileValues.h"

#include <exiv2/exiv2.hpp>
#include <mutex>

namespace {

QString exifText(const Exiv2::ExifData& exif, const char* key) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end())
        return {};
    return QString::fromStdString(found->toString()).trimmed();
}

// "2024:05:17 14:03:59", the camera's local clock without a zone: kept as
// the figures stand (a zone of its own would move a time in a daylight
// saving gap).
std::optional<QDateTime> exifDate(const QString& text) {
    const QDateTime date =
        QDateTime::fromString(text.left(19), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date.date(), date.time(), Qt::UTC);
}

// The XMP toolkit must be set up once before threads read pictures.
void setUpOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::XmpParser::initialize();
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    });
}

} // namespace

void readPhotoTags(const QByteArray& content, FileValues& values) {
    setUpOnce();
    try {
        const Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte*>(content.constData()), long(content.size()));
        if (!image.get())
            return;
        try {
            image->readMetadata();
        } catch (const std::exception&) {
            // A picture cut short (by the bytes read, or damage) keeps the
            // tags that came whole before the cut: Exif comes first in it.
        }
        const Exiv2::ExifData& exif = image->exifData();
        for (const char* key : {"Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized"}) {
            if ((values.taken = exifDate(exifText(exif, key))))
                break;
        }
        values.camera =
            cameraName(exifText(exif, "Exif.Image.Make"), exifText(exif, "Exif.Image.Model"));
        if (image->pixelWidth() > 0 && image->pixelHeight() > 0) {
            values.width = image->pixelWidth();
            values.height = image->pixelHeight();
        }
    } catch (const std::exception&) {
        // No picture Exiv2 knows: no values.
    }
}

QString cameraName(const QString& make, const QString& model) {
    const QString firstWord = make.section(QLatin1Char(' '), 0, 0);
    if (model.isEmpty())
        return make;
    if (make.isEmpty() || model.startsWith(firstWord, Qt::CaseInsensitive))
        return model;
    return make + QLatin1Char(' ') + model;
}
