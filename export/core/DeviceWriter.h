#pragma once
// Appends bytes to a device and keeps the number of the first failure, so a
// writer can go through its lines and report once at the end.
#include "export/core/ReplacingFile.h"

#include <QByteArray>
#include <QIODevice>

class DeviceWriter {
public:
    explicit DeviceWriter(QIODevice& device) : device_(device) {}

    void write(const QByteArray& bytes) {
        if (status_ == 0 && device_.write(bytes) != bytes.size())
            status_ = writeFailureStatus(device_);
    }
    qint16 status() const { return status_; }

private:
    QIODevice& device_;
    qint16 status_ = 0;
};
