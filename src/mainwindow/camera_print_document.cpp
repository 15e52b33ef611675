// The print document: the letterhead templates, the build from the print list and the
// charts of its result blocks.
#include "mainwindow/Camera.h"

#include "app/core/Clock.h"
#include "app/StoredFileNotice.h"
#include "app/core/DataFilePath.h"
#include "app/core/GlobalValues.h"
#include "documents/PrintCharts.h"
#include "documents/core/PrintTemplates.h"
#include "sending/core/SendungSchedule.h"
#include "mainwindow/CameraForm.h"

#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>

// The letterhead texts are fetched for every build: printBuildInput() calls this together with
// loadBottom() and loadUeberschrift() and keeps none of them in a member, unlike the invoice texts
// further down.
QString Camera::loadHeader()
{
    return PrintTemplates::readText(PrintTemplates::kHeader);
}

QString Camera::loadBottom()
{
    return PrintTemplates::readText(PrintTemplates::kBottom);
}

QString Camera::loadUeberschrift()
{
    return PrintTemplates::readText(PrintTemplates::kTitle);
}

QPixmap Camera::loadLogo()
{
    // A logo that is there but refused is named once, not left out of prints unsaid.
    QString refusal;
    const QPixmap logo = PrintTemplates::loadLogo(&refusal);
    StoredFileNotice::tell(this, refusal);
    return logo;
}

void Camera::loadBackgroundPicture()
{
    backgroundPicture = QPixmap::fromImage(DataFilePath::readPicture(PrintTemplates::path(PrintTemplates::kBackground)));
}

// The invoice texts keep what was read last when a file cannot be read.
void Camera::loadHeaderInvoice()
{
    // Read into a local first, so a failed read cannot touch the member. The other three invoice
    // loaders work the same way.
    QString text;
    if (PrintTemplates::readText(PrintTemplates::kHeaderInvoice, &text))
        invoiceHeader = text;
}

void Camera::loadBottomInvoice()
{
    QString text;
    if (PrintTemplates::readText(PrintTemplates::kBottomInvoice, &text))
        invoiceBottom = text;
}

void Camera::loadBodyInvoice()
{
    QString text;
    if (PrintTemplates::readText(PrintTemplates::kBodyInvoice, &text))
        invoiceBody = text;
}

void Camera::loadUeberschriftInvoice()
{
    QString text;
    if (PrintTemplates::readText(PrintTemplates::kTitleInvoice, &text))
        invoiceTitle = text;
}

// Collects all that a build needs into one value: the print list, ticked options, settings,
// client, sending data, date and templates. The builder gets its content from this, so a new
// option has to be passed on here to have an effect.
PrintBuildInput Camera::printBuildInput()
{
    PrintBuildInput in;
    in.entries = druckList;
    // Without the form both option lists stay empty, as if no box were ticked.
    if (ui) {
        in.basicOptions = getCheckedOptions(ui->listWidget_druckOptions);
        in.protocolOptions = getCheckedOptions(ui->listWidget_protokollOptions);
    }
    in.gitterlinienAnzeigen = m_settings.gitterLinienAnzeigen;
    in.trennerZwischenPosten = m_settings.trennerZwischenPosten;
    in.blockweiseSeitenumbrueche = m_settings.blockweiseSeitenumbrueche;
    in.logoWidth = m_settings.widthLogoPrint;
    in.logoCentred = m_settings.logoZentriert;
    // A stored sending prints for the client it was made for, whoever is chosen now; all other
    // content prints for the current client.
    if (druckSendungKlient) {
        in.client = *druckSendungKlient;
        in.namesClient = SendungSchedule::isNamedClient(*druckSendungKlient);
    } else {
        in.client = currentClient;
    }
    in.mitProtokoll = druckMitProtokoll;
    // endSendingPrint() clears the protocol flag but leaves these data, so they mean something
    // only while mitProtokoll is true.
    in.sending = druckSendeProtokoll;
    in.today = Clock::today();
    in.header = loadHeader();
    in.bottom = loadBottom();
    in.title = loadUeberschrift();
    in.logo = loadLogo().toImage();
    return in;
}

// The caller looks after the result: createPrintPreview() keeps it until the next build, and
// setPrintWorkspaceMode() deletes its own once it is cloned.
QTextDocument *Camera::buildPrintDocument()
{
    PrintDocumentBuilder builder(printBuildInput());
    return builder.build(this);
}

// This and the four insert methods below gather the whole input anew, templates included, even for
// a single piece. Each call so reflects the list and options of that moment.
void Camera::insertLogo(QTextCursor &cursor, bool zentriert)
{
    PrintDocumentBuilder(printBuildInput()).insertLogo(cursor, zentriert);
}

void Camera::insertClientInformation(QTextCursor &cursor, QString anonym)
{
    PrintDocumentBuilder(printBuildInput()).insertClientInformation(cursor, anonym);
}

void Camera::insertUberschrift(QTextCursor &cursor, QString anonym)
{
    PrintDocumentBuilder(printBuildInput()).insertUberschrift(cursor, anonym);
}

void Camera::insertContentFromDruckList(QTextCursor &cursor, int width, int height)
{
    PrintDocumentBuilder(printBuildInput()).insertContentFromDruckList(cursor, width, height);
}

void Camera::insertProtokoll(QTextCursor &cursor)
{
    PrintDocumentBuilder(printBuildInput()).insertProtokoll(cursor);
}

// Puts breaks into runs without spaces, which word wrap alone would not split. lastBreak is the
// position of the last space, newline or inserted break. With a limit of 5, "abcdefgh" becomes
// "abcde" and "fgh", because at i = 5 the distance 5 - 0 reaches the limit.
void Camera::addLineBreaks(QLabel *label, int buchstabenProZeile)
{
    if (!label)
        return;
    const QString text = label->text();
    QString result;
    int lastBreak = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // No break goes before the last character, so it never stands alone on a line: "abcdef"
        // with a limit of 5 stays whole. Nor is one added next to a newline that is already there.
        if (i - lastBreak >= buchstabenProZeile && i < text.size() - 1 && !result.endsWith(QLatin1Char('\n'))
            && c != QLatin1Char('\n')) {
            result += QLatin1Char('\n');
            lastBreak = i;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\n'))
            lastBreak = i;
        result += c;
    }
    label->setText(result);
    // Breaks at spaces are left to the label itself.
    label->setWordWrap(true);
}

QPixmap Camera::createBarChartPixmapForPrint(QList<int> ebenenProzente, SingleEbeneStruct system)
{
    return PrintCharts::levelBar(ebenenProzente, system);
}

QPixmap Camera::createPieChartPixmapForPrint(QList<int> ebenenProzente, SingleEbeneStruct system)
{
    return PrintCharts::levelPie(ebenenProzente, system);
}

QPixmap Camera::createIntensityPixmapForPrint(DatenbankForm form)
{
    return PrintCharts::intensityBar(form);
}

// Takes the level system chosen globally at the time of the call, while the bar and pie charts
// above get theirs from the caller.
QPixmap Camera::createEbenenChartForPrint(QList<int> ebenenProzente)
{
    return PrintCharts::levelChart(ebenenProzente, GlobalValues::currentEbenenSystem());
}
