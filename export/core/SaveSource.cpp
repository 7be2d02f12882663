/*
 * Saves the listing to one file. The prompt gives a name and a type, the rows are read into a
 * Listing, and the type picks the writer. Text goes through a ReplacingFile that is committed only
 * after the writer succeeds, a worksheet through an ExcelFile. Both paths hand back a qint16
 * status, which SaveSource turns into a message when it is not FileError::None.
 */
#include "export/core/SaveSource.h"

#include "common/MessageUi.h"
#include "export/core/CsvListing.h"
#include "export/core/DiskErrors.h"
#include "export/core/ExcelFile.h"
#include "export/core/FileError.h"
#include "export/core/Listing.h"
#include "export/core/NameExt.h"
#include "export/core/ReplacingFile.h"
#include "export/core/RtfListing.h"
#include "export/core/SaveTargetPrompt.h"
#include "export/core/SpreadsheetListing.h"
#include "platform/Platform.h"

namespace {
using TextWriter = qint16 (*)(const Listing&, QIODevice&);

qint16 saveText(const Listing& listing, Platform& platform, const QString& fileName,
                TextWriter writer) {
    ReplacingFile out(platform);
    if (const qint16 status = out.create(fileName); status != FileError::None)
        return status;
    const qint16 status = writer(listing, out);
    // Without a commit the older file stays as it was.
    return status == FileError::None ? out.commit() : status;
}

qint16 saveSpreadsheet(const Listing& listing, Platform& platform, const QString& fileName,
                       double twipsPerPixel, MessageUi& ui) {
    ExcelFile excel(platform);
    qint16 status = excel.CreateFile(fileName);
    if (status != FileError::None)
        return status;
    const SpreadsheetResult written =
        writeSpreadsheetListing(listing, excel, spreadsheetColumns(twipsPerPixel));
    // Closes the file even after a failed write; the write's status then wins, as the earlier
    // failure.
    const qint16 closed = excel.CloseFile();
    status = written.status != FileError::None ? written.status : closed;
    // 65533 rows fit (4 to 65536), so a listing of 70000 leaves out 4467 and the message says
    // 65533.
    if (status == FileError::None && written.rowsLeftOut > 0)
        ui.showMessage(QStringLiteral("The spreadsheet file holds the first %1 files only.")
                           .arg(listing.size() - written.rowsLeftOut));
    return status;
}
} // namespace

QString savedFileName(const QString& chosen, const QString& type) {
    return NameExt(chosen) + QLatin1Char('.') + type;
}

void SaveSource(const FileListModel& list, Platform& platform, const DirHandle& directory,
                SaveTargetPrompt& prompt, MessageUi& ui, double twipsPerPixel) {
    const std::optional<SaveTarget> target = prompt.askSaveTarget();
    if (!target)
        return;
    const QString fileName = savedFileName(target->fileName, target->type);

    // Reading comes before any output file is begun, so a read error leaves an older file of that
    // name alone.
    auto read = readListing(list, platform, directory);
    if (const qint16* error = std::get_if<qint16>(&read)) {
        DiskErrors(*error, ui);
        return;
    }
    const Listing& listing = std::get<Listing>(read);
    const QString type = target->type.toLower();
    // A type other than "rtf" and "csv" ends up as a worksheet.
    const qint16 status = type == u"rtf" ? saveText(listing, platform, fileName, writeRtfListing)
                          : type == u"csv"
                              ? saveText(listing, platform, fileName, writeCsvListing)
                              : saveSpreadsheet(listing, platform, fileName, twipsPerPixel, ui);
    if (status != FileError::None)
        DiskErrors(status, ui);
}
