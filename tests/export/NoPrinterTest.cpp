// Printing with no printer set up: run with a print server that does not exist.
#include "RecordingExportUi.h"
#include "export/widgets/PrintSource.h"
#include "filelist/core/FileListModel.h"
#include "platform/LinuxPlatform.h"

#include <QPrinterInfo>
#include <gtest/gtest.h>

TEST(NoPrinter, PrintingShowsTheMessageOnce) {
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull()) << "a printer is set up after all";
    FileListModel empty;
    LinuxPlatform platform;
    RecordingExportUi ui;
    PrintSource(empty, platform, DirHandle(), ui);
    EXPECT_EQ(ui.events, QStringList{kPrinterErrorMessage});
}
