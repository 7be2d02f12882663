#pragma once
// What the main window's definition holds for its list instance ListPlus1:
// the saved look (load it with ListPlus::readProperties) and the tooltip the
// window gives the instance.
#include "common/PropertyBag.h"

#include <QString>

PropertyBag listPlus1Properties();
QString listPlus1ToolTip();
