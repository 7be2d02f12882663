/*
 * Chooses the documentation's address: the configured one, or else a file URL to a README located
 * relative to the program.
 */
#include "app/workbench/Documentation.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

QString documentationAddress(const QString& configured, const QString& programDirectory,
                             const QString& documentationFromProgram) {
    if (!configured.isEmpty())
        return configured;
    // "/opt/v/bin" with "../doc" gives "/opt/v/doc/README.md"; cleanPath resolves the ".." without
    // looking at the disk.
    const QString readme = QDir::cleanPath(programDirectory + QLatin1Char('/') +
                                           documentationFromProgram + QStringLiteral("/README.md"));
    return QUrl::fromLocalFile(readme).toString(QUrl::FullyEncoded);
}

QString installedDocumentation() {
    return documentationAddress(QStringLiteral(VELLICOR_WEB_PAGE),
                                QCoreApplication::applicationDirPath(),
                                QStringLiteral(VELLICOR_DOC_FROM_PROGRAM));
}
