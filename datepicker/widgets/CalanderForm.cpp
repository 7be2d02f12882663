/*
 * Runs a date picker: a text box, a button that opens the calendar, and a page of day buttons
 * under month and year boxes. dayText_ and those two boxes together hold the chosen date. CalcDate
 * shows a date on the page and TheDate reads it back, correcting a day the month does not have.
 * The handlers on the page call CalcDate first, which clears the weekday labels, then TheDate,
 * which lights one, and write the result into the text box. Opening goes the other way, from the
 * text to the page.
 */
#include "datepicker/widgets/CalanderForm.h"

#include "common/ColorValue.h"
#include "common/FocusMark.h"
#include "common/Rnd.h"
#include "datepicker/core/MonthGrid.h"
#include "filetimes/DateText.h"
#include "filetimes/FileDates.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

namespace {

// The control measures in twips, 15 to the pixel.
int px(int twips) {
    // 250 twips are 16.67 pixels and give 17.
    return int(rnd(twips / 15.0));
}

const QSize kCollapsed(px(250), px(280)); // the button only
const QSize kRested(px(1520), px(345));   // button and text box
const QSize kOpen(px(3375), px(2745));
// A button is 15 twips, one pixel, larger than the pitch each way, so neighbours overlap by a
// pixel. Seven columns take 6 * 32 + 33 = 225 pixels, the full open width.
constexpr int kDayPitchX = 480;
constexpr int kDayPitchY = 240;
constexpr int kDayWidth = 495;
constexpr int kDayHeight = 255;
const int kFrameTop = kRested.height();
const int kFrameHeight = kOpen.height() - kFrameTop;
// Measured up from the bottom of the frame: the six rows take 5 * 16 + 17 = 97 of its 160 pixels,
// so the grid starts at 63.
const int kGridTop = kFrameHeight - (5 * px(kDayPitchY) + px(kDayHeight));

constexpr quint32 kNavy = 0x00800000;
constexpr quint32 kBlack = 0x00000000;
constexpr quint32 kButtonFace = 0x8000000F;

QFont makeFont(const char* family, double points, bool bold, bool italic = false) {
    QFont f{QLatin1String(family)};
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Text colour in the active and inactive groups; disabled keeps its grey.
void setTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
    widget->setPalette(palette);
}

template <typename W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// The longest short date of the locale, never under the ten characters of
// a date such as 30/01/2000: "15 Dec 2026" has eleven, "15. 12. 2026" twelve.
QString longestShortDate() {
    QString longest(10, QLatin1Char('0'));
    for (int month = 1; month <= 12; ++month) {
        // The 28th exists in every month and has two digits, so each month shows its longest form.
        const QString text = FormatDate(dateTimeValue({2000, month, 28, 0, 0, 0}));
        if (text.size() > longest.size())
            longest = text;
    }
    return longest;
}

QString indexed(const char* name, int index) {
    // Mchange and 1 give Mchange(1).
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

} // namespace

// The order matters: longestDate_ and monthNames_ must be filled before build, which sizes the
// text box by the one and fills the month box from the other. CalcDate needs the widgets that
// build makes.
CalanderForm::CalanderForm(QWidget* parent) : QWidget(parent), longestDate_(longestShortDate()) {
    const QLocale locale = QLocale::system();
    for (int m = 1; m <= 12; ++m)
        monthNames_ << locale.monthName(m, QLocale::LongFormat);
    build();
    message_ = [this](const QString& text) {
        QMessageBox::information(this, QString(), text, QMessageBox::Ok);
    };
    orderProbe_ = FormatDate(dateTimeValue({2000, 1, 30, 0, 0, 0}));
    order_ = dateOrderOf(orderProbe_);
    const QDate today = QDate::currentDate();
    dayText_ = QString::number(today.day());
    // The page starts on today, while the text box stays empty, since CalcDate does not write to
    // it.
    CalcDate(dayText_, monthNames_[today.month() - 1], QString::number(today.year()), false);
    // Escape closes the open calendar as its button does; while it is shut
    // the key is left to others.
    closeKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr,
                              Qt::WidgetWithChildrenShortcut);
    closeKey_->setEnabled(false);
    connect(closeKey_, &QShortcut::activated, this, [this] {
        // To the button first: hiding the focused day would pass the focus
        // on to the next box of the window, and a reader would say so.
        c_.CalanderButton[0]->setFocus(Qt::ShortcutFocusReason);
        CalanderButton_Click();
    });
    // Made after the other children and so stacked above them.
    focusMark_ = new FocusMark(this, palette().color(QPalette::Highlight));
    focusMark_->hide();
    // The outline shows while the focus is anywhere inside the picker. When the program loses the
    // focus, now is null and the outline goes too.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        focusMark_->setVisible(now && isAncestorOf(now));
        focusMark_->raise();
    });
    resize(kCollapsed);
}

