#pragma once
// Opening a listing file for writing under its exact name bytes, and the file
// error number for a write that failed.
#include <QFile>
#include <QString>
#include <memory>

struct OutputFile {
    std::unique_ptr<QFile> file; // open for writing when status is 0
    qint16 status = 0;
};

// Creates the file or truncates an existing one, so no older bytes survive.
OutputFile createOutputFile(const QString& name);

// The number for a write or flush that the device refused.
qint16 writeFailureStatus(const QIODevice& device);
