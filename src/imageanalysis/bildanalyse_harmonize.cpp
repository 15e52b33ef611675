// The harmonization over the analysed picture. Still to come; the projection power is kept.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/GlimoraSettingsDialog.h"

#include <QPushButton>
#include <QSettings>

void BildanalyseModul::onHarmonize() {}
void BildanalyseModul::showHarmonizeTable() {}
void BildanalyseModul::onRegionFlashTick() {}

void BildanalyseModul::onStopHarmonize()
{
    finishHarmonizeVideo();
}

void BildanalyseModul::finishHarmonizeVideo()
{
    if (harmonizeStopButton)
        harmonizeStopButton->hide();
}

void BildanalyseModul::onProjektionLeistungChanged(int index)
{
    QSettings settings(GlimoraSettingsDialog::settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Bildanalyse/ProjektionLeistung"), index);
}