CalanderForm::~CalanderForm() {
    // The children go after this part of the picker; their focus changes
    // must not reach it.
    disconnect(qApp, nullptr, this, nullptr);
}

void CalanderForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The outline follows the picker through its collapsed, rested and open sizes.
    if (focusMark_)
        focusMark_->setGeometry(rect());
    // Collapsed, the picker shows only its button: a text box out of sight
    // must not take the focus, or typing would go where nobody sees it.
    c_.DateX->setFocusPolicy(rect().contains(c_.DateX->geometry()) ? Qt::StrongFocus : Qt::NoFocus);
}

void CalanderForm::build() {
    setObjectName(QStringLiteral("CalanderForm"));
    c_.DateX = named(new QLineEdit(this), QStringLiteral("DateX"));
    // The text box begins where the collapsed width ends, so shrinking to kCollapsed puts it
    // wholly out of sight.
    c_.DateX->setGeometry(kCollapsed.width(), 0, kRested.width() - kCollapsed.width(),
                          kRested.height());
    c_.DateX->setAlignment(Qt::AlignCenter);
    // The limit also cuts text set by the program, so it is taken from the locale's own dates.
    c_.DateX->setMaxLength(int(longestDate_.size()));
    c_.DateX->setFont(makeFont("Courier New", 9.75, true));
    // Measures with the font just set, so it has to follow setFont.
    fitDateBox();
    // The filter turns the box's mouse and key events into the picker's signals and checks the
    // text when the focus leaves.
    c_.DateX->installEventFilter(this);
    connect(c_.DateX, &QLineEdit::textChanged, this, &CalanderForm::Change);

    // Both buttons lie in the same place. Button 0 with the down arrow stays shown, and button 1
    // with the up arrow covers it while the calendar is open.
    for (int i = 0; i < 2; ++i) {
        QToolButton* button = named(new QToolButton(this), indexed("CalanderButton", i));
        button->setGeometry(0, 0, kCollapsed.width(), kCollapsed.height());
        button->setArrowType(i == 0 ? Qt::DownArrow : Qt::UpArrow);
        button->setVisible(i == 0);
        connect(button, &QToolButton::clicked, this, &CalanderForm::CalanderButton_Click);
        c_.CalanderButton[std::size_t(i)] = button;
    }

    c_.Calender = named(new QFrame(this), QStringLiteral("Calender"));
    c_.Calender->setGeometry(0, kFrameTop, kOpen.width(), kFrameHeight);
    c_.Calender->setFrameShape(QFrame::Box);
    // Without this the frame would not paint the Window colour set below, and what lies under it
    // would show through.
    c_.Calender->setAutoFillBackground(true);
    // The navy weekdays were chosen on the button face of a light desktop.
    const ColorPair weekday = colorPair(kNavy, kButtonFace, c_.Calender->palette());
    QPalette face = c_.Calender->palette();
    face.setColor(QPalette::Window, weekday.background);
    face.setColor(QPalette::WindowText, colorPair(kBlack, kButtonFace, face).text);
    c_.Calender->setPalette(face);
    c_.Calender->hide();

    // An editable box can show a year its list lacks, which CalcDate needs for dates far from
    // today.
    auto yearMonthBox = [&](const QString& name, int x, int width) {
        QComboBox* box = named(new QComboBox(c_.Calender), name);
        box->setEditable(true);
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setGeometry(x, 6, width, 22);
        box->setFont(makeFont("Arial", 8.25, false));
        // Only the list chooses: typing, pasting and dropping are refused.
        box->lineEdit()->installEventFilter(this);
        box->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
        box->lineEdit()->setAcceptDrops(false);
        return box;
    };
    c_.CMonth = yearMonthBox(QStringLiteral("CMonth"), 26, 104);
    c_.CMonth->setAccessibleName(QStringLiteral("Month"));
    c_.CMonth->addItems(monthNames_);
    c_.Cyear = yearMonthBox(QStringLiteral("Cyear"), 132, 67);
    c_.Cyear->setAccessibleName(QStringLiteral("Year"));
    const int thisYear = QDate::currentDate().year();
    // 401 entries, the current year in the middle.
    for (int year = thisYear - 200; year <= thisYear + 200; ++year)
        c_.Cyear->addItem(QString::number(year));
    // activated comes only from a user's choice, so the index changes CalcDate makes do not lead
    // back into these handlers.
    connect(c_.CMonth, &QComboBox::activated, this, &CalanderForm::CMonth_Click);
    connect(c_.Cyear, &QComboBox::activated, this, &CalanderForm::Cyear_Click);

    // Index 0 steps a month back and 1 a month forward, as Mchange_Click reads it.
    for (int i = 0; i < 2; ++i) {
        QPushButton* button = named(new QPushButton(c_.Calender), indexed("Mchange", i));
        button->setText(i == 0 ? QStringLiteral("<") : QStringLiteral(">"));
        button->setAccessibleName(i == 0 ? QStringLiteral("Previous month")
                                         : QStringLiteral("Next month"));
        button->setGeometry(i == 0 ? 2 : kOpen.width() - 24, 6, 22, 22);
        connect(button, &QPushButton::clicked, this, [this, i] { Mchange_Click(i); });
        c_.Mchange[std::size_t(i)] = button;
    }

    static constexpr std::array<const char*, 7> weekdays = {"Sun", "Mon", "Tue", "Wed",
                                                            "Thu", "Fri", "Sat"};
    for (int i = 0; i < 7; ++i) {
        QLabel* label = named(new QLabel(QLatin1String(weekdays[std::size_t(i)]), c_.Calender),
                              indexed("Calander", i));
        label->setGeometry(i * px(kDayPitchX), kGridTop - 22, px(kDayWidth), 18);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(makeFont("Arial", 9, true, true));
        setTextColor(label, QPalette::WindowText, weekday.text);
        // Grey until TheDate enables the label for the weekday of the chosen date.
        label->setEnabled(false);
        c_.Calander[std::size_t(i)] = label;
    }

    for (int i = 0; i < 42; ++i) {
        QPushButton* button = named(new QPushButton(c_.Calender), indexed("Calandera", i));
        // Button 16 stands in column 2 of row 2: x = 2 * 32 = 64 and y = 63 + 2 * 16 = 95.
        button->setGeometry((i % 7) * px(kDayPitchX), kGridTop + (i / 7) * px(kDayPitchY),
                            px(kDayWidth), px(kDayHeight));
        button->setFont(makeFont("Arial", 8.25, true));
        // CalcDate enables those that carry a day of the month.
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, [this, i] { Calandera_Click(i); });
        c_.Calandera[std::size_t(i)] = button;
    }
    applyColors();
}

