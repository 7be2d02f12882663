/*
 * Puts the list control together: a drawing surface that carries the header buttons, two scroll
 * bars and two date pickers. UserControl_Resize is the layout pass, which works out columns and
 * places the controls; REFscreen draws the picture from the model, the columns and the bars'
 * values, and most model signals lead straight to it. The event filter turns the surface's mouse,
 * wheel and key input into model changes, border drags and signals to the host. clickedPosition_
 * and the model's current row together decide which line the keys start from.
 */
#include "filelist/widgets/ListPlus.h"

#include "common/ColorValue.h"
#include "datepicker/widgets/CalanderForm.h"
#include "filelist/core/ListKeys.h"
#include "filelist/widgets/ListAccessible.h"
#include "filelist/widgets/ListSurface.h"
#include "filelist/widgets/TextCursor.h"
#include "scrollbar/RealvScroll.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <initializer_list>

using namespace listlayout;

namespace {

// Place and tooltip of one header button; a null toolTip leaves the button without one.
struct ButtonStart {
    QRect place;
    const char* toolTip;
};

// The header buttons as a new control has them; the layout pass then sets
// their x and width.
constexpr std::array<ButtonStart, ListPlus::kHeaderButtons> kButtonStarts{{
    {{0, 0, 57, 17}, "Sort by Number..."},
    {{56, 0, 41, 17}, "Sort by Creation Date and Time..."},
    {{96, 0, 49, 17}, "Sort by Creation Date and Time..."},
    {{144, 0, 41, 17}, "Sort by Source Filenames..."},
    {{184, 0, 41, 17}, "Sort by Destination Filenames..."},
    {{224, 0, 41, 17}, "Sort by File Size..."},
    {{264, 0, 41, 17}, nullptr},
}};

constexpr quint32 kButtonTextValue = 0x80000012;
constexpr quint32 kLightYellowValue = 0x00C0FFFF; // RGB 255, 255, 192

// The width of 17 is used again in placeCalanderForm as the collapsed width, and the y stays as
// set here because later moves change only x.
constexpr std::array<QRect, 2> kCalanderFormStarts{{{54, -2, 17, 16}, {120, -2, 17, 16}}};

// Stands where a date picker goes until one is put there.
} // namespace

