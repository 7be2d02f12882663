// Saves a listing of the current directory in all three types, for readers
// we did not write to check (reader/read_listing.py holds what they must find).
// The files are shown in the order given, the reverse of their row order.
#include "ScriptedPrompt.h"
#include "common/MessageUi.h"
#include "export/core/SaveSource.h"
#include "filelist/core/FileListModel.h"
#include "platform/FileName.h"
#include "platform/LinuxPlatform.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
class FailingUi : public MessageUi {
public:
    void showMessage(const QString& text) override {
        std::fprintf(stderr, "message: %s\n", text.toLocal8Bit().constData());
        std::exit(1);
    }
    void resetPointer() override {}
};
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s OUTPUT_NAME [DATE NAME]...\n", argv[0]);
        return 2;
    }
    RowWriter rows;
    for (int i = argc - 2; i >= 2; i -= 2)
        rows.append({argv[i], "m", decodeFileName(argv[i + 1]).toUtf8(), {}, {}, {}});
    FileListModel model;
    model.takeRows(std::move(rows));
    model.setOrder({model.order().rbegin(), model.order().rend()});

    FailingUi ui;
    for (const char* type : {"csv", "rtf", "xls"}) {
        ScriptedPrompt prompt(SaveTarget{decodeFileName(argv[1]), QString::fromLatin1(type)});
        SaveSource(model, systemPlatform(), DirHandle(), prompt, ui, 15);
    }
    return 0;
}
