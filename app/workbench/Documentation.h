#pragma once
// Where the About menu's web site item and --help point: an address set when
// building, else the README installed beside the program, found relative to
// the program so that a package installed under any prefix finds its own.
#include <QString>

QString documentationAddress(const QString& configured, const QString& programDirectory,
                             const QString& documentationFromProgram);
// The address for this build and the running program.
QString installedDocumentation();