// Builds the controls and wires them up; their real places come from the first layout pass. Qt
// calls slots in the order they were connected, so for each model signal REFscreen comes before
// the announcement, and a screen reader that asks back finds the list already redrawn.
ListPlus::ListPlus(QWidget* parent)
    : QFrame(parent), UserControl(new ListSurface(this)),
      HScroll1_(new QScrollBar(Qt::Horizontal, UserControl)), sBar_(new RealvScroll(UserControl)) {
    installListAccessibility();
    style_.font = QFont(QStringLiteral("Arial"));
    style_.font.setPointSizeF(9);

    UserControl->setObjectName(QStringLiteral("UserControl"));
    // Without tracking, moves arrive only with a button down, and the pointer would not change its
    // shape over a column border.
    UserControl->setMouseTracking(true);
    UserControl->setFocusPolicy(Qt::StrongFocus);
    // All input to the surface goes through eventFilter here; the focus proxy hands focus given to
    // the frame on to the surface, where the keys are read.
    UserControl->installEventFilter(this);
    setFocusProxy(UserControl);

    const QFont buttonFont(QStringLiteral("Arial"), 8);
    for (int k = 0; k < kHeaderButtons; ++k) {
        auto* button = new QPushButton(UserControl);
        button->setObjectName(QStringLiteral("SortButton(%1)").arg(k));
        button->setGeometry(kButtonStarts[std::size_t(k)].place);
        button->setFont(buttonFont);
        button->setCursor(Qt::ArrowCursor);
        if (const char* tip = kButtonStarts[std::size_t(k)].toolTip)
            button->setToolTip(QString::fromLatin1(tip));
        // Buttons from 2 on stay hidden until the layout pass shows as many as cSelect_ asks for.
        button->setVisible(k < 2);
        // Filtered so that the wheel over a button scrolls the rows and entering a button ends the
        // border cursor.
        button->installEventFilter(this);
        // The clicked row is forgotten before the host hears of the click, since after a sort its
        // position would belong to another file. Nothing is sorted here; that is left to whoever
        // takes headerClicked.
        connect(button, &QPushButton::clicked, this, [this, k] {
            forgetClickedRow();
            emit headerClicked(k);
        });
        SortButton_[std::size_t(k)] = button;
    }
    // Its caption in the button text colour of the light desktop the yellow
    // was chosen on: a dark palette's would be pale on pale.
    QPalette lightYellow = SortButton_[4]->palette();
    const ColorPair caption = colorPair(kButtonTextValue, kLightYellowValue, lightYellow);
    lightYellow.setColor(QPalette::Button, caption.background);
    lightYellow.setColor(QPalette::ButtonText, caption.text);
    SortButton_[4]->setPalette(lightYellow);

    HScroll1_->setObjectName(QStringLiteral("HScroll1"));
    HScroll1_->setGeometry(0, 96, 289, 17);
    HScroll1_->setRange(0, 400);
    HScroll1_->setSingleStep(3);
    HScroll1_->setPageStep(20);
    HScroll1_->setCursor(Qt::ArrowCursor);
    connect(HScroll1_, &QScrollBar::valueChanged, this, &ListPlus::HScroll1_Change);

    sBar_->setObjectName(QStringLiteral("sBar"));
    sBar_->setGeometry(288, 0, 25, 111);
    sBar_->setMousePointer(1);
    sBar_->installEventFilter(this);
    connect(sBar_, &RealvScroll::Change, this, &ListPlus::SBar_Change);
    // Qt hands a disabled widget's mouse events to its parent, the surface,
    // which would take them for a click on the row beside the bar.
    for (QWidget* bar : std::initializer_list<QWidget*>{HScroll1_, sBar_})
        bar->setAttribute(Qt::WA_NoMousePropagation);

    // Array slots 0 and 1 belong to columns 1 and 2, hence the + 1 in the names and in
    // headerDateChanged.
    for (int i = 0; i < 2; ++i) {
        auto* picker = new CalanderForm(UserControl);
        picker->setObjectName(QStringLiteral("CalanderForm%1").arg(i + 1));
        picker->setFontName(QStringLiteral("Courier New"));
        picker->setFontSize(9);
        picker->move(kCalanderFormStarts[std::size_t(i)].topLeft());
        picker->setCursor(Qt::ArrowCursor);
        // The pickers lie over the header buttons.
        picker->raise();
        connect(picker, &CalanderForm::Change, this, [this, i] { headerDateChanged(i + 1); });
        CalanderForm_[std::size_t(i)] = picker;
    }
    // New rows need the whole layout pass, as the number column's width and the bar's range depend
    // on the row count; the other signals need only a redraw.
    connect(&model_, &FileListModel::rowsReplaced, this, &ListPlus::rowsReplaced);
    connect(&model_, &FileListModel::redrawRequested, this, &ListPlus::REFscreen);
    connect(&model_, &FileListModel::orderChanged, this, &ListPlus::REFscreen);
    connect(&model_, &FileListModel::selectionChanged, this, &ListPlus::REFscreen);
    connect(&model_, &FileListModel::currentChanged, this, &ListPlus::REFscreen);
    connect(&model_, &FileListModel::redrawRequested, this,
            [this] { announceListChange(UserControl, ListChange::Texts); });
    connect(&model_, &FileListModel::orderChanged, this,
            [this] { announceListChange(UserControl, ListChange::Order); });
    for (auto changed : {&FileListModel::selectionChanged, &FileListModel::currentChanged})
        connect(&model_, changed, this, [this] {
            // The current line is also the focused cell, so either change may have moved the focus
            // too.
            announceListChange(UserControl, ListChange::Selection);
            announceListFocus(UserControl);
        });
    connect(&model_, &FileListModel::marksChanged, this, &ListPlus::REFscreen);

    // Qt holds back the resize event of a hidden widget until it is shown, so the surface gets its
    // size here directly.
    resize(313, 113);
    UserControl->setGeometry(contentsRect());
}

// The button and the picker take the caption back from the model instead of using TitleString, so
// all three show the same text. An index without a button goes to the model alone.
void ListPlus::NameButton(int index, const QString& TitleString) {
    model_.NameButton(index, TitleString);
    if (index >= 0 && index < kHeaderButtons)
        SortButton_[std::size_t(index)]->setText(model_.caption(index));
    if (index == FileListModel::Date1Column || index == FileListModel::Date2Column)
        CalanderForm_[std::size_t(index - 1)]->setColumnName(model_.caption(index));
}

QString ListPlus::GetDate1() const {
    return CalanderForm_[0]->Text();
}
QString ListPlus::GetDate2() const {
    return CalanderForm_[1]->Text();
}

