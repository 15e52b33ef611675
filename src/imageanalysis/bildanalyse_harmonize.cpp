// The harmonization over the analysed picture. Still to come; the projection power is kept.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/GlimoraSettingsDialog.h"

#include "ui_BildanalyseModul.h"

#include <QPushButton>
#include <QSettings>

void BildanalyseModul::onHarmonize() {}
void BildanalyseModul::onRegionFlashTick() {}

void BildanalyseModul::onStopHarmonize()
{
    finishHarmonizeVideo();
    if (ui && ui->pushButton_harmonize)
        ui->pushButton_harmonize->setEnabled(true);
    if (!activeHarmonizeRecordId.isEmpty())
        updateActiveHarmonizeRecord(3);
    if (!rawValues.isEmpty()) {
        refreshAnalyseValueMarkers();
        refreshAnalyseScene();
    }
}

// Centred over the analysis view, 24 px above its lower edge, above its siblings.
void BildanalyseModul::repositionHarmonizeStopButton()
{
    if (!harmonizeStopButton || !ui || !ui->widget_analyseView || !ui->graphicsView_analyse)
        return;
    harmonizeStopButton->adjustSize();
    const QSize size = harmonizeStopButton->sizeHint();
    const QRect view = ui->graphicsView_analyse->geometry();
    harmonizeStopButton->setGeometry(view.x() + (view.width() - size.width()) / 2,
                                     view.y() + view.height() - size.height() - 24, size.width(), size.height());
    harmonizeStopButton->raise();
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
