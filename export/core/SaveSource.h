#pragma once
// Saving the listing: asks for a file name and type, then writes the list's
// rows in display order as comma-separated text, rich text or a worksheet.
#include <QString>

class DirHandle;
class MessageUi;
class FileListModel;
class Platform;
class SaveTargetPrompt;

// "list.txt" saved as type "xls" becomes "list.xls".
QString savedFileName(const QString& chosen, const QString& type);

// directory is the listed one, where the sizes are read. A failure shows
// its message once through ui and ends the save; a cancelled prompt writes
// nothing. twipsPerPixel is the screen's, for the worksheet's column widths.
void SaveSource(const FileListModel& list, Platform& platform, const DirHandle& directory,
                SaveTargetPrompt& prompt, MessageUi& ui, double twipsPerPixel);
