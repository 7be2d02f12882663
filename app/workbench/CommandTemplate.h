#pragma once
// The batch command template: split into words as the user typed them, then
// each file's path and new name put into the words holding the placeholders.
// A name therefore stays inside its word whatever it holds (blanks, quotes,
// "*", a leading "-"), and only characters the user typed act as wildcards.
#include <QList>
#include <QString>
#include <QStringList>

inline constexpr QLatin1String kSourcePlaceholder("Sourcefiles$");
inline constexpr QLatin1String kDestPlaceholder("Destnames$");

struct CommandWord {
    QString text;
    // Per character of text: a "*" or "?" the user typed, which may expand.
    QList<bool> wildcard;
};

// The words at every single blank; consecutive blanks give empty words.
QStringList templateWords(const QString& commandTemplate);
bool holdsPlaceholder(QStringView text);
// Replaces both placeholders in one pass, so text put in is never searched
// for a placeholder again.
CommandWord fillWord(const QString& word, const QString& sourcePath, const QString& destName);
QList<CommandWord> fillWords(const QStringList& words, const QString& sourcePath,
                             const QString& destName);
// The command line as shown to the user: the words joined by blanks, names
// as the list shows them.
QString commandLineText(const QList<CommandWord>& words);
