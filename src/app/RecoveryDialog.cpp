/*
 * Builds a dialog with two tabs, one for the crash report and one for the saved filing areas, and
 * answers its buttons. The report lives in m_reportText, which sending, copying and writing the
 * file read instead of the text view. The backup list keeps each file's full path in its item, and
 * the checked paths leave through recoveryFilesSelected; the dialog itself opens none of these
 * files.
 */
#include "app/RecoveryDialog.h"

#include "app/SharingHelper.h"
#include "app/core/AppPaths.h"
#include "app/core/CrashReportText.h"
#include "app/core/FileWriting.h"

#include <QClipboard>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The parent owns the button. 36 pixels is a minimum, so a layout or a larger font can still make
// it taller.
QPushButton *tallButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setMinimumHeight(36);
    return button;
}
} // namespace

RecoveryDialog::RecoveryDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Qivo – Absturzbericht & Wiederherstellung"));
    setMinimumSize(620, 520);
    // Must come first: loadRecoveryFiles() adds items to m_recoveryList and the last line writes
    // to m_reportView, and both pointers are null until the widgets exist.
    setupUI();
    loadRecoveryFiles();
    m_reportText = buildCrashReportText();
    m_reportView->setPlainText(m_reportText);
}

// Meant to run once per dialog: it sets the widget pointers anew, and a widget takes only one
// top-level layout.
void RecoveryDialog::setupUI()
{
    m_tabs = new QTabWidget(this);

    auto *reportPage = new QWidget(m_tabs);
    auto *reportLayout = new QVBoxLayout(reportPage);
    m_introLabel = new QLabel(reportPage);
    m_introLabel->setTextFormat(Qt::RichText);
    m_introLabel->setWordWrap(true);
    m_introLabel->setText(QStringLiteral(
        "<p style='font-size:14pt; font-weight:bold;'>Qivo wurde zuletzt nicht sauber beendet</p>"
        "<p>Falls ein Absturzbericht erstellt wurde, senden Sie diesen bitte an den Entwickler, damit die "
        "Ursache untersucht werden kann.</p><p>Beschreiben Sie bitte kurz in der E-Mail, was Sie zuletzt im "
        "Programm getan haben.</p>"));
    reportLayout->addWidget(m_introLabel, 0);
    m_reportView = new QTextEdit(reportPage);
    m_reportView->setReadOnly(true);
    m_reportView->setAccessibleName(tr("Absturzbericht"));
    m_reportView->setFont(QFont(QStringLiteral("Menlo"), 10));
    m_reportView->setPlaceholderText(QStringLiteral("Absturzbericht wird geladen..."));
    // Stretch 1 against the label's 0 gives the report all the spare height when the dialog grows.
    reportLayout->addWidget(m_reportView, 1);
    // Made without a parent; addLayout() below hands it to the page's layout, which then owns it.
    auto *buttonRow = new QHBoxLayout;
    m_sendButton = tallButton(QStringLiteral("Bericht per E-Mail senden"), reportPage);
    m_copyButton = tallButton(QStringLiteral("In Zwischenablage kopieren"), reportPage);
    m_showFilesButton = tallButton(QStringLiteral("Dateien anzeigen"), reportPage);
    buttonRow->addWidget(m_sendButton);
    buttonRow->addWidget(m_copyButton);
    buttonRow->addWidget(m_showFilesButton);
    reportLayout->addLayout(buttonRow);
    connect(m_sendButton, &QPushButton::clicked, this, &RecoveryDialog::onSendReport);
    connect(m_copyButton, &QPushButton::clicked, this, &RecoveryDialog::onCopyReport);
    connect(m_showFilesButton, &QPushButton::clicked, this, &RecoveryDialog::onShowFiles);
    m_tabs->addTab(reportPage, QStringLiteral("Absturzbericht"));

    auto *recoveryPage = new QWidget(m_tabs);
    auto *recoveryLayout = new QVBoxLayout(recoveryPage);
    m_recoveryLabel = new QLabel(recoveryPage);
    m_recoveryLabel->setTextFormat(Qt::RichText);
    m_recoveryLabel->setWordWrap(true);
    m_recoveryLabel->setText(QStringLiteral(
        "<p>Unter <b>Ablage &rarr; Daten aus Sicherung</b> finden Sie gespeicherte Ablagen, Analysen und "
        "Sendungen.</p><p>Markieren Sie hier die Sicherheitskopien der Ablagen, die Sie wiederherstellen "
        "wollen:</p>"));
    recoveryLayout->addWidget(m_recoveryLabel, 0);
    m_recoveryList = new QListWidget(recoveryPage);
    m_recoveryList->setAccessibleName(QStringLiteral("Automatische Sicherungen der Ablage"));
    recoveryLayout->addWidget(m_recoveryList, 1);
    m_loadButton = tallButton(QStringLiteral("Sicherungen laden"), recoveryPage);
    recoveryLayout->addWidget(m_loadButton);
    connect(m_loadButton, &QPushButton::clicked, this, &RecoveryDialog::loadSelectedRecoveries);
    m_tabs->addTab(recoveryPage, QStringLiteral("Wiederherstellung"));

    auto *closeButton = tallButton(QStringLiteral("Schließen"), this);
    // Closing accepts too, so exec() returns the same result as after loading backups; only
    // recoveryFilesSelected tells the two apart.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(closeButton, 0);
}

