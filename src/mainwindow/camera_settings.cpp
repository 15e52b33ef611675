// The main window's settings file: read once at construction, written whole after changes.
#include "mainwindow/Camera.h"

#include "app/core/GlobalValues.h"
#include "network/core/ServerSettings.h"
#include "mainwindow/CameraForm.h"
#include "widgets/RangeSlider.h"

namespace {
// The bounds of the result range slider's maximum.
int boundedResultMaximum(int value)
{
    return qBound(1, value, 999);
}
} // namespace

void Camera::readSettings()
{
    m_settings = CameraSettings::read(m_settingsFilePath);
    restoreGeometry(m_settings.geometry);
    restoreState(m_settings.windowState, 0);
    GlobalValues::currentLanguage() = m_settings.currentLanguage;
    lastUsedEbenenSystem = m_settings.lastUsedEbenenSystem;

    resultRangeSlider->SetMaximum(boundedResultMaximum(m_settings.maximumResultsSlider));
    resultRangeSlider->SetLowerValue(m_settings.lowerValueSlider);
    resultRangeSlider->SetUpperValue(m_settings.upperValueSlider);

    // The analysis page's choices take theirs when the page is built (setupAnalysisPage).
    GlobalValues::transferMode() = m_settings.transferMode;
    GlobalValues::syncDatabasesEnabled() = m_settings.syncDatabasesEnabled;
    accountKey = ServerSettings::read(m_settingsFilePath).accountKey;
}

void Camera::writeSettings()
{
    m_settings.geometry = saveGeometry();
    m_settings.windowState = saveState(0);
    m_settings.styleCentralWidget = GlobalValues::colorStyleCentralwidget();
    m_settings.styleListWidgetResult = GlobalValues::colorStylelistWidgetResult();
    m_settings.styleWidget = GlobalValues::colorStylewidget();
    m_settings.currentLanguage = m_language;
    m_settings.lastUsedEbenenSystem = lastUsedEbenenSystem;
    m_settings.maximumResultsSlider = resultRangeSlider->GetMaximum();
    m_settings.lowerValueSlider = resultRangeSlider->GetLowerValue();
    m_settings.upperValueSlider = resultRangeSlider->GetUpperValue();
    // A window closed before its analysis page was built keeps the stored choices.
    if (ui->comboBox) {
        m_settings.comboBoxModusIndex = ui->comboBox->currentIndex();
        m_settings.comboBoxIntensityModusIndex = ui->comboBox_IntesityMode->currentIndex();
        m_settings.comboBoxLevelsModusIndex = ui->comboBox_ebenenModus->currentIndex();
    }
    m_settings.transferMode = GlobalValues::transferMode();
    m_settings.syncDatabasesEnabled = GlobalValues::syncDatabasesEnabled();
    m_settings.write(m_settingsFilePath);
}
