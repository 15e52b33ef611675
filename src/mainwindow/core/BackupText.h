#pragma once

#include <QCoreApplication>
#include <QString>

// The backup's texts belong to the main window's translation context.
namespace BackupText {

inline QString tr(const char *text)
{
    return QCoreApplication::translate("Camera", text);
}

} // namespace BackupText
