#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The diagnostic report of the recovery dialog and the mail that carries it.

QString buildCrashReportText();
QStringList fontDiagnosticsText();
QString fontCheckLine();

// "Qivo Absturzbericht v5.2.11"
QString crashMailSubject();

struct CrashMailBody
{
    QString body;
    bool cut = false;  // the report was shortened; the caller puts the whole report on the clipboard
};

// The mail body: an introduction and the first 1685 characters of the report, with a note
// when the report was cut, so the body stays within 1870 characters.
CrashMailBody crashMailBody(const QString &reportText);

// mailto: URL to the support address with subject and body.
QUrl crashMailUrl(const QString &subject, const QString &body);

// The support mail address (settings key "Support/mailAddress", with a built-in default).
QString supportMailAddress();
