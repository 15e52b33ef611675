/*
 * Builds the backup dialog in code and translates between its widgets and a BackupSettings value.
 * The owner sets the mode and the settings, runs the dialog and reads the settings back; no backup
 * is made here. Saving and starting a backup both check the target folder first and both end the
 * dialog as accepted, so a flag tells the owner which of them was chosen. Changes to the widgets
 * rebuild the recommendation text at once.
 */
#include "mainwindow/BackupSettingsDialog.h"

#include "app/Prompt.h"
#include "mainwindow/core/BackupSchedule.h"
#include "mainwindow/core/FullBackup.h"
#include "widgets/WrappedLabelHeight.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

// Both folders are made absolute here, so a later change of the working directory does not move
// them.
BackupSettingsDialog::BackupSettingsDialog(const QString &dataFolder, const QString &defaultTargetFolder,
                                           QWidget *parent)
    : QDialog(parent),
      m_dataFolder(QFileInfo(dataFolder).absoluteFilePath()),
      m_defaultTargetFolder(QFileInfo(defaultTargetFolder).absoluteFilePath())
{
    setWindowTitle(tr("Backup"));

    auto *layout = new QVBoxLayout(this);
    // At least this wide; the layout sets the least height, which grows with the paragraphs'
    // lines (a least size of the dialog's own would hold it at its first height).
    layout->addStrut(680);
    m_introLabel = new QLabel(this);
    m_introLabel->setObjectName(QStringLiteral("label_backupIntroduction"));
    m_introLabel->setWordWrap(true);
    layout->addWidget(m_introLabel);

    m_folderLabel = new QLabel(tr("Gesichert wird immer der komplette Ordner:\n%1").arg(m_dataFolder), this);
    m_folderLabel->setObjectName(QStringLiteral("label_backupDataFolder"));
    m_folderLabel->setWordWrap(true);
    layout->addWidget(m_folderLabel);
    layout->addSpacing(8);

    m_enabledCheck = new QCheckBox(tr("Backup-Service aktivieren"), this);
    m_enabledCheck->setObjectName(QStringLiteral("checkBox_backupEnabled"));
    layout->addWidget(m_enabledCheck);

    auto *intervalLabel = new QLabel(tr("Erinnerung:"), this);
    layout->addWidget(intervalLabel);
    m_intervalCombo = new QComboBox(this);
    intervalLabel->setBuddy(m_intervalCombo);
    m_intervalCombo->setObjectName(QStringLiteral("comboBox_backupInterval"));
    // The item data are the keys that settings() returns and setSettings looks up. The visible
    // texts may be translated; the keys must stay as they are, or stored intervals are no longer
    // found.
    m_intervalCombo->addItem(tr("Täglich"), QStringLiteral("daily"));
    m_intervalCombo->addItem(tr("Wöchentlich"), QStringLiteral("weekly"));
    m_intervalCombo->addItem(tr("Monatlich"), QStringLiteral("monthly"));
    layout->addWidget(m_intervalCombo);

    auto *targetLabel = new QLabel(tr("Backup-Zielordner:"), this);
    layout->addWidget(targetLabel);
    auto *targetRow = new QHBoxLayout;
    m_targetEdit = new QLineEdit(this);
    m_targetEdit->setObjectName(QStringLiteral("lineEdit_backupTargetFolder"));
    targetLabel->setBuddy(m_targetEdit);
    targetRow->addWidget(m_targetEdit, 1);
    m_browseButton = new QPushButton(tr("Ordner wählen"), this);
    targetRow->addWidget(m_browseButton);
    layout->addLayout(targetRow);

    m_recommendationLabel = new QLabel(this);
    m_recommendationLabel->setObjectName(QStringLiteral("label_backupRecommendation"));
    m_recommendationLabel->setWordWrap(true);
    layout->addWidget(m_recommendationLabel);
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("label_backupStatus"));
    m_statusLabel->setWordWrap(true);
    layout->addWidget(m_statusLabel);
    layout->addSpacing(8);

    auto *bottomRow = new QHBoxLayout;
    // This button stands outside the button box, so a click does not emit accepted and takes its
    // own path through onManualBackupClicked.
    m_manualBackupButton = new QPushButton(tr("Backup jetzt starten"), this);
    bottomRow->addWidget(m_manualBackupButton);
    bottomRow->addStretch(1);
    // The OK button carries the text "Speichern"; as a button of its own the box's relabelling
    // of standard buttons (language changes) cannot take that text away.
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_saveButton = m_buttons->addButton(tr("Speichern"), QDialogButtonBox::AcceptRole);
    bottomRow->addWidget(m_buttons);
    layout->addLayout(bottomRow);

    connect(m_browseButton, &QPushButton::clicked, this, &BackupSettingsDialog::onBrowseClicked);
    connect(m_manualBackupButton, &QPushButton::clicked, this, &BackupSettingsDialog::onManualBackupClicked);
    connect(m_enabledCheck, &QCheckBox::toggled, this, &BackupSettingsDialog::updateControlState);
    connect(m_intervalCombo, &QComboBox::currentIndexChanged, this, &BackupSettingsDialog::updateRecommendationText);
    // textChanged also fires for setText, so filling the field from the settings or the folder
    // choice refreshes the recommendation too.
    connect(m_targetEdit, &QLineEdit::textChanged, this, &BackupSettingsDialog::updateRecommendationText);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &BackupSettingsDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // These calls write to the labels, the combo box and the save button, so they come after all
    // widgets have been made.
    setSetupMode(false);
    updateControlState();
    updateRecommendationText();
    // The paragraphs keep the height of their lines at the dialog's width, whatever the type:
    // squeezed, they were drawn over each other.
    for (QLabel *paragraph : {m_introLabel, m_folderLabel, m_recommendationLabel, m_statusLabel})
        WrappedLabelHeight::keep(paragraph);
}