void ListPlus::ClearDate() {
    for (CalanderForm* picker : CalanderForm_)
        picker->setText(QString());
}

// The index is 1 or 2, as the model counts the dates; the picker's slot is one less.
void ListPlus::headerDateChanged(int index) {
    model_.setHeaderDate(index, CalanderForm_[std::size_t(index - 1)]->Text());
}

QWidget* ListPlus::surface() const {
    return UserControl;
}

int ListPlus::HScrollOffset() const {
    return HScroll1_->value();
}

// The full layout pass, run after a new size, new rows or a changed scroll setting. The order
// counts: columns first, then the buttons that follow them, then the row metrics with a redraw,
// and last the pickers, which take their x from the buttons.
void ListPlus::UserControl_Resize() {
    // Tells placeSurface that a layout exists and has to be renewed from now on.
    laidOut_ = true;
    for (int k = 2; k < kHeaderButtons; ++k)
        SortButton_[std::size_t(k)]->hide();
    const QString widest = QString::number(model_.ItemTotal()) + QLatin1Char('W');
    // The number column's width is the one value carried over into the new columns below, so it
    // has to be worked out before them.
    columns_.ColumnLeft[1] =
        numberColumnWidth(QFontMetricsF(style_.font, UserControl).horizontalAdvance(widest));
    // A lower maximum can move the bar, which redraws with the old columns.
    HScroll1_->setMaximum(noScroll_ == 1 ? 400 : 0);
    HScroll1_->setVisible(noScroll_ == 1);
    const int scaleWidth = UserControl->width();
    const int scaleHeight = UserControl->height();
    // Starts again from the number width, the scroll range and the surface width, so borders the
    // user has dragged go back to their default places on each pass.
    columns_ = defaultColumns(columns_.ColumnLeft[1], HScroll1_->maximum(), scaleWidth);
    placeHeaderButtons(false);
    for (int k = 2; k < kHeaderButtons && k <= cSelect_; ++k)
        SortButton_[std::size_t(k)]->show();
    sBar_->setGeometry(scaleWidth - sBar_->width(), sBar_->y(), sBar_->width(), scaleHeight);
    // Redraws as its last step and therefore needs the new columns in place.
    ReSizeFont();
    placeCalanderForm(1);
    placeCalanderForm(2);
    HScroll1_->setGeometry(HScroll1_->x(), scaleHeight - kHeaderHeight, scaleWidth - 25,
                           HScroll1_->height());
}

// Fits the buttons to columns_ without touching their y or height. The pickers are moved along
// only on request: during a border drag they follow at once, while the layout pass places them
// itself afterwards.
void ListPlus::placeHeaderButtons(bool withCalanderForms) {
    if (cSelect_ < 1)
        return;
    const int offset = HScrollOffset();
    QPushButton* number = SortButton_[0];
    number->resize(headerWidth(columns_, 0, cSelect_), number->height());
    for (int k = 1; k < kHeaderButtons && k <= cSelect_; ++k) {
        QPushButton* button = SortButton_[std::size_t(k)];
        button->setGeometry(headerX(columns_, k, offset), button->y(),
                            headerWidth(columns_, k, cSelect_), button->height());
        // A picker hangs on the left edge of the button after its date column, so moving button 2
        // moves picker 1 and moving button 3 moves picker 2.
        if (withCalanderForms && (k == 2 || k == 3))
            placeCalanderForm(k - 1);
    }
}

void ListPlus::placeCalanderForm(int index) {
    // Each picker sits at the right end of its date column's header.
    // By the collapsed width, so an open calendar does not push it aside.
    QWidget* picker = CalanderForm_[std::size_t(index - 1)];
    const int width = kCalanderFormStarts[std::size_t(index - 1)].width();
    // With the next button at x 150 and a width of 17, the picker goes to 133 and ends where that
    // button begins.
    picker->move(SortButton_[std::size_t(index + 1)]->x() - width, picker->y());
}

