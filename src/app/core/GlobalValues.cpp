/*
 * Holds the program-wide values as file-local variables and hands each out by reference, so
 * callers read and change the same object and an accessor does no checking or locking.
 * transferScheme stands apart: it reads no stored value and decides from its two arguments alone.
 */
#include "app/core/GlobalValues.h"

#include <QHostAddress>

namespace {
// Created in this order before main() and destroyed in the reverse order at exit.
QString g_transferMode = QString::fromLatin1(GlobalValues::kTransferModeHttps);
bool g_syncDatabasesEnabled = true;
QString g_currentLanguage = QStringLiteral("deutsch");
// This is the four-letter text, not a null string: isEmpty() and isNull() are both false for it.
QString g_captureMode = QStringLiteral("NULL");
QString g_ablageSnapshotKey = QStringLiteral("_qivoAblageOriginalV1");
// Starts with the same text as the key above but is a separate object, so assigning one leaves the
// other unchanged.
QString g_sendenSnapshotKey = QStringLiteral("_qivoAblageOriginalV1");
QString g_colorStyleCentralwidget;
QString g_colorStylelistWidgetResult;
QString g_colorStylewidget;
QString g_textEditorIconPrefix = QStringLiteral(":/images/win");
SingleEbeneStruct g_currentEbenenSystem;
QList<DatenbankForm> g_currentResultList;
// A null image until a caller assigns one.
QImage g_lastAnalysisImage;
QStringList g_potencyList;
QStringList g_builtInDatabaseList;
QString g_invoiceHeader;
QString g_invoiceBody;
QString g_invoiceFooter;
QString g_invoiceTitle;
QString g_clientBlockForPrint;
// Plain pointers: clearing the list deletes no widget, and a widget destroyed elsewhere leaves its
// pointer behind in the list.
QList<QWidget *> g_followUpWidgets;
QString g_editorDatabasePath;
QStringList g_manualSendList1;
QStringList g_manualSendList2;
// Seeded once at start-up; each draw advances this one state. Callers should keep the reference,
// since a copy would repeat the same numbers as the original.
QRandomGenerator g_cipherRandom = QRandomGenerator::securelySeeded();
} // namespace

QString &GlobalValues::transferMode() { return g_transferMode; }

QString GlobalValues::transferScheme(const QString &mode, const QString &host)
{
    // The exact, case-sensitive test is for the plain-HTTP word, so "Kalpe8" or an empty mode ends
    // in "https" before the host is looked at.
    if (mode != QLatin1String(kTransferModeHttp))
        return QStringLiteral("https");
    QString bare = host;
    // An IPv6 host may come in URL brackets, which QHostAddress does not parse: "[::1]" becomes
    // "::1".
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']')))
        bare = bare.mid(1, bare.size() - 2);
    const bool loopback = bare.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
                          || QHostAddress(bare).isLoopback();
    return loopback ? QStringLiteral("http") : QStringLiteral("https");
}

bool &GlobalValues::syncDatabasesEnabled() { return g_syncDatabasesEnabled; }

QString &GlobalValues::currentLanguage() { return g_currentLanguage; }
QString &GlobalValues::captureMode() { return g_captureMode; }
QString &GlobalValues::ablageSnapshotKey() { return g_ablageSnapshotKey; }
QString &GlobalValues::sendenSnapshotKey() { return g_sendenSnapshotKey; }
QString &GlobalValues::colorStyleCentralwidget() { return g_colorStyleCentralwidget; }
QString &GlobalValues::colorStylelistWidgetResult() { return g_colorStylelistWidgetResult; }
QString &GlobalValues::colorStylewidget() { return g_colorStylewidget; }
QString &GlobalValues::textEditorIconPrefix() { return g_textEditorIconPrefix; }
SingleEbeneStruct &GlobalValues::currentEbenenSystem() { return g_currentEbenenSystem; }
QList<DatenbankForm> &GlobalValues::currentResultList() { return g_currentResultList; }
QImage &GlobalValues::lastAnalysisImage() { return g_lastAnalysisImage; }
QStringList &GlobalValues::potencyList() { return g_potencyList; }
QStringList &GlobalValues::builtInDatabaseList() { return g_builtInDatabaseList; }
QString &GlobalValues::invoiceHeader() { return g_invoiceHeader; }
QString &GlobalValues::invoiceBody() { return g_invoiceBody; }
QString &GlobalValues::invoiceFooter() { return g_invoiceFooter; }
QString &GlobalValues::invoiceTitle() { return g_invoiceTitle; }
QString &GlobalValues::clientBlockForPrint() { return g_clientBlockForPrint; }
QList<QWidget *> &GlobalValues::followUpWidgets() { return g_followUpWidgets; }
QString &GlobalValues::editorDatabasePath() { return g_editorDatabasePath; }
QStringList &GlobalValues::manualSendList1() { return g_manualSendList1; }
QStringList &GlobalValues::manualSendList2() { return g_manualSendList2; }
QRandomGenerator &GlobalValues::cipherRandom() { return g_cipherRandom; }
