// Vellicor: lists the current directory in a window. The full main window
// replaces this plain one as it is built.
#include "app/FixedControls.h"
#include "app/Workbench.h"
#include "filelist/FileListModel.h"
#include "platform/LinuxPlatform.h"

#include <QApplication>
#include <QCursor>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <cstdio>
#include <cstdlib>

namespace {

bool hasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

class WindowUi final : public WorkbenchUi {
public:
    explicit WindowUi(QWidget* owner) : owner_(owner) {}
    void showMessage(const QString& text) override { QMessageBox::information(owner_, {}, text); }
    QString askText(const QString& prompt, const QString& title) override {
        return QInputDialog::getText(owner_, title, prompt);
    }
    void setBusy(bool busy) override {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    void letEventsRun() override { QCoreApplication::processEvents(); }

private:
    QWidget* owner_;
};

} // namespace

int main(int argc, char** argv) {
    if (!hasDisplay()) {
        std::fputs("vellicor: no graphical display is available (DISPLAY is not set).\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellicor"));

    QPlainTextEdit window;
    window.setReadOnly(true);
    window.setWindowTitle(QStringLiteral("Vellicor"));
    window.resize(800, 600);
    FileListModel list;
    WindowUi ui(&window);
    FixedControls controls;
    Workbench workbench(systemPlatform(), list, controls, ui);
    workbench.ListRefresh();
    QString text;
    for (std::int32_t position = 0; position <= workbench.LastIndex; ++position) {
        const std::int32_t row = list.rowAt(position);
        text += list.cellText(FileListModel::Date1Column, row) + QStringLiteral("\t") +
                list.cellText(FileListModel::Date2Column, row) + QStringLiteral("\t") +
                list.cellText(FileListModel::SourceColumn, row) + QStringLiteral("\t") +
                list.cellText(FileListModel::DesColumn, row) + QStringLiteral("\t") +
                list.cellText(FileListModel::SizeColumn, row) + QLatin1Char('\n');
    }
    window.setPlainText(text);
    window.show();
    return app.exec();
}