void CalanderForm::setColumnName(const QString& name) {
    c_.DateX->setAccessibleName(name);
    for (QToolButton* button : c_.CalanderButton)
        button->setAccessibleName(name + QStringLiteral(" calendar"));
}

bool CalanderForm::isOpen() const {
    // The up-arrow button serves as the open flag. isVisibleTo leaves the window's own state out,
    // so the answer holds even while the window is hidden.
    return c_.CalanderButton[1]->isVisibleTo(this);
}

QString CalanderForm::Text() const {
    return c_.DateX->text();
}

void CalanderForm::setText(const QString& New_Text) {
    // Only the box changes here; the page takes up the text at the next opening.
    c_.DateX->setText(New_Text);
    emit propertyChanged(QStringLiteral("Text"));
}

QString CalanderForm::DateToolTipText() const {
    return c_.DateX->toolTip();
}

void CalanderForm::setDateToolTipText(const QString& New_DateToolTipText) {
    c_.DateX->setToolTip(New_DateToolTipText);
    emit propertyChanged(QStringLiteral("DateToolTipText"));
}

// Joins dayText_ and the two boxes into a text and reads it as a date. It is more than a getter:
// it may correct dayText_, and it lights a weekday label. After a change of date CalcDate must
// have cleared the labels first, or two could stay lit.
DateTimeValue CalanderForm::TheDate() {
    const QString month = c_.CMonth->currentText();
    const QString year = c_.Cyear->currentText();
    std::optional<QDate> date =
        readOrderedDate(order_, orderedDateText(order_, dayText_, month, year), monthNames_);
    if (!date) {
        // A day the month does not have: its last day.
        const auto first = readOrderedDate(
            order_, orderedDateText(order_, QStringLiteral("1"), month, year), monthNames_);
        // With 31 and April, the first of April is a real day, so dayText_ becomes 30 and the date
        // 30 April.
        if (first) {
            dayText_ = QString::number(DaysInMonth(first->year(), first->month()));
            date = QDate(first->year(), first->month(), dayText_.toInt());
        }
    }
    // If month and year give no date either, today is returned and dayText_ stays as it was.
    const QDate result = date.value_or(QDate::currentDate());
    c_.Calander[std::size_t(weekdayOf(result))]->setEnabled(true);
    return dateTimeValue({result.year(), result.month(), result.day(), 0, 0, 0});
}

