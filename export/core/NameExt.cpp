#include "export/core/NameExt.h"

QString NameExt(const QString& FileNx) {
    for (qsizetype k = FileNx.size() - 1; k >= 0; --k) {
        if (FileNx[k] == QLatin1Char('/'))
            break;
        if (FileNx[k] == QLatin1Char('.'))
            return FileNx.left(k);
    }
    return FileNx;
}