// Brings the vertical bar in line with the row height, the surface height and the row count. The
// large change is set before the maximum, which is worked out from it.
void ListPlus::ReSizeFont() {
    rowHeight_ = TextCursor::lineHeight(style_.font, UserControl);
    const int scaleHeight = UserControl->height();
    sBar_->setValueLargeChange(rowsThatFit(scaleHeight, rowHeight_));
    // No value means there is nothing to scroll: the bar is disabled with a maximum of 0, and the
    // wheel then does nothing either.
    const std::optional<qint32> maximum =
        scrollMaximum(model_.ItemTotal(), sBar_->ValueLargeChange(), scaleHeight, rowHeight_);
    sBar_->setValueMax(maximum.value_or(0));
    sBar_->setEnabled(maximum.has_value());
    // The bar sizes its thumb only in its render pass; without one here the
    // thumb keeps the length of an older range (0 after an empty one), and
    // a drag then cannot reach the last rows.
    sBar_->Refresh();
    REFscreen();
}

// Draws everything anew into the surface's picture and asks for a repaint. When fitPicture returns
// false there is nothing to draw into, and the call ends without effect.
void ListPlus::REFscreen() {
    if (!UserControl->fitPicture())
        return;
    // The braces fill a ListView by position, so the values must keep the order of its fields;
    // several are plain ints and a swap would still compile.
    drawList(UserControl->picture(), style_, palette(),
             {model_, columns_, cSelect_, HScrollOffset(), sBar_->Value(), rowHeight_, listed_});
    // The focus line depends on the bar's value and on the current row, both of which lead here
    // when they change.
    placeFocusLine();
    UserControl->update();
}

// Scrolling sideways changes no width, so the buttons are only moved. Hidden ones are moved too
// and stand right when they are shown.
void ListPlus::HScroll1_Change() {
    REFscreen();
    const int offset = HScrollOffset();
    SortButton_[0]->move(-offset, SortButton_[0]->y());
    for (int k = 1; k < kHeaderButtons; ++k) {
        QPushButton* button = SortButton_[std::size_t(k)];
        button->move(headerX(columns_, k, offset), button->y());
    }
}

// The value 1 shows the horizontal bar with a range up to 400; any other value hides it and sets
// its range to 0.
void ListPlus::setNoScroll(qint16 New_NoScroll) {
    noScroll_ = New_NoScroll;
    UserControl_Resize();
}

void ListPlus::setMaxWidth(qint16 New_MaxWidth) {
    const int maximum = New_MaxWidth - UserControl->width();
    HScroll1_->setMaximum(maximum < 0 ? 60 : maximum);
    UserControl_Resize();
}

// A new listing starts at the top with no clicked row. The bar goes back to 0 before the layout
// pass sets its new range, and readers are told last, when the bar and the picture match the new
// rows.
void ListPlus::rowsReplaced() {
    // From here on the lines carry numbers; before the first listing the single empty line has
    // none.
    listed_ = true;
    clickedPosition_.reset();
    sBar_->setValue(0);
    UserControl_Resize();
    announceListChange(UserControl, ListChange::Rows);
}

void ListPlus::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    UserControl->setGeometry(contentsRect());
    UserControl_Resize();
}

void ListPlus::placeSurface() {
    // A border change resizes the surface; before the first size it waits.
    if (UserControl->geometry() == contentsRect())
        return;
    UserControl->setGeometry(contentsRect());
    if (laidOut_)
        UserControl_Resize();
}

// Returning true ends the event here; false lets the watched widget handle it as usual. Presses,
// moves, releases and most keys on the surface end here, so its own handlers do not see them while
// it is enabled.
bool ListPlus::eventFilter(QObject* watched, QEvent* event) {
    // The wheel scrolls the rows over the surface, the header buttons and the
    // vertical bar alike; taken here, it reaches the surface only once.
    if (event->type() == QEvent::Wheel &&
        (watched == UserControl || watched == sBar_ ||
         std::ranges::find(SortButton_, watched) != SortButton_.end())) {
        // A disabled list still swallows the wheel, so that a scroll area around it does not move
        // instead.
        if (UserControl->isEnabled())
            surfaceWheel(static_cast<QWheelEvent&>(*event));
        event->accept();
        return true;
    }
    if (watched != UserControl) {
        // The surface gets no move event once the pointer is over a button or bar, so the border
        // cursor has to be ended from there.
        if (event->type() == QEvent::Enter)
            setSizing(false);
        return false;
    }
    // A disabled surface drops its input itself, after the filters.
    if (!UserControl->isEnabled())
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // After the toolkit names the surface as focused: then the line.
        QTimer::singleShot(0, this, [this] { announceListFocus(UserControl); });
        // The surface still needs the event for its own focus handling.
        return false;
    case QEvent::MouseMove:
        surfaceMouseMove(static_cast<QMouseEvent&>(*event));
        return true;
    case QEvent::MouseButtonPress:
        // A press only notes that it happened; rows are selected and Click is raised on release,
        // when it is known whether a border was dragged.
        pressed_ = true;
        dragged_ = false;
        return true;
    case QEvent::MouseButtonDblClick:
        // Qt sends press, release, double click, release; this flag marks the second release as
        // belonging to the double click.
        afterDoubleClick_ = true;
        emit DblClick();
        return true;
    case QEvent::MouseButtonRelease:
        surfaceMouseRelease(static_cast<QMouseEvent&>(*event));
        return true;
    case QEvent::ToolTip:
        // Elsewhere the list's own tooltip, from the control around the surface.
        return showMarkReason(static_cast<QHelpEvent&>(*event));
    case QEvent::KeyPress: {
        const auto& key = static_cast<QKeyEvent&>(*event);
        // Tab keeps moving the focus between controls.
        if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
            return false;
        surfaceKeyPress(key);
        return true;
    }
    default:
        return false;
    }
}