// Fills the page but leaves the text box alone; a caller that wants new text sets it afterwards.
void CalanderForm::setTheDate(DateTimeValue New_TheDate) {
    const CivilDateTime civil = civilDateTime(New_TheDate);
    dayText_ = QString::number(civil.day);
    CalcDate(dayText_, monthNames_[civil.month - 1], QString::number(civil.year), false);
}

// Shows month MM of year Yy, MM being a number or one of the month names. DD is the day to mark;
// empty text reads as 0 and marks none. With Eexit true only the weekday labels and the two boxes
// are renewed, and the day buttons stay as they are.
void CalanderForm::CalcDate(const QString& DD, const QString& MM, const QString& Yy, bool Eexit) {
    for (QLabel* label : c_.Calander)
        label->setEnabled(false);
    bool numeric = false;
    int month = MM.toInt(&numeric);
    // indexOf gives -1 for an unknown name, which becomes month 0 and fails the range check below.
    if (!numeric)
        month = int(monthNames_.indexOf(MM)) + 1;
    bool yearOk = false;
    const int year = Yy.toInt(&yearOk);
    // Returning here leaves the boxes and the day buttons on the month shown before.
    if (month < 1 || month > 12 || !yearOk)
        return;
    c_.CMonth->setCurrentIndex(month - 1);
    const int yearIndex = c_.Cyear->findText(Yy);
    // A year outside the list, such as 1700, goes into the edit field, where TheDate finds it
    // through currentText.
    if (yearIndex >= 0)
        c_.Cyear->setCurrentIndex(yearIndex);
    else
        c_.Cyear->setEditText(Yy);
    if (Eexit)
        return;

    const auto cells = monthGrid(year, month, QDate::currentDate(), DD.toInt());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        QPushButton* button = c_.Calandera[i];
        const DayCell& cell = cells[i];
        const QString caption = cell.day ? QString::number(cell.day) : QString();
        // The caption is data as well: Calandera_Click and markSelectedDay read the day from it.
        button->setText(caption);
        button->setEnabled(cell.enabled);
        button->setToolTip(cell.day ? caption + QLatin1Char(' ') + monthNames_[month - 1] +
                                          QLatin1Char(' ') + Yy
                                    : QString());
        // Each button is coloured afresh, so the mark of an earlier selection goes too.
        paintDayText(button, cell.mark == DayMark::Selected ? kSelectedTextColor
                             : cell.mark == DayMark::Today  ? kTodayTextColor
                                                            : kDayTextColor);
    }
}

