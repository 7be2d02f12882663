#include "export/core/DiskErrors.h"

#include "common/MessageUi.h"
#include "export/core/FileError.h"

QString diskErrorMessage(qint16 DiskE) {
    switch (DiskE) {
    case FileError::OutOfMemory:
        return QStringLiteral("Out of Memmory");
    case FileError::DriveFailed:
    // What a failing drive reports here (EIO).
    case FileError::DeviceIoError:
        return QStringLiteral("Drive Failed, Cannot read or write");
    case FileError::DiskFull:
        return QStringLiteral("The Current Drive is full, Cannot read or write file");
    case FileError::DeviceUnavailable:
        return QStringLiteral(
            "The device you are trying to access either is not online or doesn't exist");
    case FileError::PermissionDenied:
        return QStringLiteral("Permission denied, An attempt was made to write to a "
                              "write-protected disk or to access a locked file");
    case FileError::DiskNotReady:
        return QStringLiteral("No disk in selected drive");
    case FileError::PathFileAccessError:
        return QStringLiteral(
            "Cannot Read or Write file to the current protected Read-Only drive or directory");
    default:
        return QStringLiteral("File or drive may be dammaged ") + QString::number(DiskE);
    }
}

void DiskErrors(qint16 DiskE, MessageUi& ui) {
    ui.resetPointer();
    ui.showMessage(diskErrorMessage(DiskE));
}