// Keeps the flag and the pointer shape together: while the sizing cursor shows, a press and move
// drags a border.
void ListPlus::setSizing(bool sizing) {
    sizing_ = sizing;
    if (sizing)
        UserControl->setCursor(Qt::SizeHorCursor);
    else
        UserControl->unsetCursor();
}

void ListPlus::surfaceMouseMove(const QMouseEvent& event) {
    const double x = event.position().x();
    if (event.buttons() == Qt::NoButton) {
        // Hovering chooses the border that a later drag will move. With a button down this is not
        // asked again, so the border stays the same however fast the pointer goes.
        const Hover hover = hoverAt(x, columns_, HScrollOffset(), dragBorder_);
        dragBorder_ = hover.dragBorder;
        setSizing(hover.sizing);
        return;
    }
    // A drag that began away from a border does nothing.
    if (!sizing_)
        return;
    // Stops the coming release from selecting the row under the pointer.
    dragged_ = true;
    columns_ = dragBorderTo(columns_, dragBorder_, x, HScrollOffset(), cSelect_);
    placeHeaderButtons(true);
    REFscreen();
}

// Only the left button selects a row, but a release of any button after a press inside the surface
// raises Click. The row is chosen first, so a Click handler already finds the new current row.
void ListPlus::surfaceMouseRelease(const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) {
        // The end of a border drag is no click on the row under the pointer.
        if (dragged_)
            forgetClickedRow();
        else
            selectReleasedRow(event.position().y());
    }
    dragged_ = false;
    // After a double click the second release raises no Click.
    const bool click =
        pressed_ && !afterDoubleClick_ && UserControl->rect().contains(event.position().toPoint());
    // Cleared before Click goes out, so that input arriving while a handler runs starts from a
    // clean state.
    pressed_ = false;
    afterDoubleClick_ = false;
    if (click)
        emit Click();
}

// A release on no row, such as below the last one, takes the current mark away instead of keeping
// the old row.
void ListPlus::selectReleasedRow(double y) {
    const std::optional<qint32> position =
        releasedPosition(y, rowHeight_, UserControl->height(), sBar_->Value(), model_.ItemTotal());
    if (!position) {
        forgetClickedRow();
        return;
    }
    selectPosition(*position);
}

void ListPlus::selectPosition(std::int32_t position) {
    // Set before the model is changed, because the model's signals redraw at once and the focus
    // line asks keyPosition, which looks at this value.
    clickedPosition_ = position;
    // The model's signals redraw the list.
    model_.setCurrentPosition(position, !mSelect_);
    if (mSelect_)
        model_.toggleSelected(model_.currentRow());
}

// Finds the row the way a click does, so the tooltip speaks of the row a click would take. False
// sends the event on when there is no row or no reason.
bool ListPlus::showMarkReason(const QHelpEvent& event) {
    const std::optional<qint32> position = releasedPosition(
        event.pos().y(), rowHeight_, UserControl->height(), sBar_->Value(), model_.ItemTotal());
    const QString reason = position ? model_.marks().reason(model_.rowAt(*position)) : QString();
    if (reason.isEmpty())
        return false;
    // As written: a tooltip would take a token it quotes ("<Title>") for markup.
    QToolTip::showText(event.globalPos(),
                       QStringLiteral("<p style='white-space:pre'>") + reason.toHtmlEscaped() +
                           QStringLiteral("</p>"),
                       UserControl);
    return true;
}

// The next arrow key then starts from the view rather than from the old row, unless the model
// shows a current row again.
void ListPlus::forgetClickedRow() {
    clickedPosition_.reset();
    model_.hideCurrent();
}