// The background is set first because setTextColor starts from the palette the button then has.
// The other way round, the copy taken here would put the old text colour back.
void CalanderForm::paintDayText(QPushButton* button, quint32 color) {
    QPalette palette = button->palette();
    const ColorPair pair = colorPair(color, kButtonFace, palette);
    palette.setColor(QPalette::Button, pair.background);
    button->setPalette(palette);
    setTextColor(button, QPalette::ButtonText, pair.text);
}

// Serves CMonth_Click, which builds the page without a selected day. It must run after TheDate:
// when 31 has become 30 for April, the 30 is marked. Blank buttons are passed over even if
// dayText_ is empty.
void CalanderForm::markSelectedDay() {
    for (QPushButton* button : c_.Calandera)
        if (!button->text().isEmpty() && button->text() == dayText_)
            paintDayText(button, kSelectedTextColor);
}

// Both arrow buttons, Escape and the choice of a day lead here, and isOpen decides between closing
// and opening.
void CalanderForm::CalanderButton_Click() {
    if (isOpen()) {
        c_.Calender->hide();
        c_.CalanderButton[1]->hide();
        closeKey_->setEnabled(false);
        resize(kCollapsed);
        // Writes the page's date in FormatDate's form even when no day was picked.
        c_.DateX->setText(FormatDate(TheDate()));
        // Sent after the text is set, so a listener that asks for Text gets the new date.
        emit Click();
        return;
    }
    c_.Calender->show();
    c_.CalanderButton[1]->show();
    c_.CalanderButton[1]->raise();
    closeKey_->setEnabled(true);
    // The up-arrow button was just raised above the outline, which has to come back on top.
    focusMark_->raise();
    resize(kOpen);
    // Above everything else of the window, the directory drop-down too,
    // though the picker lies inside the list.
    for (QWidget* widget = this; widget && !widget->isWindow(); widget = widget->parentWidget())
        widget->raise();
    // A text that reads as a date is shown on the page and left as typed. Any other text is
    // replaced by today's date.
    if (const auto typed = dateTextValue(c_.DateX->text())) {
        setTheDate(*typed);
    } else {
        const QDate today = QDate::currentDate();
        setTheDate(dateTimeValue({today.year(), today.month(), today.day(), 0, 0, 0}));
        c_.DateX->setText(FormatDate(TheDate()));
    }
}

void CalanderForm::Calandera_Click(int index) {
    QPushButton* clicked = c_.Calandera[std::size_t(index)];
    // Today's colour is wiped along with the old selection; the next opening builds the page anew
    // and brings it back.
    for (QPushButton* button : c_.Calandera)
        paintDayText(button, kDayTextColor);
    paintDayText(clicked, kSelectedTextColor);
    clicked->setDown(false);
    dayText_ = clicked->text();
    // The page already shows this month, so Eexit is true: the labels are cleared for TheDate and
    // the day buttons are left alone.
    CalcDate(dayText_, c_.CMonth->currentText(), c_.Cyear->currentText(), true);
    c_.DateX->setText(FormatDate(TheDate()));
    // CalanderButton_Click is a toggle, so without this test a call on a closed picker would open
    // it.
    if (isOpen())
        CalanderButton_Click();
}

// Goes one month back for index 0, else one forward, carrying the year over: December 2024 forward
// gives month 13, which becomes January 2025.
void CalanderForm::Mchange_Click(int index) {
    const CivilDateTime shown = civilDateTime(TheDate());
    int month = shown.month + (index == 0 ? -1 : 1);
    int year = shown.year;
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    // The new month's last day is chosen whatever day was selected before: one step forward from 5
    // March gives 30 April.
    dayText_ = QString::number(DaysInMonth(year, month));
    CalcDate(dayText_, QString::number(month), QString::number(year), false);
    c_.DateX->setText(FormatDate(TheDate()));
    c_.CMonth->setFocus();
}

