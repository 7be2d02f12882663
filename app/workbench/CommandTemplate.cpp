/*
 * Fills a command template while remembering which characters came from the user. The template is
 * split first and filled afterwards, so a blank in a file name cannot start a new word. Text and
 * wildcard flags must grow together, one flag per character, which is why both are appended in the
 * two helpers.
 */
#include "app/workbench/CommandTemplate.h"

#include "platform/FileName.h"

namespace {

void appendTyped(CommandWord& word, QStringView typed) {
    word.text.append(typed);
    for (const QChar c : typed)
        word.wildcard.append(c == QLatin1Char('*') || c == QLatin1Char('?'));
}

void appendLiteral(CommandWord& word, const QString& literal) {
    word.text.append(literal);
    word.wildcard.append(QList<bool>(literal.size(), false));
}

} // namespace

QStringList templateWords(const QString& commandTemplate) {
    return commandTemplate.split(QLatin1Char(' '));
}

bool holdsPlaceholder(QStringView text) {
    return text.contains(kSourcePlaceholder) || text.contains(kDestPlaceholder);
}

CommandWord fillWord(const QString& word, const QString& sourcePath, const QString& destName) {
    CommandWord filled;
    const QStringView rest(word);
    qsizetype from = 0;
    for (;;) {
        const qsizetype source = rest.indexOf(kSourcePlaceholder, from);
        const qsizetype dest = rest.indexOf(kDestPlaceholder, from);
        if (source < 0 && dest < 0)
            break;
        // The earlier placeholder goes first; -1 means none is left, so it must not win as the
        // smaller position.
        const bool sourceFirst = dest < 0 || (source >= 0 && source < dest);
        const qsizetype at = sourceFirst ? source : dest;
        appendTyped(filled, rest.sliced(from, at - from));
        appendLiteral(filled, sourceFirst ? sourcePath : destName);
        from = at + (sourceFirst ? kSourcePlaceholder.size() : kDestPlaceholder.size());
    }
    // The rest after the last placeholder, or the whole word when it holds none.
    appendTyped(filled, rest.sliced(from));
    return filled;
}

QList<CommandWord> fillWords(const QStringList& words, const QString& sourcePath,
                             const QString& destName) {
    QList<CommandWord> filled;
    filled.reserve(words.size());
    for (const QString& word : words)
        filled.append(fillWord(word, sourcePath, destName));
    return filled;
}

QString commandLineText(const QList<CommandWord>& words) {
    QStringList texts;
    texts.reserve(words.size());
    for (const CommandWord& word : words)
        texts.append(displayFileName(word.text));
    return texts.join(QLatin1Char(' '));
}
