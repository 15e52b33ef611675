#pragma once

#include <QByteArray>

// The Windows platform plug-in is forced into its light variant through QT_QPA_PLATFORM.

// The amended value of QT_QPA_PLATFORM, or a null array when the value is to be left alone.
QByteArray amendedPlatformVariable(const QByteArray &value);

// Applies the amendment to the environment (Windows builds only; elsewhere the platform
// plug-in would not be found under the Windows name).
void disablePlatformDarkMode();
