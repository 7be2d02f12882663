#pragma once
// What a pattern's tokens become in a file's new name.
#include "app/workbench/FileValues.h"
#include "app/workbench/PatternTokens.h"

#include <QString>
#include <optional>

// A value made fit for a file name: the characters a name may not hold on
// any volume we write to (the nine the pattern box refuses, and control
// characters) become "_", surrounding blanks go. Empty when nothing is left.
QString cleanValue(const QString& value);

// The token's first alternative the file has a value for, cleaned; none
// when it has none (or the token is unknown or unclosed). name is the
// file's current name.
std::optional<QString> tokenText(const PatternToken& token, const QString& name,
                                 const FileValues& values);

// The pattern with every "#" outside tokens replaced by number and every
// token by its text; a token without a value stays as written, so the name
// shows it and the run leaves that file alone.
QString expandPattern(const QString& pattern, const QString& number, const QString& name,
                      const FileValues& values);
