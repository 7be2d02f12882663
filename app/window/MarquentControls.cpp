// The main window's controls and menus at their places, and how they follow
// the window's size.
#include "app/window/ControlFreeze.h"
#include "app/window/DirectoryList.h"
#include "app/window/Marquent.h"
#include "app/window/MenuShortcutPrecedence.h"
#include "app/workbench/PatternItems.h"
#include "common/ColorValue.h"
#include "datepicker/widgets/CalanderForm.h"
#include "filelist/widgets/ListPlus.h"
#include "filelist/widgets/ListPlus1Definition.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

namespace {

constexpr int kMinimumInnerWidth = 800;
constexpr int kSnapOuterWidth = 810;
constexpr int kMinimumInnerHeight = 260;
constexpr int kSnapOuterHeight = 318;
constexpr quint32 kWindowTextValue = 0x80000008;
constexpr quint32 kPaleYellowValue = 0x00C0FFFF; // RGB 255, 255, 192
constexpr quint32 kActiveCaptionValue = 0x80000002;
constexpr quint32 kButtonFaceValue = 0x8000000F;

// The tokens after the box's own line. Rich text, escaped: a tool tip would
// take "<Taken>" for a markup tag and show nothing of it.
QString patternToolTip() {
    const QString text = QStringLiteral(
        "Filename and number, # is where the number will be placed in the filename...\n"
        "<Taken> or <Taken yyyy-MM-dd HH.mm.ss>: the date a photo was taken; "
        "<Camera>, <Width>, <Height>\n"
        "<Artist>, <Album>, <Title>, <Track>, <Year>: the tags of a song\n"
        "<Modified yyyy-MM-dd>, <Created yyyy-MM-dd>, <Name>: the file's dates and its name "
        "without the extension\n"
        "<Taken|Modified yyyy-MM-dd>: the first value the file has; "
        "a file without one is marked and keeps its name");
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

QFont arial(double points, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

template <typename W>
W* place(W* widget, const char* name, int x, int y, int w, int h, const QString& tip = {}) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    widget->setFont(arial(9));
    if (!tip.isEmpty())
        widget->setToolTip(tip);
    return widget;
}

QComboBox* editableList(QWidget* parent, const QStringList& items, const QString& text) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    // The box holds exactly the keys typed: an inline completion would turn
    // "Del" into the Delete template or "Ca" into the Case mode.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setEditText(text);
    // Left alone, the box counts a typed text that equals an item as that
    // item chosen, on Enter and on leaving the box; only the list chooses.
    QObject::disconnect(box->lineEdit(), &QLineEdit::returnPressed, box, nullptr);
    QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    return box;
}

QGroupBox* frame(QWidget* parent, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setFlat(false);
    return box;
}

QString withTempDirectory(QString text) {
    return text.replace(QStringLiteral("C:\\Temp\\"), QDir::tempPath() + QLatin1Char('/'));
}

} // namespace

