// ListPlus: the look properties and their saved form.
#include "filelist/widgets/ListPlus.h"

#include <QEvent>

namespace {
constexpr qint16 kDefaultBorderType = 0;
constexpr float kDefaultFontSize = 9;
} // namespace

void ListPlus::setBackGroundColor(quint32 New_BackGroundColor) {
    // Shows in full when the picture is next cleared to it.
    style_.backColor = New_BackGroundColor;
    emit propertyChanged(QStringLiteral("BackGroundColor"));
}

void ListPlus::setForeColor(quint32 New_ForeColor) {
    style_.foreColor = New_ForeColor;
    emit propertyChanged(QStringLiteral("ForeColor"));
}

void ListPlus::setMarkedNameColor(quint32 New_MarkedNameColor) {
    // Shows at the next redraw, as the other colours do.
    style_.markedNameColor = New_MarkedNameColor;
    emit propertyChanged(QStringLiteral("MarkedNameColor"));
}

void ListPlus::setBorderType(qint16 New_BorderType) {
    borderType_ = New_BorderType;
    applyBorder();
    emit propertyChanged(QStringLiteral("BorderType"));
}

void ListPlus::applyBorder() {
    switch (borderType_) {
    case 0:
        setFrameStyle(QFrame::NoFrame);
        break;
    case 1:
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        break;
    case 2:
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        break;
    default:
        return;
    }
    placeSurface();
}

void ListPlus::setFontName(const QString& New_FontName) {
    if (!New_FontName.isEmpty())
        style_.font.setFamily(New_FontName);
    ReSizeFont();
    emit propertyChanged(QStringLiteral("FontName"));
}

void ListPlus::setFontSize(float New_FontSize) {
    // A size of 0 or below is no font size; the old one stays.
    if (New_FontSize > 0)
        style_.font.setPointSizeF(New_FontSize);
    ReSizeFont();
    emit propertyChanged(QStringLiteral("FontSize"));
}

void ListPlus::setFontItalic(bool New_FontItalic) {
    style_.font.setItalic(New_FontItalic);
    ReSizeFont();
    emit propertyChanged(QStringLiteral("FontItalic"));
}

void ListPlus::setFontStrikethru(bool New_FontStrikethru) {
    style_.font.setStrikeOut(New_FontStrikethru);
    ReSizeFont();
    emit propertyChanged(QStringLiteral("FontStrikethru"));
}

void ListPlus::setFontUnderline(bool New_FontUnderline) {
    style_.font.setUnderline(New_FontUnderline);
    ReSizeFont();
    emit propertyChanged(QStringLiteral("FontUnderline"));
}

void ListPlus::setFontCharset(qint16) {
    ReSizeFont();
}

void ListPlus::Refresh() {
    repaint();
}

void ListPlus::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && Enabled() != enabledSeen_) {
        enabledSeen_ = Enabled();
        emit propertyChanged(QStringLiteral("Enabled"));
    }
    QFrame::changeEvent(event);
}

void ListPlus::writeProperties(PropertyBag& bag) const {
    bag.write(u"BackGroundColor", style_.backColor, kDefaultBackGroundColor);
    bag.write(u"ForeColor", style_.foreColor, kDefaultForeColor);
    bag.write(u"MarkedNameColor", style_.markedNameColor, kDefaultMarkedNameColor);
    bag.write(u"Enabled", Enabled(), true);
    bag.write(u"BorderType", borderType_, kDefaultBorderType);
    bag.write(u"FontItalic", FontItalic(), false);
    bag.write(u"FontName", FontName(), QStringLiteral("Arial"));
    bag.write(u"FontSize", FontSize(), kDefaultFontSize);
    bag.write(u"FontStrikethru", FontStrikethru(), false);
    bag.write(u"FontUnderline", FontUnderline(), false);
}

void ListPlus::readProperties(const PropertyBag& bag) {
    style_.backColor = bag.read(u"BackGroundColor", kDefaultBackGroundColor);
    style_.foreColor = bag.read(u"ForeColor", kDefaultForeColor);
    style_.markedNameColor = bag.read(u"MarkedNameColor", kDefaultMarkedNameColor);
    // Loading is not an edit: the enabled change must not reach the host.
    enabledSeen_ = bag.read(u"Enabled", true);
    setEnabled(enabledSeen_);
    setBorderType(bag.read(u"BorderType", kDefaultBorderType));
    style_.font.setItalic(bag.read(u"FontItalic", false));
    if (const QString name = bag.read(u"FontName", QStringLiteral("Arial")); !name.isEmpty())
        style_.font.setFamily(name);
    if (const float size = bag.read(u"FontSize", kDefaultFontSize); size > 0)
        style_.font.setPointSizeF(size);
    style_.font.setStrikeOut(bag.read(u"FontStrikethru", false));
    style_.font.setUnderline(bag.read(u"FontUnderline", false));
}
