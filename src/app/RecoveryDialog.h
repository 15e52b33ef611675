#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;

// Shown at start after a run that did not end cleanly: the diagnostic report (send, copy,
// show files) and the automatic saves of the filing area to take back.
class RecoveryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RecoveryDialog(QWidget *parent = nullptr);

    QString reportText() const { return m_reportText; }

signals:
    void recoveryFilesSelected(QStringList filePaths);

public slots:
    void setupUI();
    void loadCrashReport();
    void loadRecoveryFiles();
    QString createShareableCrashReportFile();
    void onSendReport();
    void onCopyReport();
    void onShowFiles();
    void loadSelectedRecoveries();

private:
    QTabWidget *m_tabs = nullptr;
    QLabel *m_introLabel = nullptr;
    QTextEdit *m_reportView = nullptr;
    QPushButton *m_sendButton = nullptr;
    QPushButton *m_copyButton = nullptr;
    QPushButton *m_showFilesButton = nullptr;
    QLabel *m_recoveryLabel = nullptr;
    QListWidget *m_recoveryList = nullptr;
    QPushButton *m_loadButton = nullptr;
    QString m_reportText;
};