void Marquent::createControls() {
    setFont(arial(9));
    QWidget* area = centralWidget();

    Frame4 = place(frame(area, QStringLiteral("Drive :")), "Frame4", 6, 3, 73, 44);
    drvList = place(new QComboBox(Frame4), "drvList", 9, 15, 59, 23);

    Frame3 = place(frame(area, QStringLiteral("Directory :")), "Frame3", 84, 3, 597, 44);
    Dr = place(new QLineEdit(Frame3), "Dr", 9, 15, 451, 22,
               QStringLiteral("Select Source Directory..."));
    Combo1 = place(
        editableList(Frame3,
                     {QStringLiteral("*.JPG"), QStringLiteral("*.GIF"), QStringLiteral("*.PNG"),
                      QStringLiteral("*.DOC"), QStringLiteral("*.TXT"), QStringLiteral("*.*"),
                      QStringLiteral("*.OCX"), QStringLiteral("*.DLL"), QStringLiteral("*.ZIP"),
                      QStringLiteral("*.RAR"), QStringLiteral("*.HTM"), QStringLiteral("*.MP3")},
                     QStringLiteral("*.*")),
        "Combo1", 465, 15, 65, 23, QStringLiteral("Selected File Type..."));
    Command4 =
        place(new QPushButton(QStringLiteral("Select"), Frame3), "Command4", 534, 15, 55, 22);
    Command4->setAccessibleDescription(QStringLiteral("Shows or hides the directory list"));

    ListPlus1 = new ListPlus(area);
    ListPlus1->setObjectName(QStringLiteral("ListPlus1"));
    ListPlus1->readProperties(listPlus1Properties());
    ListPlus1->setToolTip(listPlus1ToolTip());
    ListPlus1->setGeometry(6, 51, 784, 309);

    Frame1 = place(frame(area, QStringLiteral("Generate Filenames  :")), "Frame1", 6, 363, 678, 82);
    Text1 = place(editableList(Frame1, patternItemTexts(), QStringLiteral("New_Filename_#")),
                  "Text1", 8, 19, 411, 23, patternToolTip());
    Text1->setFont(arial(9, true));
    // Typed in the window text colour of the light desktop the yellow was
    // chosen on: a dark palette's would be white on pale yellow.
    const ColorPair pattern = colorPair(kWindowTextValue, kPaleYellowValue, Text1->palette());
    Text1->lineEdit()->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                                         .arg(pattern.background.name(), pattern.text.name()));
    Text2 =
        place(editableList(Frame1,
                           {QStringLiteral(".???"), QStringLiteral(".jpg"), QStringLiteral(".png"),
                            QStringLiteral(".gif"), QStringLiteral(".doc"), QStringLiteral(".mp3")},
                           QStringLiteral(".???")),
              "Text2", 423, 19, 57, 23, QStringLiteral("Change File Extentions or Not ..."));
    Zeros = place(
        editableList(Frame1,
                     {QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("000"),
                      QStringLiteral("0000"), QStringLiteral("00000"), QStringLiteral("000000")},
                     QStringLiteral("00000")),
        "Zeros", 487, 19, 81, 23, QStringLiteral("Type of numbering..."));
    Command2 = place(new QPushButton(QStringLiteral("Generate"), Frame1), "Command2", 579, 15, 89,
                     25, QStringLiteral("Create New filenames..."));
    Command2->setFont(arial(9.75, true, true));
    Label1[0] = place(new QLabel(QStringLiteral("Replace :"), Frame1), "Label1(0)", 8, 51, 57, 17);
    Label1[1] = place(new QLabel(QStringLiteral("With :"), Frame1), "Label1(1)", 300, 49, 30, 15);
    for (QLabel* label : Label1)
        label->setFont(arial(9, false, true));
    R1[0] =
        place(new QLineEdit(Frame1), "R1(0)", 64, 48, 233, 22, QStringLiteral("Replace Text..."));
    R1[1] = place(new QLineEdit(Frame1), "R1(1)", 336, 48, 233, 22,
                  QStringLiteral("With this Text..."));
    for (std::size_t i = 0; i < R1.size(); ++i) {
        R1[i]->setMaxLength(20);
        // Read by its label, not by the frame around both.
        Label1[i]->setBuddy(R1[i]);
    }
    Command5 = place(new QPushButton(QStringLiteral("Replace"), Frame1), "Command5", 579, 48, 89,
                     22, QStringLiteral("Replace Sections of Generated Destination filenames..."));
    Command5->setFont(arial(9, true, true));

    Attributes = place(frame(area, QStringLiteral("Set Attributes :")), "Attributes", 690, 363, 99,
                       82, QStringLiteral("Set file Attributes "));
    const QString attributeTip = QStringLiteral("Files Attributes...");
    CheckN0 = place(new QCheckBox(QStringLiteral("Normal"), Attributes), "CheckN(0)", 9, 15, 86, 15,
                    attributeTip);
    Check1[2] = place(new QCheckBox(QStringLiteral("Hidden"), Attributes), "Check1(2)", 9, 30, 73,
                      15, attributeTip);
    Check1[1] = place(new QCheckBox(QStringLiteral("Read-Only"), Attributes), "Check1(1)", 9, 45,
                      88, 15, attributeTip);
    Check1[3] = place(new QCheckBox(QStringLiteral("System"), Attributes), "Check1(3)", 9, 60, 68,
                      15, attributeTip);

    Command1 = place(new QPushButton(QStringLiteral("Start Renaming"), area), "Command1", 690, 453,
                     98, 43, QStringLiteral("Start the batch renaming process..."));
    Command1->setFont(arial(9.75, true, true));
    // A run disables the button while its caption shows the progress: keep
    // that caption in the button text colour, not the pale disabled grey.
    QPalette progress = Command1->palette();
    progress.setColor(QPalette::Disabled, QPalette::ButtonText,
                      progress.color(QPalette::Active, QPalette::ButtonText));
    Command1->setPalette(progress);

    Frame2 = place(frame(area, QStringLiteral("Batch Command Line :")), "Frame2", 6, 447, 678, 49);
    Text3 =
        place(editableList(
                  Frame2,
                  {QStringLiteral("Delete Sourcefiles$"),
                   withTempDirectory(QStringLiteral("Filecopy Sourcefiles$ C:\\Temp\\Destnames$")),
                   QStringLiteral("SetFileAttributes Sourcefiles$")},
                  withTempDirectory(QStringLiteral("Filecopy Sourcefiles$ C:\\Temp\\Destnames$"))),
              "Text3", 9, 18, 514, 23,
              QStringLiteral("Run a command line for each of the source filenames..."));
    Command6 = place(new QPushButton(QStringLiteral("CMD"), Frame2), "Command6", 528, 15, 49, 25);
    Command6->setAccessibleDescription(QStringLiteral("Opens a terminal in the source directory"));
    Command3 = place(new QPushButton(QStringLiteral("Execute"), Frame2), "Command3", 581, 15, 89,
                     25, QStringLiteral("Run your own command line on source directory files..."));
    Command3->setFont(arial(9, true));
    CMDr = place(new QLabel(Frame2), "CMDr", 141, 0, 3, 15);
    showCaptionColour();
    CMDr->adjustSize();

    // Drops down over the list, so it is made last and raised when shown.
    dirList = place(new DirectoryList(platform_, area), "dirList", 93, 18, 451, 210);
    dirList->setAccessibleName(QStringLiteral("Directories"));
    // A screen reader names a box by its current text and labels it by its
    // frame, which the three boxes of generation share: their text fields
    // say what each holds.
    const std::pair<QComboBox*, const char*> fields[] = {{Combo1, "File type"},
                                                         {Text1, "Pattern"},
                                                         {Text2, "Extension"},
                                                         {Zeros, "Numbering"},
                                                         {Text3, "Batch command line"}};
    for (const auto& [box, name] : fields)
        box->lineEdit()->setAccessibleName(QLatin1String(name));
    dirList->hide();
}

