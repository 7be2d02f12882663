#include "export/core/ExcelFile.h"

#include "export/core/Cp1252.h"
#include "export/core/FileError.h"
#include "export/core/ReplacingFile.h"

#include <QLocale>
#include <bit>
#include <cmath>
#include <optional>

namespace {
constexpr quint16 kBof = 9;
constexpr quint16 kEof = 10;
constexpr quint16 kInteger = 2;
constexpr quint16 kNumber = 3;
constexpr quint16 kLabel = 4;
constexpr quint16 kProtect = 18;
constexpr quint16 kHeader = 20;
constexpr quint16 kFooter = 21;
constexpr quint16 kColumnWidth = 36;
constexpr quint16 kPrintGridLines = 43;
constexpr quint16 kFont = 49;
constexpr quint16 kCodePage = 66;
constexpr quint16 kCellStyle = 67;

constexpr quint16 kBiffVersion = 2;
// The worksheet document type; strict readers refuse a file with any other.
constexpr quint16 kWorksheet = 0x0010;
// Texts are written in code page 1252; saying so spares readers a guess.
constexpr quint16 kWindows1252 = 1252;

// Length bytes of texts hold at most this.
constexpr qsizetype kMaxText = 255;
// Font heights are stored in twentieths of a point in a signed word.
constexpr qint32 kMaxFontHeight = 32767 / 20;

// One record: its type, the length of its data, then the data, little-endian.
class Record {
public:
    explicit Record(quint16 type) { word(type).word(0); }
    Record& byte(quint8 value) {
        bytes_.append(char(value));
        return *this;
    }
    Record& word(quint16 value) { return byte(quint8(value & 0xFF)).byte(quint8(value >> 8)); }
    Record& number(double value) {
        const auto bits = std::bit_cast<quint64>(value);
        for (int shift = 0; shift < 64; shift += 8)
            byte(quint8(bits >> shift));
        return *this;
    }
    // A length byte and the bytes; the caller has checked the length.
    Record& text(const QByteArray& bytes) {
        byte(quint8(bytes.size()));
        bytes_.append(bytes);
        return *this;
    }
    QByteArray done() {
        const auto length = quint16(bytes_.size() - 4);
        bytes_[2] = char(length & 0xFF);
        bytes_[3] = char(length >> 8);
        return bytes_;
    }

private:
    QByteArray bytes_;
};

bool inRange(qint64 value, qint64 low, qint64 high) {
    return value >= low && value <= high;
}

// Numbers as they are, texts read in the user's locale.
std::optional<double> toNumber(const QVariant& value) {
    bool ok = false;
    const double number = value.typeId() == QMetaType::QString
                              ? QLocale::system().toDouble(value.toString().trimmed(), &ok)
                              : value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}
} // namespace

ExcelFile::ExcelFile(Platform& platform) : platform_(platform) {}

ExcelFile::~ExcelFile() {
    if (device_)
        CloseFile();
}

qint16 ExcelFile::CreateFile(const QString& FileName) {
    if (device_)
        return FileError::FileAlreadyOpen;
    auto file = std::make_unique<ReplacingFile>(platform_);
    if (const qint16 status = file->create(FileName); status != FileError::None)
        return status;
    ownedFile_ = std::move(file);
    return start(*ownedFile_);
}

