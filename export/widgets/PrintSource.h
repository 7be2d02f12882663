#pragma once
// Printing the listing at once, without a printer dialog: a bold title and
// heading on the first page, then one line per file in four columns.
#include <QString>

class DirHandle;
class MessageUi;
class FileListModel;
class Listing;
class Platform;
class PrintQueue;
class QPrinter;

inline const QString kPrinterErrorMessage =
    QStringLiteral("Error Occured, Please check your printer.");

// Prints on the system's default printer. With no printer set up, or when
// laying out fails or the print system refuses or fails the job, the message
// is shown once and printing ends: a repeated job could print twice.
// directory is the listed one, where the sizes are read; a file gone since
// the listing prints with the size the listing showed.
void PrintSource(const FileListModel& list, const Platform& platform, const DirHandle& directory,
                 MessageUi& ui);
// The same through a queue of the caller's.
void PrintSource(const FileListModel& list, const Platform& platform, const DirHandle& directory,
                 MessageUi& ui, PrintQueue& queue);

// Lays the listing out on the printer; false when the printer refused.
bool printListing(const Listing& listing, QPrinter& printer);