// Changes the flag and the wording only; the settings shown in the widgets stay as they are.
void BackupSettingsDialog::setSetupMode(bool setupMode)
{
    m_setupMode = setupMode;
    const QString target = QDir::toNativeSeparators(m_defaultTargetFolder);
    if (setupMode) {
        setWindowTitle(tr("Backup einrichten"));
        m_introLabel->setText(
            tr("Qivo speichert alle Daten lokal im Ordner Dokumente/Qivo. Wenn Sie den Backup-Service aktivieren, "
               "erinnert Qivo Sie regelmäßig daran, eine vollständige ZIP-Sicherung des gesamten Qivo-Ordners zu "
               "erstellen.\n\nWenn kein externer Speicherort angegeben ist, speichert Qivo die Sicherungen "
               "standardmäßig lokal in:\n%1")
                .arg(target));
    } else {
        setWindowTitle(tr("Backup"));
        m_introLabel->setText(tr("Hier können Sie den Backup-Service verwalten und jederzeit eine vollständige "
                                 "Sicherung des gesamten Qivo-Ordners als ZIP-Datei erstellen.\n\nWenn kein externer "
                                 "Speicherort gewählt ist, verwendet Qivo standardmäßig:\n%1")
                                  .arg(target));
    }
    // The two introductions differ in length, so the label's height is worked out again for the
    // new text.
    WrappedLabelHeight::keep(m_introLabel);
    m_saveButton->setText(tr("Speichern"));
}

