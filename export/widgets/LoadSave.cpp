/*
 * Runs the modal save dialog and turns the user's choices into a SaveTarget. Showing it refills
 * the drives and rereads the directory list, whose reader, readFolder, fills the file list from
 * the same pass. A new directory comes back through directoryChanged, which remembers it for its
 * drive and selects that drive. saveFileName_ carries the outcome: the name box and takeName set
 * it, reject empties it, and askSaveTarget looks at it once exec returns.
 */
#include "export/widgets/LoadSave.h"

#include "export/core/FolderContents.h"
#include "export/widgets/FolderList.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace {
// Characters that are no part of a portable file name, so typing drops them.
const QString kRefusedCharacters = QStringLiteral("\\/:*?\"<>|");
constexpr int kNameMaxLength = 256;

// Hands the control back so that it can be named inside the initializer list.
template <typename T> T* named(T* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}
} // namespace

// The directory list's reader uses platform_ and pattern_, which are initialised after dirList.
// That works because FolderList only stores the reader while it is being constructed.
LoadSave::LoadSave(Platform& platform, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      txtSearchSpec(named(new QLineEdit(this), "txtSearchSpec")),
      filList(named(new QListWidget(this), "filList")),
      dirList(named(new FolderList([this](const QString& path) { return readFolder(path); }, this),
                    "dirList")),
      drvList(named(new QComboBox(this), "drvList")), Combo1(named(new QComboBox(this), "Combo1")),
      platform_(platform) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    setModal(true);
    setFixedSize(420, 236);

    command1_ = {named(new QPushButton(this), "Command1(1)"),
                 named(new QPushButton(QStringLiteral("Cancel"), this), "Command1(2)")};
    labels_ = {named(new QLabel(QStringLiteral("File &Name:"), this), "Label1"),
               named(new QLabel(QStringLiteral("&Directories:"), this), "Label2"),
               named(new QLabel(QStringLiteral("List Files of &Type:"), this), "Label3"),
               named(new QLabel(QStringLiteral("Dri&ves:"), this), "Label4")};
    // Same order as labels_: each label's "&" shortcut moves the focus to the control at the same
    // index.
    const std::array<QWidget*, 4> buddies = {txtSearchSpec, dirList, Combo1, drvList};
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i]->setBuddy(buddies[i]);
        labels_[i]->installEventFilter(this);
    }

    labels_[0]->setGeometry(8, 6, 150, 16);
    txtSearchSpec->setGeometry(8, 24, 150, 22);
    filList->setGeometry(8, 50, 150, 130);
    labels_[1]->setGeometry(170, 6, 150, 16);
    dirList->setGeometry(170, 24, 150, 156);
    labels_[2]->setGeometry(8, 186, 150, 16);
    Combo1->setGeometry(8, 204, 150, 22);
    labels_[3]->setGeometry(170, 186, 150, 16);
    drvList->setGeometry(170, 204, 150, 22);
    Command1(1)->setGeometry(332, 24, 80, 26);
    Command1(2)->setGeometry(332, 56, 80, 26);
    Command1(1)->setDefault(true);

    txtSearchSpec->setMaxLength(kNameMaxLength);
    txtSearchSpec->installEventFilter(this);
    connect(txtSearchSpec, &QLineEdit::textChanged, this,
            [this](const QString& text) { saveFileName_ = text; });
    // textEdited reports the user's edits only, so a name put in by setText skips the filter.
    connect(txtSearchSpec, &QLineEdit::textEdited, this, &LoadSave::dropRefusedCharacters);
    connect(filList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { txtSearchSpec->setText(item->text()); });
    connect(filList, &QListWidget::itemDoubleClicked, this, [this] {
        takeName();
        accept();
    });
    connect(dirList, &FolderList::changed, this, &LoadSave::directoryChanged);
    // activated fires for the user's choice only, so showDriveOf can set the index without coming
    // back to driveChosen.
    connect(drvList, &QComboBox::activated, this, &LoadSave::driveChosen);
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        pattern_ = Combo1->itemText(index);
        // "*.rtf" gives "rtf"; this relies on types of three letters.
        saveType_ = pattern_.right(3);
        rereadFiles();
        txtSearchSpec->setFocus();
    });
    // After a cancel saveFileName_ is empty while the box still holds its text, so the name is
    // taken again here in case the user saves without typing.
    connect(Command1(1), &QPushButton::clicked, this, [this] {
        takeName();
        accept();
    });
    connect(Command1(2), &QPushButton::clicked, this, &LoadSave::reject);

    // Read when shown: the dialog is made with the main window and may
    // never be opened.
    dirList->startAt(platform_.currentDirectory());
}

std::optional<SaveTarget> LoadSave::askSaveTarget() {
    saveType_ = QStringLiteral("csv");
    Combo1->clear();
    Combo1->addItems({QStringLiteral("*.csv"), QStringLiteral("*.rtf"), QStringLiteral("*.xls")});
    Combo1->setCurrentIndex(0);
    // Set by hand, since setCurrentIndex does not emit activated. It must be in place before exec,
    // because showing the dialog reads the files with this pattern.
    pattern_ = QStringLiteral("*.csv");
    setWindowTitle(QStringLiteral("Save As..."));
    Command1(1)->setText(QStringLiteral("Save"));
    // The result code is not needed: a cancel leaves saveFileName_ empty, and saving with an empty
    // box counts as a cancel too.
    exec();
    if (saveFileName_.isEmpty())
        return std::nullopt;
    // "list" in "/usr/share" becomes "/usr/share/list"; cleanPath folds the double slash that the
    // root directory would give.
    const QString name = QDir::isAbsolutePath(saveFileName_)
                             ? saveFileName_
                             : QDir::cleanPath(directory() + QLatin1Char('/') + saveFileName_);
    return SaveTarget{name, saveType_};
}

