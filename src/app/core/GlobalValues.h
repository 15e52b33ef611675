#pragma once

#include "analysis/core/SingleEbeneStruct.h"
#include "databases/core/DatenbankForm.h"

#include <QImage>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

class QWidget;

// Program-wide values that the other subsystems share. They exist before main() runs, start
// with the values given here and are touched by the GUI thread only.
namespace GlobalValues {

// The code words of the server transfer mode (setting "httpModus").
inline constexpr char kTransferModeHttps[] = "kalpe3";
inline constexpr char kTransferModeHttp[] = "kalpe8";

// The server transfer mode; "kalpe3" (HTTPS) until the settings are read.
QString &transferMode();
// The URL scheme of a request to `host` in a transfer mode: "http" only for the explicit
// plain-HTTP code word and a loopback host (a local test server); "https" for every other
// value, also an empty, unknown or mistyped one, and for every other host.
QString transferScheme(const QString &mode, const QString &host);

// Whether the cloud sync lists and scans remedy databases (setting "syncSetting_databases");
// true until the settings are read.
bool &syncDatabasesEnabled();

// The user interface language, "deutsch" or "english"; "deutsch" until the settings are read.
QString &currentLanguage();
// What the next camera picture is for ("analyse", "bildanalyse", ...); "NULL" until set.
QString &captureMode();

// The JSON key under which an entry of a saved document carries a snapshot of itself: one
// value read by the filing area's document reader, one read and written by the sending editor.
QString &ablageSnapshotKey();
QString &sendenSnapshotKey();

// Style-sheet fragments of the main window's colour themes.
QString &colorStyleCentralwidget();
QString &colorStylelistWidgetResult();
QString &colorStylewidget();

// Resource path prefix of the rich-text editor's toolbar icons.
QString &textEditorIconPrefix();

// The level system given to new result rows.
SingleEbeneStruct &currentEbenenSystem();
// The result rows of the current analysis.
QList<DatenbankForm> &currentResultList();
// The picture the last analysis was derived from.
QImage &lastAnalysisImage();
// The potencies offered for result rows (filled by the main window).
QStringList &potencyList();
// Remedy database file names collected by the main window.
QStringList &builtInDatabaseList();

// HTML pieces of the invoice template.
QString &invoiceHeader();
QString &invoiceBody();
QString &invoiceFooter();
QString &invoiceTitle();
// The client's details for printed documents.
QString &clientBlockForPrint();

// Widgets created for follow-up analyses, released together.
QList<QWidget *> &followUpWidgets();

// Absolute path of the database open in the database editor.
QString &editorDatabasePath();

// Lists of the manual-send dialog.
QStringList &manualSendList1();
QStringList &manualSendList2();

// The random source of the cipher of mobile sendings (securely seeded).
QRandomGenerator &cipherRandom();

} // namespace GlobalValues