// The active caption's colour on the frame's face, made legible where a
// palette puts them close together.
void Marquent::showCaptionColour() {
    QPalette palette = CMDr->palette();
    palette.setColor(QPalette::WindowText,
                     colorPair(kActiveCaptionValue, kButtonFaceValue, palette).text);
    CMDr->setPalette(palette);
}

void Marquent::createMenus() {
    const auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* action =
            caption == QStringLiteral("-") ? menu->addSeparator() : menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileOption"));
    Undo_Rename = item(file, "Undo_Rename", QStringLiteral("Undo Renaming..."));
    Undo_Rename->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Undo_Rename->setEnabled(false);
    // Not Delete: a Del meant for a box's text must never delete a file.
    new MenuShortcutPrecedence(this, {Undo_Rename});
    item(file, "UndoB", QStringLiteral("-"));
    DeleteFileMenu = item(file, "DeleteFileMenu", QStringLiteral("Delete"));
    DeleteFileMenu->setShortcut(QKeySequence(Qt::Key_Delete));
    DeleteFileMenu->setVisible(false);
    SaveSc = item(file, "SaveSc", QStringLiteral("Save Source Directory..."));
    PrintC = item(file, "PrintC", QStringLiteral("&Print Source Directory..."));
    item(file, "Ap", QStringLiteral("-"));
    ExitNow = item(file, "ExitNow", QStringLiteral("E&xit..."));

    QMenu* search = menuBar()->addMenu(QStringLiteral("&Search"));
    search->setObjectName(QStringLiteral("Sfd"));
    FindInFile[0] = item(search, "FindInFile(0)", QStringLiteral("Search Source Filenames..."));
    FindInFile[1] =
        item(search, "FindInFile(1)", QStringLiteral("Search Inside Each Source File..."));

    QMenu* about = menuBar()->addMenu(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("FilE"));
    About[0] = item(about, "About(0)",
                    QStringLiteral("Rename and set attributes of up to 1,000,000 files at once."));
    About[1] = item(about, "About(1)", QStringLiteral("-"));
    About[2] =
        item(about, "About(2)",
             QStringLiteral(
                 "Remember : Long filenames will fragment the file table, this will slow down "
                 "the renaming process due "));
    About[3] = item(
        about, "About(3)",
        QStringLiteral("to relocation of large filenames in the file table. DEFRAG the hard disk "
                       "afterwards will greatly increase "));
    About[4] = item(about, "About(4)", QStringLiteral("the speed of file access..."));
    for (int i : {0, 2, 3, 4})
        About[size_t(i)]->setEnabled(false);
    item(about, "QW", QStringLiteral("-"));
    qe = item(about, "qe", QStringLiteral("Tolvane Web Site..."));

    // F10 opens the menu bar, as desktops on this system do.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().value(0)); });
}

void Marquent::layoutForSize(QSize inner) {
    const int frameWidth = frameGeometry().width() - width();
    const int frameHeight = frameGeometry().height() - height();
    if (inner.width() < kMinimumInnerWidth)
        resize(kSnapOuterWidth - frameWidth, height());
    if (inner.height() < kMinimumInnerHeight)
        resize(width(), kSnapOuterHeight - frameHeight);
    const int w = inner.width();
    const int h = inner.height();
    ListPlus1->resize(w - 10, h - 190);
    Command1->move(w - 104, h - 45);
    Frame2->move(Frame2->x(), h - 50);
    Attributes->move(Attributes->x(), h - 135);
    Frame1->move(Frame1->x(), h - 135);
}

void Marquent::createFreeze() {
    // What would start another file operation or change the listing;
    // scrolling, looking and opening stay.
    QList<QObject*> controls{Command1,
                             Undo_Rename,
                             Command2,
                             Command5,
                             Command3,
                             Command6,
                             FindInFile[0],
                             FindInFile[1],
                             SaveSc,
                             PrintC,
                             DeleteFileMenu,
                             drvList,
                             Dr,
                             Command4,
                             dirList,
                             Combo1,
                             ListPlus1->CalanderForm1(),
                             ListPlus1->CalanderForm2()};
    for (int i = 0; i < ListPlus::kHeaderButtons; ++i)
        controls.append(ListPlus1->SortButton(i));
    freeze_ = std::make_unique<ControlFreeze>(controls, ListPlus1);
}