// CalcDate gets no day, as the new month may lack the old one. TheDate then fits dayText_ to the
// month, and only after that is the day marked.
void CalanderForm::CMonth_Click() {
    CalcDate(QString(), c_.CMonth->currentText(), c_.Cyear->currentText(), false);
    c_.DateX->setText(FormatDate(TheDate()));
    markSelectedDay();
}

// As a month change: the selected day stays marked in the new year.
void CalanderForm::Cyear_Click() {
    CMonth_Click();
}

// Closes the calendar without changing the date or sending Click. Unlike CalanderButton_Click it
// leaves the text box in view, at the width fitDateBox gave it.
void CalanderForm::WLoss() {
    c_.Calender->hide();
    c_.CalanderButton[1]->hide();
    closeKey_->setEnabled(false);
    resize(kCollapsed.width() + c_.DateX->width(), kRested.height());
    // Lets the smaller picker be painted before the caller goes on. Other waiting events are
    // handled here too, so their handlers may run inside this call.
    QCoreApplication::processEvents();
}

// Called when the text box loses the focus, so a half-typed date is not complained about during
// typing.
void CalanderForm::checkTypedDate() {
    const QString text = c_.DateX->text();
    // An empty box means no date is chosen.
    if (checking_ || text.trimmed().isEmpty() || isDateText(text))
        return;
    // The message box moves the focus itself and can bring this method in again; the flag keeps a
    // second message from opening over the first.
    checking_ = true;
    message_(text + QStringLiteral(" is not a true date."));
    // The refused text gives way to the date the page still holds.
    c_.DateX->setText(FormatDate(TheDate()));
    checking_ = false;
}

// Serves the text box and the line edits of the month and year boxes. For the text box it only
// reports events and returns false, so the box handles them as usual. For the other two, returning
// true swallows the key.
bool CalanderForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == c_.DateX) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            emit Click();
            break;
        case QEvent::MouseButtonDblClick:
            emit DblClick();
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            emit KeyDown(key->key(), key->modifiers());
            // Keys that produce no text, such as the arrows, send KeyDown alone.
            if (!key->text().isEmpty())
                emit KeyPress(key->text().front().unicode());
            break;
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            emit KeyUp(key->key(), key->modifiers());
            break;
        }
        case QEvent::FocusOut:
            checkTypedDate();
            break;
        default:
            break;
        }
        return false;
    }
    // The month and year boxes: typed characters are dropped, and a box
    // that gets the focus shows no selection.
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
        return true;
    // The filter runs before the box has handled the focus, which may select its text, so the
    // deselecting is queued to come after. With watched as the context, the call is dropped if the
    // box is destroyed first.
    if (event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(
            watched, [edit = static_cast<QLineEdit*>(watched)] { edit->deselect(); },
            Qt::QueuedConnection);
    return false;
}

void CalanderForm::applyColors() {
    QPalette palette = c_.DateX->palette();
    // Both colours are worked out as one pair, so a change of either renews the other as well.
    const ColorPair pair = colorPair(foreColor_, backColor_, palette);
    palette.setColor(QPalette::Text, pair.text);
    palette.setColor(QPalette::Base, pair.background);
    c_.DateX->setPalette(palette);
}

void CalanderForm::setForeColor(quint32 New_ForeColor) {
    foreColor_ = New_ForeColor;
    applyColors();
    emit propertyChanged(QStringLiteral("ForeColor"));
}

void CalanderForm::setBackColor(quint32 New_BackColor) {
    backColor_ = New_BackColor;
    applyColors();
    emit propertyChanged(QStringLiteral("BackColor"));
}

// QWidget::setEnabled is not virtual: a call through a QWidget pointer takes effect but sends no
// propertyChanged.
void CalanderForm::setEnabled(bool New_Enabled) {
    QWidget::setEnabled(New_Enabled);
    emit propertyChanged(QStringLiteral("Enabled"));
}