// Builds the report anew. The stored text is renewed even without a view, because the send and
// copy actions depend on it and not on the view.
void RecoveryDialog::loadCrashReport()
{
    m_reportText = buildCrashReportText();
    if (m_reportView)
        m_reportView->setPlainText(m_reportText);
}

// Appends to the list without clearing it, so a second call would show each file twice. A folder
// that is missing or has no matching file leaves the list empty.
void RecoveryDialog::loadRecoveryFiles()
{
    const QDir folder(AppPaths::folder(AppPaths::Folder::AblagenRecovery));
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::NoSort);
    for (const QFileInfo &file : files) {
        // Older automatic saves carry "AUTOMATISCHE_SICHERUNG" in their names; the filing area's
        // recovery copies are named "<time stamp>___Ablage_QiVO_<filing area>.json".
        if (!file.fileName().contains(QLatin1String("AUTOMATISCHE_SICHERUNG"), Qt::CaseSensitive)
            && !file.fileName().contains(QLatin1String("___Ablage_QiVO_"), Qt::CaseSensitive))
            continue;
        // Passing the list as parent inserts the item at the end and makes the list its owner.
        auto *item = new QListWidgetItem(file.fileName(), m_recoveryList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The flag alone shows no check box; the item needs a check state for one to be drawn.
        item->setCheckState(Qt::Unchecked);
        // The visible text is only the file name, so the full path travels in the item's data,
        // where loadSelectedRecoveries() reads it back.
        item->setData(Qt::UserRole, file.absoluteFilePath());
    }
}

// Writes the report as UTF-8 and returns the file's path. An empty path means there is no file to
// share: the report is blank, the folder could not be made or writing failed. onSendReport()
// relies on this to choose its route.
QString RecoveryDialog::createShareableCrashReportFile()
{
    if (m_reportText.trimmed().isEmpty())
        return QString();
    if (!QDir().mkpath(AppPaths::folder(AppPaths::Folder::Settings)))
        return QString();
    const QString path = AppPaths::shareableCrashReportPath();
    // Without the file the report goes into a mail.
    const QString failure = FileWriting::write(path, m_reportText.toUtf8(), QIODevice::Text);
    if (!failure.isEmpty()) {
        qWarning().noquote() << failure;
        return QString();
    }
    return path;
}

// With a file, the report is shared as that file and also put on the clipboard, and no mail is
// opened. Without one, a mail carrying the report text is opened instead.
void RecoveryDialog::onSendReport()
{
    const QString subject = crashMailSubject();
    const QString path = createShareableCrashReportFile();
    if (!path.isEmpty()) {
        QGuiApplication::clipboard()->setText(m_reportText);
        SharingHelper::shareFile(path, this);
        return;
    }
    const CrashMailBody mail = crashMailBody(m_reportText);
    // When the mail body is marked as cut, the clipboard gets the whole report, so that the
    // complete text can still be pasted into the mail.
    if (mail.cut)
        QGuiApplication::clipboard()->setText(m_reportText);
    QDesktopServices::openUrl(crashMailUrl(subject, mail.body));
}

// Copies the whole report, whatever is selected in the view. The button keeps its new label until
// the dialog is gone.
void RecoveryDialog::onCopyReport()
{
    QGuiApplication::clipboard()->setText(m_reportText);
    m_copyButton->setText(QStringLiteral("Kopiert!"));
}

void RecoveryDialog::onShowFiles()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(AppPaths::folder(AppPaths::Folder::Settings)));
}

// Collects the paths in list order: with the first and third of three items checked, the list
// holds those two. With none checked the signal still goes out with an empty list, which a
// receiver has to accept.
void RecoveryDialog::loadSelectedRecoveries()
{
    QStringList paths;
    for (int i = 0; i < m_recoveryList->count(); ++i) {
        const QListWidgetItem *item = m_recoveryList->item(i);
        if (item->checkState() == Qt::Checked)
            paths << item->data(Qt::UserRole).toString();
    }
    // Emitted before accept(), so a directly connected receiver runs while the dialog is still
    // open.
    emit recoveryFilesSelected(paths);
    accept();
}
