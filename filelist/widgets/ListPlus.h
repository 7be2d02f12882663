#pragma once
// The file list control: a table it draws itself from its model, with
// header buttons, a horizontal and a vertical scroll bar, draggable column
// borders and a highlighted current row. Clicks and keys go to the host as
// signals; the look is saved in a property store.
#include "common/PropertyBag.h"
#include "filelist/core/FileListModel.h"
#include "filelist/core/ListLayout.h"
#include "filelist/widgets/ListPainter.h"

#include <QFrame>
#include <array>

class CalanderForm;
class QHelpEvent;
class ListSurface;
class QPushButton;
class QScrollBar;
class RealvScroll;

class ListPlus : public QFrame {
    Q_OBJECT
public:
    static constexpr quint32 kDefaultBackGroundColor = 0x8000000F; // button face
    static constexpr quint32 kDefaultForeColor = 0x80000012;       // button text
    static constexpr quint32 kDefaultMarkedNameColor = kMarkedNameValue;
    static constexpr int kHeaderButtons = 7;

    explicit ListPlus(QWidget* parent = nullptr);

    // The rows, order and selection; AddArray and redraw requests on it
    // reach the view by its signals.
    FileListModel& model() { return model_; }
    const FileListModel& model() const { return model_; }
    // Sets the model's caption of column index and the text of its button.
    void NameButton(int index, const QString& TitleString);

    // The child controls.
    QPushButton* SortButton(int index) const { return SortButton_[std::size_t(index)]; }
    QScrollBar* HScroll1() const { return HScroll1_; }
    RealvScroll* sBar() const { return sBar_; }
    CalanderForm* CalanderForm1() const { return CalanderForm_[0]; }
    CalanderForm* CalanderForm2() const { return CalanderForm_[1]; }

    // The dates picked in the header (empty when none), and clearing both.
    // A picked date shows in its column on every row the renaming run gives
    // it to, in this listing and the next ones, until it is cleared.
    QString GetDate1() const;
    QString GetDate2() const;
    void ClearDate();
    // The display position the last left click selected. Empty after a click
    // that selects no row (below the rows, on a header button, at the end of
    // a border drag) and after a new listing; the current line is then no
    // longer marked either, so the mark never shows a row nobody clicked.
    std::optional<std::int32_t> clickedPosition() const { return clickedPosition_; }
    // The drawing surface (inside the border): mouse and keys arrive here.
    QWidget* surface() const;
    // The display position keys act on and the focus outline marks: the
    // current line once a click or a key made it, else the first shown.
    std::int32_t focusPosition() const;

    // The layout pass; it also runs at every size change.
    void UserControl_Resize();
    // Measures the row height, sets the vertical range, redraws.
    void ReSizeFont();
    // Redraws the picture from the model.
    void REFscreen();
    void SBar_Change() { REFscreen(); }

    // 1 shows the horizontal scroll bar (range 400); runs the layout pass.
    void setNoScroll(qint16 New_NoScroll);
    // Sets the horizontal range from a full width, then runs the layout
    // pass, which sets the range again from NoScroll.
    void setMaxWidth(qint16 New_MaxWidth);
    // The number of data columns shown (0..6), from the next layout pass.
    void setCSelect(qint16 New_cSelect) { cSelect_ = New_cSelect; }
    // true: a click flips the clicked row's selection flag.
    void setMSelect(bool New_mSelect) { mSelect_ = New_mSelect; }

    qint16 cSelect() const { return cSelect_; }
    const listlayout::ColumnLayout& columns() const { return columns_; }
    int RowHeight() const { return rowHeight_; }
    int DragBorder() const { return dragBorder_; }
    int HScrollOffset() const;

