#include "filelist/widgets/ListPlus1Definition.h"

#include "filelist/widgets/ListPlus.h"

PropertyBag listPlus1Properties() {
    PropertyBag bag;
    bag.write(u"BackGroundColor", quint32(0x80000005), ListPlus::kDefaultBackGroundColor);
    bag.write(u"ForeColor", quint32(0), ListPlus::kDefaultForeColor);
    bag.write(u"BorderType", qint16(2), qint16(0));
    return bag;
}

QString listPlus1ToolTip() {
    return QStringLiteral("Double click to open file...");
}
