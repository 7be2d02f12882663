#include "Workbench.h"

Workbench::Workbench(Platform& platform, FileListModel& list, WorkbenchControls& controls,
                     WorkbenchUi& ui)
    : platform_(platform), list_(list), controls_(controls), ui_(ui),
      generation_(list, controls, ui) {}

void Workbench::setTypeFilter(const QString& boxText) {
    TypeFilter = boxText.toUpper().remove(QStringLiteral("*."));
}

bool passesTypeFilter(const QString& name, const QString& typeFilter) {
    if (typeFilter == QStringLiteral("*"))
        return true;
    return name.toUpper().indexOf(typeFilter) >= 1;
}

QString zerosForLastIndex(std::int32_t lastIndex) {
    if (lastIndex < 10)
        return QStringLiteral("0");
    if (lastIndex < 100)
        return QStringLiteral("00");
    if (lastIndex < 1'000)
        return QStringLiteral("000");
    if (lastIndex < 10'000)
        return QStringLiteral("0000");
    if (lastIndex < 100'000)
        return QStringLiteral("000000");
    if (lastIndex < 1'000'000)
        return QStringLiteral("0000000");
    return {};
}
