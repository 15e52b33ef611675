/*
 * Shows two switches as check boxes and keeps them in the settings file. The constructor fills the
 * boxes through the same static readers that other callers use, so dialog and callers agree on the
 * values, and a missing key counts as off. Writing happens only in storeAndAccept, which is bound
 * to OK; Cancel closes the dialog without writing.
 */
#include "imageanalysis/GlimoraSettingsDialog.h"

#include "app/core/AppPaths.h"
#include "app/core/SettingsFile.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// The part before the slash is the group, the part after it the entry within. Both reading and
// writing use these constants; a changed key would leave a stored choice unread and the switch
// back at off.
const char kAnalysisScreenshotKey[] = "Bildanalyse/AutoSaveAnalysisScreenshotToClientFolder";
const char kHarmonizeBeforeAfterKey[] = "Bildanalyse/AutoSaveHarmonizeBeforeAfterToClientFolder";

const QString kGlimoraCheckBoxStyle = QStringLiteral(
    "QCheckBox { background: transparent; color: #24292f; font-size: 13px; spacing: 8px; }"
    "QCheckBox::indicator { width: 16px; height: 16px; margin-right: 6px; }"
    "QCheckBox::indicator:unchecked { border: 1.5px solid #d1d9e0; border-radius: 3px; background-color: #ffffff; }"
    "QCheckBox::indicator:checked { image: url(:/resources/images/tick_checked.png); border: 1.5px solid #0969da; border-radius: 3px; background-color: #0969da; }");

// Path and format are given outright, so the value comes from this one file on every platform. An
// INI file holds text: toBool takes "false", "0" and an empty value as off and other text as on.
bool glimoraSetting(const char *key)
{
    QSettings settings(GlimoraSettingsDialog::settingsPath(), QSettings::IniFormat);
    return settings.value(QLatin1String(key), false).toBool();
}

// With word wrap a long sentence breaks to the dialog's width instead of forcing the dialog as
// wide as the sentence.
QLabel *glimoraWrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

GlimoraSettingsDialog::GlimoraSettingsDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Glimora-Einstellungen"));
    setModal(true);
    setMinimumWidth(560);
    setStyleSheet(QStringLiteral("QDialog { background: #f6f8fa; color: #24292f; }"
                                 "QLabel { background: transparent; color: #24292f; }")
                  + kGlimoraCheckBoxStyle);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    layout->addWidget(glimoraWrappedLabel(
        tr("Dateien werden im persönlichen Klientenordner abgelegt und erscheinen in der Timeline der "
           "Klientenverwaltung. Ohne gewählten Klienten wird nichts gespeichert."),
        this));
    layout->addSpacing(8);

    m_analysisScreenshot = new QCheckBox(tr("Analyse-Screenshot automatisch in den Klientenordner speichern"), this);
    m_analysisScreenshot->setStyleSheet(kGlimoraCheckBoxStyle);
    layout->addWidget(m_analysisScreenshot);
    QLabel *analysisHint = glimoraWrappedLabel(
        tr("Nach jeder Auswertung wird die aktuelle Analyse-Ansicht als Bild in der Timeline abgelegt."), this);
    // The label's own sheet wins over the dialog's QLabel rule, so just the colour turns grey; the
    // transparent background still comes from the dialog.
    analysisHint->setStyleSheet(QStringLiteral("color: #57606a;"));
    layout->addWidget(analysisHint);
    layout->addSpacing(8);

    m_harmonizeBeforeAfter =
        new QCheckBox(tr("Harmonisierung Vorher/Nachher automatisch in den Klientenordner speichern"), this);
    m_harmonizeBeforeAfter->setStyleSheet(kGlimoraCheckBoxStyle);
    layout->addWidget(m_harmonizeBeforeAfter);
    QLabel *harmonizeHint = glimoraWrappedLabel(
        tr("Beim Start und nach dem Abschluss einer Harmonisierung werden zwei Bilder in der Timeline abgelegt."), this);
    harmonizeHint->setStyleSheet(QStringLiteral("color: #57606a;"));
    layout->addWidget(harmonizeHint);
    layout->addSpacing(12);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // OK must not go straight to accept(), or the dialog would close with the choices unsaved.
    connect(buttons, &QDialogButtonBox::accepted, this, &GlimoraSettingsDialog::storeAndAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_analysisScreenshot->setChecked(autoSaveAnalysisScreenshotToClientFolder());
    m_harmonizeBeforeAfter->setChecked(autoSaveHarmonizeBeforeAfterToClientFolder());
}

GlimoraSettingsDialog::~GlimoraSettingsDialog() = default;

bool GlimoraSettingsDialog::autoSaveAnalysisScreenshotToClientFolder()
{
    return glimoraSetting(kAnalysisScreenshotKey);
}

bool GlimoraSettingsDialog::autoSaveHarmonizeBeforeAfterToClientFolder()
{
    return glimoraSetting(kHarmonizeBeforeAfterKey);
}

// The reader glimoraSetting and the writer storeAndAccept both take the path from here, which
// keeps them on the same file.
QString GlimoraSettingsDialog::settingsPath()
{
    return AppPaths::settingsFilePath();
}

void GlimoraSettingsDialog::storeAndAccept()
{
    {
        // The inner block destroys the SettingsFile before accept() is called, so the writer is
        // gone by the time the opener learns of the change and may read the switches.
        SettingsFile settings(settingsPath());
        settings.setValue(QLatin1String(kAnalysisScreenshotKey), m_analysisScreenshot->isChecked());
        settings.setValue(QLatin1String(kHarmonizeBeforeAfterKey), m_harmonizeBeforeAfter->isChecked());
    }
    accept();
}
