#pragma once
// Printing the listing at once, without a printer dialog: a bold title and
// heading on the first page, then one line per file in four columns.
#include <QString>

class DirHandle;
class MessageUi;
class FileListModel;
class Listing;
class Platform;
class QPrinter;

inline const QString kPrinterErrorMessage =
    QStringLiteral("Error Occured, Please check your printer.");

// Prints on the system's default printer; with no printer set up, or when
// printing fails, the message is shown once and printing ends. directory is
// the listed one, where the sizes are read.
void PrintSource(const FileListModel& list, const Platform& platform, const DirHandle& directory,
                 MessageUi& ui);
// The same on a printer of the caller's, such as a PDF file.
void PrintSource(const FileListModel& list, const Platform& platform, const DirHandle& directory,
                 MessageUi& ui, QPrinter& printer);

// Lays the listing out on the printer; false when the printer refused.
bool printListing(const Listing& listing, QPrinter& printer);
