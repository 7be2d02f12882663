#pragma once
// The date picker: a text box holding a date text, a button that opens a
// month calendar under it, and the text box's events passed on to the
// container, which reads Text. Its look is kept in the saved property store.
#include "common/PropertyBag.h"
#include "datepicker/core/DateOrder.h"
#include "filetimes/DateTimeValue.h"

#include <QWidget>
#include <array>
#include <functional>

class FocusMark;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;
class QToolButton;

class CalanderForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText NOTIFY Change)
public:
    struct Controls {
        QLineEdit* DateX = nullptr;
        // 0 opens the calendar; 1 lies over it while the calendar is open.
        std::array<QToolButton*, 2> CalanderButton{};
        QFrame* Calender = nullptr;
        QComboBox* CMonth = nullptr;
        QComboBox* Cyear = nullptr;
        std::array<QPushButton*, 2> Mchange{}; // previous, next month
        std::array<QLabel*, 7> Calander{};     // "Sun" to "Sat"
        std::array<QPushButton*, 42> Calandera{};
    };
    // Shows a message with an OK button; a test may record it instead.
    using MessageHook = std::function<void(const QString& text)>;

    static constexpr quint32 kDefaultForeColor = 0x80000008; // window text
    static constexpr quint32 kDefaultBackColor = 0x80000005; // window background

    explicit CalanderForm(QWidget* parent = nullptr);
    ~CalanderForm() override;

    const Controls& controls() const { return c_; }
    // Names the text box and the calendar button for screen readers after
    // the column the picker dates.
    void setColumnName(const QString& name);
    void setMessageHook(MessageHook hook) { message_ = std::move(hook); }

    QString Text() const;
    void setText(const QString& New_Text);
    QString DateToolTipText() const;
    void setDateToolTipText(const QString& New_DateToolTipText);

    // The selected day, month and year; a day beyond the month's end becomes
    // its last day. Enables the label of the weekday.
    DateTimeValue TheDate();
    void setTheDate(DateTimeValue New_TheDate);
    const QString& DayText() const { return dayText_; }
    const QString& OrderProbe() const { return orderProbe_; }
    DateOrder order() const { return order_; }

    // Shows month MM (a number or a name) of year Yy, with day DD marked;
    // with Eexit only the month and year boxes change.
    void CalcDate(const QString& DD, const QString& MM, const QString& Yy, bool Eexit);
    // Closes the calendar and shows the text box beside the button.
    void WLoss();
    void Refresh() { update(); }

    // Appearance, passed through to DateX. Colours are 0x00BBGGRR values or
    // system colour numbers.
    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 New_ForeColor);
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 New_BackColor);
    bool Enabled() const { return isEnabled(); }
    // Hides QWidget::setEnabled so that the change is saved.
    void setEnabled(bool New_Enabled);
    QString FontName() const;
    void setFontName(const QString& New_FontName);
    float FontSize() const;
    void setFontSize(float New_FontSize);
    bool FontBold() const;
    void setFontBold(bool New_FontBold);
    bool FontItalic() const;
    void setFontItalic(bool New_FontItalic);
    // Kept and given back only: Qt fonts are Unicode. Not saved.
    qint16 FontCharset() const { return fontCharset_; }
    void setFontCharset(qint16 New_FontCharset) { fontCharset_ = New_FontCharset; }

    void readProperties(const PropertyBag& bag);
    void writeProperties(PropertyBag& bag) const;

    // The controls' handlers, callable as a click would call them.
    void CalanderButton_Click();
    void Calandera_Click(int index);
    void Mchange_Click(int index);
    void CMonth_Click();
    void Cyear_Click();

signals:
    void Change();
    void Click();
    void DblClick();
    void KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, Qt::KeyboardModifiers Shift);
    // A saved property was written: the holding window must be saved again.
    void propertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    // Widens the text box to the longest short date in its font.
    void fitDateBox();
    bool isOpen() const;
    void checkTypedDate();
    void markSelectedDay();
    void paintDayText(QPushButton* button, quint32 color);
    void applyColors();
    void setDateFont(const QFont& font, const QString& property);

    Controls c_;
    // Shown while the focus is anywhere in the picker: the collapsed picker
    // is a small button that draws no focus of its own.
    FocusMark* focusMark_ = nullptr;
    QShortcut* closeKey_ = nullptr;
    QStringList monthNames_;
    QString orderProbe_;
    // The locale's longest short date: the box holds it whole.
    QString longestDate_;
    DateOrder order_ = DateOrder::MonthDayYear;
    QString dayText_;
    quint32 foreColor_ = kDefaultForeColor;
    quint32 backColor_ = kDefaultBackColor;
    qint16 fontCharset_ = 0;
    bool checking_ = false;
    MessageHook message_;
};