void ListPlus::surfaceWheel(const QWheelEvent& event) {
    if (!sBar_->isEnabled())
        return;
    // A notch is 120; touchpads send parts of one, which add up.
    wheelPending_ += event.angleDelta().y() * QApplication::wheelScrollLines();
    // With 3 lines per notch, half a notch of 60 gives 180: one row now and 60 left over. The next
    // half makes 240, which is two rows, so a full notch comes to three.
    const int rows = wheelPending_ / 120;
    wheelPending_ -= rows * 120;
    // Turning the wheel up gives positive rows and lowers the value. The upper bound is kept at 0
    // or more.
    const qint32 value =
        std::clamp(sBar_->Value() - rows, sBar_->ValueMin(), std::max(sBar_->ValueMax(), 0));
    if (value != sBar_->Value())
        sBar_->setValue(value);
}

// The host hears KeyDown for each key that gets here and KeyPress, with the first code point, for
// those that produce text; only then does the list act. The keypad modifier is let through, so the
// keypad's Enter works as well.
void ListPlus::surfaceKeyPress(const QKeyEvent& event) {
    emit KeyDown(event.key(), event.modifiers());
    if (const QString text = event.text(); !text.isEmpty())
        emit KeyPress(int(text.toUcs4().value(0)));
    // With Ctrl, Alt or Shift a key is the host's alone.
    if (event.modifiers() & ~Qt::KeypadModifier)
        return;
    switch (event.key()) {
    case Qt::Key_Space:
        clickByKey(false);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        clickByKey(true);
        return;
    default:
        break;
    }
    // No value means the key moves nothing, and the list stays as it is.
    if (const auto moved = listkeys::movedPosition(event.key(), keyPosition(), sBar_->Value(),
                                                   wholeRowsShown(), model_.ItemTotal()))
        moveCurrentByKey(*moved);
}

// The position that keys count from, or none when no row was clicked or is shown as current. Only
// the presence of clickedPosition_ matters here; the position itself comes from the model, clamped
// to the rows there are.
std::optional<std::int32_t> ListPlus::keyPosition() const {
    if (!clickedPosition_ && !model_.currentShown())
        return std::nullopt;
    return std::clamp(model_.GetArrayItem(), 0, model_.ItemTotal());
}

// The horizontal bar lies over the bottom of the surface, so the rows behind it do not count as
// whole while it is visible.
int ListPlus::wholeRowsShown() const {
    const int hidden = HScroll1_->isVisible() ? HScroll1_->height() : 0;
    return listkeys::wholeRowsShown(UserControl->height() - hidden, rowHeight_);
}

// Scrolls first, so that the row is in view when the model's signals redraw it. The clicked row is
// dropped because the line was reached by key, and the host hears of the move before the model
// changes.
void ListPlus::moveCurrentByKey(std::int32_t position) {
    const qint32 first =
        listkeys::firstShownFor(position, sBar_->Value(), wholeRowsShown(), sBar_->ValueMax());
    if (first != sBar_->Value())
        sBar_->setValue(first);
    clickedPosition_.reset();
    emit currentMovedByKey();
    model_.setCurrentPosition(position, true);
}

// Where the keyboard stands: the current or clicked line, or else the first shown one. The focus
// line, the Space and Enter keys and the screen reader's focus all use it, so they agree.
std::int32_t ListPlus::focusPosition() const {
    return keyPosition().value_or(std::clamp(sBar_->Value(), 0, model_.ItemTotal()));
}

// Space acts as a click and Enter as a click followed by a double click, in the order a mouse
// would give; the row is selected before either signal.
void ListPlus::clickByKey(bool open) {
    selectPosition(focusPosition());
    emit Click();
    if (open)
        emit DblClick();
}

void ListPlus::placeFocusLine() {
    const qint64 slot = qint64(focusPosition()) - sBar_->Value();
    // A line scrolled off the top gets an empty rectangle; one below the bottom edge keeps its
    // true place outside the surface.
    if (slot < 0 || rowHeight_ <= 0) {
        UserControl->setFocusLine({});
        return;
    }
    // Must match where drawList puts the rows: slot 3 with a row height of 15 starts 45 pixels
    // below the first row.
    const int top = kHeaderHeight + 1 + int(slot) * rowHeight_;
    UserControl->setFocusLine(QRect(0, top, sBar_->x(), rowHeight_));
}