    // Appearance. Colours are 0x00BBGGRR or 0x80000000 + a system colour
    // number. Reads give the surface's setting: the drawing sets black and
    // dark green itself, so ForeColor reads black after a redraw.
    quint32 BackGroundColor() const { return style_.backColor; }
    void setBackGroundColor(quint32 New_BackGroundColor);
    quint32 ForeColor() const { return style_.foreColor; }
    void setForeColor(quint32 New_ForeColor);
    // The new name of a row the model marks (a name the run cannot give),
    // drawn in place of the dark green of the others.
    quint32 MarkedNameColor() const { return style_.markedNameColor; }
    void setMarkedNameColor(quint32 New_MarkedNameColor);
    // The control's own setting, written with QWidget::setEnabled.
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    // 0 flat, 1 flat with a line, 2 sunken; other values are kept but
    // change nothing.
    qint16 BorderType() const { return borderType_; }
    void setBorderType(qint16 New_BorderType);
    QString FontName() const { return style_.font.family(); }
    void setFontName(const QString& New_FontName);
    float FontSize() const { return float(style_.font.pointSizeF()); }
    void setFontSize(float New_FontSize);
    bool FontItalic() const { return style_.font.italic(); }
    void setFontItalic(bool New_FontItalic);
    bool FontStrikethru() const { return style_.font.strikeOut(); }
    void setFontStrikethru(bool New_FontStrikethru);
    bool FontUnderline() const { return style_.font.underline(); }
    void setFontUnderline(bool New_FontUnderline);
    // Qt fonts carry no character set (glyphs fall back per character), so
    // the value changes no font; the write still measures again.
    void setFontCharset(qint16 New_FontCharset);
    // Repaints from the retained picture.
    void Refresh();

    // Saves the look properties that differ from their defaults, in order.
    void writeProperties(PropertyBag& bag) const;
    // Applies a saved store without measuring or drawing.
    void readProperties(const PropertyBag& bag);

signals:
    void Click();
    void DblClick();
    void KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void KeyPress(int KeyAscii);
    // A key moved the current line: a row clicked before is no longer the
    // one the host acts on.
    void currentMovedByKey();
    // A header button was clicked; column 0..6.
    void headerClicked(int column);
    // A saved property was written: the holding window must be saved again.
    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rowsReplaced();
    // A marked row's reason as the tooltip of the row under the pointer.
    bool showMarkReason(const QHelpEvent& event);
    void HScroll1_Change();
    void placeHeaderButtons(bool withCalanderForms);
    void placeCalanderForm(int index);
    void headerDateChanged(int index);
    void placeSurface();
    void applyBorder();
    void setSizing(bool sizing);
    void surfaceMouseMove(const QMouseEvent& event);
    void surfaceMouseRelease(const QMouseEvent& event);
    void selectReleasedRow(double y);
    void selectPosition(std::int32_t position);
    void forgetClickedRow();
    void surfaceKeyPress(const QKeyEvent& event);
    // The line keys act on: the current one once a click or a key made it,
    // else none.
    std::optional<std::int32_t> keyPosition() const;
    void moveCurrentByKey(std::int32_t position);
    void clickByKey(bool open);
    int wholeRowsShown() const;
    // Where the focus outline goes: the line keys act on, or the first
    // shown one.
    void placeFocusLine();
    // Scrolls the rows by the desktop's lines per notch through sBar.
    void surfaceWheel(const QWheelEvent& event);

    FileListModel model_;
    SurfaceStyle style_;
    qint16 borderType_ = 0;
    bool enabledSeen_ = true;

    listlayout::ColumnLayout columns_;
    int rowHeight_ = 0;
    qint16 cSelect_ = 0;
    qint16 noScroll_ = 0;
    bool mSelect_ = false;
    int dragBorder_ = 0;
    bool sizing_ = false;
    bool laidOut_ = false;
    bool listed_ = false;
    bool pressed_ = false;
    bool afterDoubleClick_ = false;
    bool dragged_ = false;
    int wheelPending_ = 0; // wheel turn not yet a whole row, times lines per notch
    std::optional<std::int32_t> clickedPosition_;

    ListSurface* UserControl;
    std::array<QPushButton*, kHeaderButtons> SortButton_{};
    QScrollBar* HScroll1_;
    RealvScroll* sBar_;
    std::array<CalanderForm*, 2> CalanderForm_{};
};
