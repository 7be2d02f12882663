#include "app/NameRules.h"
#include "app/Workbench.h"

QString Workbench::newName(std::int32_t index, const QString& name, const QString& mode,
                           const QString& extension) {
    if (mode == QStringLiteral("Case"))
        return swapExtension(properCase(name), extension);
    if (mode == QStringLiteral("UpperCase"))
        return swapExtension(name.toUpper(), extension);
    if (mode == QStringLiteral("LowerCase"))
        return swapExtension(name.toLower(), extension);
    if (mode == QStringLiteral("Random Lowercase") || mode == QStringLiteral("Random UPPERcase"))
        return randomName(name, index, extension, mode == QStringLiteral("Random UPPERcase"),
                          random);
    if (mode == QStringLiteral("Replace Only"))
        return name;
    Template = mode;
    ExtText = extension == kKeepExtension ? currentExtension(name) : extension;
    QString result = Template;
    result.replace(QLatin1Char('#'), numberText(ZeroText, ZeroWidth, index));
    return result + ExtText;
}

void Workbench::Generate() {
    ZeroText = controls_.zeros();
    ZeroWidth = int(ZeroText.size());
    {
        BusyPointer busy(ui_);
        const QString from = controls_.replaceFrom();
        const QString to = controls_.replaceTo();
        const QString mode = controls_.pattern();
        const QString extension = controls_.extension();
        const std::int32_t last = LastIndex();
        for (std::int32_t i = 0; i <= last; ++i) {
            const QString name = list_.SourceName(i).value_or(QString());
            QString result = newName(i, name, mode, extension);
            if (Template.isEmpty()) {
                list_.DesChange(i, name);
                Template = QStringLiteral("S");
                continue;
            }
            if (!from.isEmpty())
                result.replace(from, to, Qt::CaseSensitive);
            list_.DesChange(i, result);
        }
        list_.ListRefresh();
    }
}

void Workbench::patternChosen() {
    if (controls_.pattern() == QStringLiteral("Same"))
        controls_.setPattern(QString());
    Generate();
}

void Workbench::replaceClicked() {
    list_.ReplaceChange(controls_.replaceFrom(), controls_.replaceTo());
}
