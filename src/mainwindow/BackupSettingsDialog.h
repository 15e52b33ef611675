/*
 * Declares a dialog that keeps the edited values in its widgets: setSettings fills them and
 * settings() reads them back. Beside them it holds just the two folders and two flags. The widgets
 * are children of the dialog, which deletes them.
 */
#pragma once

#include "mainwindow/core/BackupRecords.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The backup service's settings: on or off, the reminder interval, the target folder, and
// "Backup jetzt starten". Used by the main window only while it is open.
class BackupSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    BackupSettingsDialog(const QString &dataFolder, const QString &defaultTargetFolder, QWidget *parent = nullptr);

    void setSetupMode(bool setupMode);
    bool isSetupMode() const { return m_setupMode; }
    void setSettings(const BackupSettings &settings);
    BackupSettings settings() const;
    // Read this only after the dialog was accepted: cancelling leaves the value of the previous
    // closing in place.
    bool manualBackupRequested() const { return m_manualBackupRequested; }
    QString effectiveTargetFolder() const;
    // Brings paths into the form in which validateTargetFolder compares them.
    static QString normalizedPath(const QString &path);
    static QString intervalDisplayName(const QString &intervalKey);

public slots:
    void accept() override;

private slots:
    void onBrowseClicked();
    void onManualBackupClicked();
    void updateControlState();

private:
    void updateRecommendationText();
    // With requireFolder an empty target is refused even while the service is off.
    bool validateTargetFolder(bool requireFolder);

    // Both are absolute and stay unchanged after construction.
    QString m_dataFolder;
    QString m_defaultTargetFolder;
    bool m_setupMode = false;
    bool m_manualBackupRequested = false;

    QLabel *m_introLabel = nullptr;
    QLabel *m_folderLabel = nullptr;
    QCheckBox *m_enabledCheck = nullptr;
    QComboBox *m_intervalCombo = nullptr;
    QLineEdit *m_targetEdit = nullptr;
    QPushButton *m_browseButton = nullptr;
    QLabel *m_recommendationLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QPushButton *m_manualBackupButton = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QPushButton *m_saveButton = nullptr;
};