void BackupSettingsDialog::setSettings(const BackupSettings &settings)
{
    m_enabledCheck->setChecked(settings.enabled);
    // An unknown key gives -1 and leaves the selection alone: in a new dialog, "yearly" would keep
    // the first item, "daily".
    const int index = m_intervalCombo->findData(settings.interval, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        m_intervalCombo->setCurrentIndex(index);
    // A blank stored folder is shown as the default folder. The field is then not empty, so the
    // recommendation names it as the current target and not as the fallback.
    m_targetEdit->setText(settings.targetFolder.trimmed().isEmpty() ? QDir::toNativeSeparators(m_defaultTargetFolder)
                                                                    : settings.targetFolder);
    // The date follows German format whatever the language of the program; an invalid date means
    // no backup has succeeded yet.
    QString status = settings.lastSuccessfulAt.isValid()
                         ? tr("Letzte erfolgreiche Sicherung: %1")
                               .arg(QLocale(QLocale::German, QLocale::Germany).toString(settings.lastSuccessfulAt, QLocale::ShortFormat))
                         : tr("Bisher wurde noch keine vollständige Sicherung erstellt.");
    if (!settings.lastArchivePath.trimmed().isEmpty())
        status += tr("\nLetztes Archiv: %1").arg(QDir::toNativeSeparators(settings.lastArchivePath));
    m_statusLabel->setText(status);
    WrappedLabelHeight::keep(m_statusLabel);
    // toggled fires only when the check state changes, so the dependent controls are updated here
    // for the unchanged case as well.
    updateControlState();
}

// Fills only the three values the user can edit. The time and path of the last backup keep the
// defaults of BackupSettings, so a caller that stores the result has to carry them over itself.
BackupSettings BackupSettingsDialog::settings() const
{
    BackupSettings s;
    s.enabled = m_enabledCheck->isChecked();
    s.interval = m_intervalCombo->currentData().toString();
    s.targetFolder = effectiveTargetFolder();
    return s;
}

// Blank input stands for the default folder. A typed path comes back trimmed but otherwise as
// written, so run it through normalizedPath before comparing it.
QString BackupSettingsDialog::effectiveTargetFolder() const
{
    const QString typed = m_targetEdit->text().trimmed();
    return typed.isEmpty() ? m_defaultTargetFolder : typed;
}

QString BackupSettingsDialog::normalizedPath(const QString &path)
{
    return FullBackup::normalizedPath(path);
}

QString BackupSettingsDialog::intervalDisplayName(const QString &intervalKey)
{
    return BackupSchedule::intervalSentenceWord(intervalKey);
}

void BackupSettingsDialog::updateControlState()
{
    m_intervalCombo->setEnabled(m_enabledCheck->isChecked());
    m_manualBackupButton->setEnabled(!effectiveTargetFolder().trimmed().isEmpty());
    // The reminder sentence depends on the check box, so the text is rebuilt here too.
    updateRecommendationText();
}

// Builds the whole text anew each time, so nothing accumulates. With the service on, "weekly"
// chosen and D:\Backup typed, it holds the recommendation, then the line with that target folder,
// then the reminder sentence for the weekly interval. With the service off the last line is left
// out.
void BackupSettingsDialog::updateRecommendationText()
{
    QString text = tr("Empfehlung: Speichern Sie das Backup möglichst außerhalb dieses Rechners, zum Beispiel in "
                      "OneDrive, iCloud Drive, Dropbox, auf einem Netzlaufwerk oder auf einem externen Datenträger.");
    const QString effective = effectiveTargetFolder();
    if (!effective.isEmpty()) {
        if (m_targetEdit->text().trimmed().isEmpty())
            text += tr("\nKein externer Speicherort angegeben. Qivo verwendet standardmäßig:\n%1")
                        .arg(QDir::toNativeSeparators(effective));
        else
            text += tr("\nAktueller Zielordner: %1").arg(QDir::toNativeSeparators(effective));
        if (m_enabledCheck->isChecked())
            text += tr("\nSie werden %1 an eine neue Sicherung erinnert.")
                        .arg(intervalDisplayName(m_intervalCombo->currentData().toString()));
    }
    m_recommendationLabel->setText(text);
    WrappedLabelHeight::keep(m_recommendationLabel);
}

// Returns true if the dialog may close; otherwise it warns, puts the focus in the folder field and
// returns false. A blank field is checked as the default folder. An empty result is accepted only
// when the service is off and requireFolder is false, as a manual backup needs a target even
// without reminders.
bool BackupSettingsDialog::validateTargetFolder(bool requireFolder)
{
    const QString candidate = normalizedPath(effectiveTargetFolder());
    const QString reference = normalizedPath(m_dataFolder);
    if (candidate.isEmpty()) {
        if (m_enabledCheck->isChecked() || requireFolder) {
            Prompt::warning(this, tr("Backup"), tr("Bitte wählen Sie einen Backup-Zielordner aus."));
            m_targetEdit->setFocus();
            return false;
        }
        return true;
    }
    // Applies with the service off too. A target such as Dokumente/Qivo/Backups is refused,
    // because the archive would lie in the very folder it is meant to save.
    if (FullBackup::isInsideDataFolder(candidate, reference)) {
        Prompt::warning(this, tr("Backup"),
                        tr("Der Backup-Zielordner darf nicht innerhalb des Qivo-Datenordners liegen.\n\nBitte wählen "
                           "Sie einen Ordner außerhalb von Dokumente/Qivo."));
        m_targetEdit->setFocus();
        return false;
    }
    return true;
}

void BackupSettingsDialog::onBrowseClicked()
{
    const QString chosen = Prompt::existingDirectory(this, tr("Backup-Zielordner wählen"), effectiveTargetFolder(),
                                                     QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // An empty answer means no folder was chosen, and the field keeps its text.
    if (!chosen.isEmpty())
        m_targetEdit->setText(QDir::toNativeSeparators(chosen));
}

void BackupSettingsDialog::onManualBackupClicked()
{
    if (!validateTargetFolder(true))
        return;
    m_manualBackupRequested = true;
    // Calls the base class directly: this class's own accept() would set the request flag back to
    // false.
    QDialog::accept();
}

// A failed check keeps the dialog open. The flag is cleared so that a request from an earlier run
// of the same dialog does not start a backup after a plain save.
void BackupSettingsDialog::accept()
{
    if (!validateTargetFolder(false))
        return;
    m_manualBackupRequested = false;
    QDialog::accept();
}