qint16 ExcelFile::CreateFile(QIODevice& device) {
    if (device_ || device.isOpen())
        return FileError::FileAlreadyOpen;
    if (!device.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return FileError::PathFileAccessError;
    return start(device);
}

qint16 ExcelFile::start(QIODevice& device) {
    device_ = &device;
    const qint16 status = write(Record(kBof).word(kBiffVersion).word(kWorksheet).done());
    return status != FileError::None ? status : write(Record(kCodePage).word(kWindows1252).done());
}

qint16 ExcelFile::CloseFile() {
    if (!device_)
        return FileError::BadFileNameOrNumber;
    qint16 status = write(Record(kEof).done());
    // A file of ours replaces its namesake only when every record reached it.
    const qint16 committed = ownedFile_ ? ownedFile_->commit() : FileError::None;
    if (status == FileError::None)
        status = committed;
    device_->close();
    device_ = nullptr;
    ownedFile_.reset();
    return status;
}

qint16 ExcelFile::WriteValue(qint32 ValueType, qint32 CellFontUsed, qint32 Alignment,
                             qint32 HiddenLocked, qint32 lrow, qint32 lcol, const QVariant& Value) {
    // Outside these the stored words would wrap round to another cell.
    if (!inRange(lrow, 1, 65536) || !inRange(lcol, 1, 256))
        return FileError::Overflow;
    if (!inRange(HiddenLocked, 0, 255) || !inRange(CellFontUsed, 0, 255) ||
        !inRange(Alignment, 0, 255))
        return FileError::Overflow;
    const auto cell = [&](quint16 type) {
        Record record(type);
        record.word(quint16(lrow - 1)).word(quint16(lcol - 1));
        record.byte(quint8(HiddenLocked)).byte(quint8(CellFontUsed)).byte(quint8(Alignment));
        return record;
    };
    switch (ValueType) {
    case IntegerCell: {
        const std::optional<double> number = toNumber(Value);
        if (!number)
            return FileError::TypeMismatch;
        // Readers take the word as unsigned: a negative value would come back wrong.
        const double whole = std::nearbyint(*number);
        if (!(whole >= 0 && whole <= 32767))
            return FileError::Overflow;
        return write(cell(kInteger).word(quint16(whole)).done());
    }
    case NumberCell: {
        const std::optional<double> number = toNumber(Value);
        if (!number)
            return FileError::TypeMismatch;
        return write(cell(kNumber).number(*number).done());
    }
    case LabelCell: {
        if (!Value.canConvert<QString>())
            return FileError::TypeMismatch;
        const QByteArray text = toCp1252(Value.toString());
        if (text.size() > kMaxText)
            return FileError::Overflow;
        return write(cell(kLabel).text(text).done());
    }
    default:
        return FileError::None;
    }
}

qint16 ExcelFile::SetMargin(qint32 Margin, double MarginValue) {
    // Any record type may be written, as long as it fits its word.
    if (!inRange(Margin, 0, 0xFFFF))
        return FileError::Overflow;
    return write(Record(quint16(Margin)).number(MarginValue).done());
}

qint16 ExcelFile::SetColumnWidth(quint8 FirstColumn, quint8 LastColumn, qint16 WidthValue) {
    // The width goes into a word in 1/256 of a character; readers take it as unsigned.
    if (FirstColumn == 0 || LastColumn == 0 || !inRange(WidthValue, 0, 127))
        return FileError::Overflow;
    return write(Record(kColumnWidth)
                     .byte(quint8(FirstColumn - 1))
                     .byte(quint8(LastColumn - 1))
                     .word(quint16(WidthValue * 256))
                     .done());
}

qint16 ExcelFile::SetFont(const QString& FontName, qint16 FontHeight, qint32 FontFormat) {
    const QByteArray name = toCp1252(FontName);
    if (name.size() > kMaxText || !inRange(FontFormat, 0, 255) ||
        !inRange(FontHeight, 0, kMaxFontHeight))
        return FileError::Overflow;
    return write(Record(kFont)
                     .word(quint16(FontHeight * 20))
                     .byte(quint8(FontFormat))
                     .byte(0)
                     .text(name)
                     .done());
}

qint16 ExcelFile::SetCellStyle(qint32 CellFontUsed, qint32 Alignment, qint32 HiddenLocked) {
    if (!inRange(CellFontUsed, 0, 255) || !inRange(Alignment, 0, 255) ||
        !inRange(HiddenLocked, 0, 255))
        return FileError::Overflow;
    // The style keeps the font number apart and the number format with the lock bits.
    return write(Record(kCellStyle)
                     .byte(quint8(CellFontUsed >> 6))
                     .byte(0)
                     .byte(quint8((CellFontUsed & 0x3F) | (HiddenLocked & 0xC0)))
                     .byte(quint8(Alignment))
                     .done());
}

qint16 ExcelFile::SetHeader(const QString& HeaderText) {
    return writeText(kHeader, HeaderText);
}

qint16 ExcelFile::SetFooter(const QString& FooterText) {
    return writeText(kFooter, FooterText);
}

qint16 ExcelFile::writeText(quint16 type, const QString& text) {
    const QByteArray bytes = toCp1252(text);
    if (bytes.size() > kMaxText)
        return FileError::Overflow;
    return write(Record(type).text(bytes).done());
}

// A property has no status to give back, so a failure is dropped.
void ExcelFile::PrintGridLines(bool newvalue) {
    write(Record(kPrintGridLines).word(newvalue ? 1 : 0).done());
}

void ExcelFile::ProtectSpreadsheet(bool newvalue) {
    write(Record(kProtect).word(newvalue ? 1 : 0).done());
}

qint16 ExcelFile::write(const QByteArray& record) {
    if (!device_)
        return FileError::BadFileNameOrNumber;
    if (device_->write(record) == record.size())
        return FileError::None;
    return writeFailureStatus(*device_);
}
