/*
 * Forces `darkmode=0` into a Qt platform value that is empty or begins with "windows", and leaves
 * other platforms alone.
 */
#include "app/core/PlatformEnvironment.h"

#include <QtGlobal>

QByteArray amendedPlatformVariable(const QByteArray &value)
{
    if (value.isEmpty())
        return QByteArrayLiteral("windows:darkmode=0");
    if (!value.startsWith("windows"))
        return QByteArray();
    QByteArray result = value;
    const qsizetype at = result.indexOf("darkmode=");
    if (at < 0)
        return result + ":darkmode=0";
    // Only this option is replaced: "windows:darkmode=2:fontengine=freetype" becomes
    // "windows:darkmode=0:fontengine=freetype".
    const qsizetype colon = result.indexOf(':', at);
    const qsizetype end = colon < 0 ? result.size() : colon;
    result.replace(at, end - at, "darkmode=0");
    return result;
}

void disablePlatformDarkMode()
{
#ifdef Q_OS_WIN
    const QByteArray amended = amendedPlatformVariable(qgetenv("QT_QPA_PLATFORM"));
    // Null, not merely empty, means no change.
    if (!amended.isNull())
        qputenv("QT_QPA_PLATFORM", amended);
#endif
}
