#pragma once
// Writes a worksheet in BIFF2, the oldest binary spreadsheet format: each call
// appends one record, in the order the caller chooses, and reports a status
// number from FileError.h (0 when written) instead of throwing.
//
// File writes are buffered, so a failing disk may be reported by a later call
// than the one whose bytes did not fit, at the latest by CloseFile. A file
// created by name takes the place of an older one only in CloseFile, and only
// when every record was written.
#include "platform/Platform.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>

class QIODevice;
class ReplacingFile;

class ExcelFile {
public:
    // WriteValue's ValueType.
    static constexpr qint32 IntegerCell = 0;
    static constexpr qint32 NumberCell = 1;
    static constexpr qint32 LabelCell = 2;
    // SetMargin's record types.
    static constexpr qint32 LeftMargin = 38;
    static constexpr qint32 RightMargin = 39;
    static constexpr qint32 TopMargin = 40;
    static constexpr qint32 BottomMargin = 41;

    // The platform a file it creates is made on.
    explicit ExcelFile(Platform& platform = systemPlatform());
    // Finishes a file that is still open with its end-of-file record.
    ~ExcelFile();
    ExcelFile(const ExcelFile&) = delete;
    ExcelFile& operator=(const ExcelFile&) = delete;

    // Starts the file beside any older one of that name and writes the
    // begin-of-file record, then the code page of every text: 1252.
    qint16 CreateFile(const QString& FileName);
    // The same on a device that is not open yet; it must outlive CloseFile.
    qint16 CreateFile(QIODevice& device);
    // Writes the end-of-file record and closes; 52 when no file is open.
    qint16 CloseFile();

    // lrow 1..65536, lcol 1..256; attribute bytes 0..255. Value is converted
    // by ValueType: a whole number 0..32767, a number, or a text of at most 255
    // characters. Another ValueType writes nothing.
    qint16 WriteValue(qint32 ValueType, qint32 CellFontUsed, qint32 Alignment, qint32 HiddenLocked,
                      qint32 lrow, qint32 lcol, const QVariant& Value);
    qint16 SetMargin(qint32 Margin, double MarginValue);
    // Columns from 1; width 0..127 characters.
    qint16 SetColumnWidth(quint8 FirstColumn, quint8 LastColumn, qint16 WidthValue);
    // Height 0..1638 points; FontFormat 1 bold, 2 italic, 4 underlined, 8 struck out.
    qint16 SetFont(const QString& FontName, qint16 FontHeight, qint32 FontFormat);
    // The next cell style (XF record), numbered from 0, from the same
    // attribute values as WriteValue's. A cell's own attribute bytes give its
    // look, but some readers show a cell only once they find the style its
    // attributes point at (style 0 unless HiddenLocked's low bits say other).
    qint16 SetCellStyle(qint32 CellFontUsed, qint32 Alignment, qint32 HiddenLocked);
    qint16 SetHeader(const QString& HeaderText);
    qint16 SetFooter(const QString& FooterText);
    // Write-only properties: a failure to write them is dropped.
    void PrintGridLines(bool newvalue);
    void ProtectSpreadsheet(bool newvalue);

private:
    qint16 start(QIODevice& device);
    qint16 write(const QByteArray& record);
    qint16 writeText(quint16 type, const QString& text);

    QIODevice* device_ = nullptr; // null when no file is open
    Platform& platform_;
    std::unique_ptr<ReplacingFile> ownedFile_;
};