QString LoadSave::directory() const {
    return dirList->path();
}

// Cancel, Escape and the close box all come here.
void LoadSave::reject() {
    saveFileName_.clear();
    QDialog::reject();
}

void LoadSave::takeName() {
    saveFileName_ = txtSearchSpec->text();
}

void LoadSave::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    rereadLists();
}

void LoadSave::rereadLists() {
    // Volumes come and go between saves.
    drvList->clear();
    for (const QString& root : platform_.volumes())
        drvList->addItem(root, root);
    // The drives must be filled in by now: if the directory is gone, reread emits changed, and
    // directoryChanged looks the drive up in drvList.
    dirList->reread();
    // An unchanged directory emits no signal, so its drive is selected and remembered here.
    showDriveOf(dirList->path());
    lastDirectory_[driveOf(dirList->path())] = dirList->path();
}

// The directory list reads through here, so one pass over a directory
// gives both lists.
std::optional<QStringList> LoadSave::readFolder(const QString& directory) {
    // On failure the file list is left alone, just as FolderList keeps its entries, so the two
    // still match.
    std::optional<FolderContents> contents = readFolderContents(platform_, directory, pattern_);
    if (!contents)
        return std::nullopt;
    showFiles(contents->files);
    return std::move(contents->subdirectories);
}

// Another type: the directory stays, its files are read again.
void LoadSave::rereadFiles() {
    const std::optional<FolderContents> contents =
        readFolderContents(platform_, dirList->path(), pattern_);
    // An unreadable directory shows no files here, while the directory list keeps its entries.
    showFiles(contents ? contents->files : QStringList());
}

void LoadSave::showFiles(const QStringList& names) {
    filList->clear();
    filList->addItems(names);
}

void LoadSave::directoryChanged(const QString& path) {
    lastDirectory_[driveOf(path)] = path;
    showDriveOf(path);
    takeName();
}

// Goes back to the directory last shown on the drive, or to the drive's root if there is none or
// it can no longer be read.
void LoadSave::driveChosen(int index) {
    const QString root = drvList->itemData(index).toString();
    // A drive that cannot be entered gives way to the one being shown.
    if (!dirList->setPath(lastDirectory_.value(root, root)) && !dirList->setPath(root))
        showDriveOf(dirList->path());
}

void LoadSave::showDriveOf(const QString& path) {
    const int index = drvList->findData(driveOf(path));
    if (index >= 0)
        drvList->setCurrentIndex(index);
}

// The longest matching root wins. With roots "/", "/media" and "/media/usb", the path
// "/media/usb/a" belongs to "/media/usb", but "/media/usb2" to "/media", because a root must be
// followed by a slash.
QString LoadSave::driveOf(const QString& path) const {
    QString best = QStringLiteral("/");
    for (int i = 0; i < drvList->count(); ++i) {
        const QString root = drvList->itemData(i).toString();
        const bool inside = root == u"/" || path == root || path.startsWith(root + u'/');
        if (inside && root.size() > best.size())
            best = root;
    }
    return best;
}

bool LoadSave::eventFilter(QObject* watched, QEvent* event) {
    // A press on any of the four labels moves the focus to the type box and goes no further.
    if (event->type() == QEvent::MouseButtonPress &&
        std::find(labels_.begin(), labels_.end(), watched) != labels_.end()) {
        Combo1->setFocus();
        return true;
    }
    if (watched == txtSearchSpec && event->type() == QEvent::KeyPress)
        return nameKeyFiltered(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

// Enter goes to the default button rather than saving at once.
bool LoadSave::nameKeyFiltered(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Command1(1)->setFocus();
        return true;
    }
    const QString text = event->text();
    // True swallows the key. Arrows and other keys without text must get through, and all_of is
    // true for an empty text, hence the first test.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                          [](QChar c) { return kRefusedCharacters.contains(c); });
}

// Pasted or dropped text loses what a typed key would have lost, so no
// "../" or absolute path gets in that way either. A name set from the file
// list is the file's own and stays whole.
void LoadSave::dropRefusedCharacters(const QString& edited) {
    QString kept;
    kept.reserve(edited.size());
    // Each character dropped before the cursor moves it back by one: "a/b" with the cursor at 3
    // becomes "ab" with the cursor at 2.
    int cursor = txtSearchSpec->cursorPosition();
    for (qsizetype i = 0; i < edited.size(); ++i) {
        if (!kRefusedCharacters.contains(edited[i]))
            kept.append(edited[i]);
        else if (i < txtSearchSpec->cursorPosition())
            --cursor;
    }
    // With nothing dropped the box is left alone, as setText would clear its undo history.
    if (kept.size() == edited.size())
        return;
    // Emits textChanged, which updates saveFileName_, but not textEdited, so this slot is not
    // entered again.
    txtSearchSpec->setText(kept);
    txtSearchSpec->setCursorPosition(cursor);
}
