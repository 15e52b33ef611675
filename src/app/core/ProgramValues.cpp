/*
 * Hands out references to file-local strings, so callers read and assign the same object without a
 * lock.
 */
#include "app/core/ProgramValues.h"

namespace {
QString g_logFilePath;
QString g_crashReportPath;
QString g_uiFontFamily;
} // namespace

QString &ProgramValues::logFilePath()
{
    return g_logFilePath;
}

QString &ProgramValues::crashReportPath()
{
    return g_crashReportPath;
}

QString &ProgramValues::uiFontFamily()
{
    return g_uiFontFamily;
}
