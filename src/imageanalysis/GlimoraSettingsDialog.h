#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;

// "Glimora-Einstellungen": whether the image analysis files pictures into the current client's
// folder by itself, after each evaluation and before and after each harmonization. Both
// switches live in the program's settings file, group "Bildanalyse"; the static readers open
// the file anew on every call, so an accepted change counts at once.
class GlimoraSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GlimoraSettingsDialog(QWidget *parent = nullptr);
    ~GlimoraSettingsDialog() override;

    static bool autoSaveAnalysisScreenshotToClientFolder();
    static bool autoSaveHarmonizeBeforeAfterToClientFolder();
    // <Documents>/Qivo/Settings/qivoSettings.conf
    static QString settingsPath();

    QCheckBox *analysisScreenshotBox() const { return m_analysisScreenshot; }
    QCheckBox *harmonizeBeforeAfterBox() const { return m_harmonizeBeforeAfter; }

private:
    void storeAndAccept();

    QCheckBox *m_analysisScreenshot = nullptr;
    QCheckBox *m_harmonizeBeforeAfter = nullptr;
};