void CalanderForm::fitDateBox() {
    // A line edit keeps its frame and two pixels on each side of the text.
    const QLineEdit* box = c_.DateX;
    const QMargins margins = box->textMargins();
    const int padding = 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) +
                        4 + margins.left() + margins.right();
    const int needed = QFontMetrics(box->font()).horizontalAdvance(longestDate_) + padding;
    // The box widens for a large font but does not shrink below its rested width, 101 - 17 = 84
    // pixels.
    c_.DateX->resize(std::max(kRested.width() - kCollapsed.width(), needed), kRested.height());
}

// The common end of the font setters. The box is measured again only after it has the new font,
// and then the property is reported under the name given.
void CalanderForm::setDateFont(const QFont& font, const QString& property) {
    c_.DateX->setFont(font);
    fitDateBox();
    emit propertyChanged(property);
}

QString CalanderForm::FontName() const {
    return c_.DateX->font().family();
}
// Like the other font setters, changes one trait on a copy of the current font, so the rest are
// kept.
void CalanderForm::setFontName(const QString& New_FontName) {
    QFont f = c_.DateX->font();
    f.setFamily(New_FontName);
    setDateFont(f, QStringLiteral("FontName"));
}
// Qt gives -1 here for a font whose size was set in pixels.
float CalanderForm::FontSize() const {
    return float(c_.DateX->font().pointSizeF());
}
void CalanderForm::setFontSize(float New_FontSize) {
    QFont f = c_.DateX->font();
    f.setPointSizeF(New_FontSize);
    setDateFont(f, QStringLiteral("FontSize"));
}
bool CalanderForm::FontBold() const {
    return c_.DateX->font().bold();
}
void CalanderForm::setFontBold(bool New_FontBold) {
    QFont f = c_.DateX->font();
    f.setBold(New_FontBold);
    setDateFont(f, QStringLiteral("FontBold"));
}
bool CalanderForm::FontItalic() const {
    return c_.DateX->font().italic();
}
void CalanderForm::setFontItalic(bool New_FontItalic) {
    QFont f = c_.DateX->font();
    f.setItalic(New_FontItalic);
    setDateFont(f, QStringLiteral("FontItalic"));
}

namespace {
// Shared by reading and writing, so the default that is left out is the one filled in again.
const QString kFontName = QStringLiteral("Courier New");
} // namespace

// A key missing from the bag sets its default, so an empty bag resets all nine properties rather
// than keeping their values. The font then becomes 10 points and not bold, in place of the one set
// in build.
void CalanderForm::readProperties(const PropertyBag& bag) {
    const QSignalBlocker quiet(this); // loading is neither a change to save nor a new date
    setForeColor(bag.read<quint32>(u"ForeColor", kDefaultForeColor));
    setEnabled(bag.read<bool>(u"Enabled", true));
    setText(bag.read<QString>(u"Text", QString()));
    // The key is shorter than the property's name, and writeProperties must use the same one.
    setDateToolTipText(bag.read<QString>(u"DateTipText", QString()));
    setFontName(bag.read<QString>(u"FontName", kFontName));
    setFontSize(bag.read<float>(u"FontSize", 10.0f));
    setFontBold(bag.read<bool>(u"FontBold", false));
    setFontItalic(bag.read<bool>(u"FontItalic", false));
    setBackColor(bag.read<quint32>(u"BackColor", kDefaultBackColor));
}

// Each default must equal the fallback in readProperties, because a value equal to it is not
// stored. A font size of 10 leaves no entry and reads back as 10; with another fallback there it
// would come back changed.
void CalanderForm::writeProperties(PropertyBag& bag) const {
    bag.write<quint32>(u"ForeColor", foreColor_, kDefaultForeColor);
    bag.write<bool>(u"Enabled", Enabled(), true);
    bag.write<QString>(u"Text", Text(), QString());
    bag.write<QString>(u"DateTipText", DateToolTipText(), QString());
    bag.write<QString>(u"FontName", FontName(), kFontName);
    bag.write<float>(u"FontSize", FontSize(), 10.0f);
    bag.write<bool>(u"FontBold", FontBold(), false);
    bag.write<bool>(u"FontItalic", FontItalic(), false);
    bag.write<quint32>(u"BackColor", backColor_, kDefaultBackColor);
}
