#pragma once
// A file name without its last extension: "list.txt" gives "list", "a.b.c"
// gives "a.b", "name." gives "name", ".csv" gives "", a name without a dot
// comes back unchanged. Only the last path component is looked at, so a dot
// in a directory name is no extension.
#include <QString>

QString NameExt(const QString& FileNx);
