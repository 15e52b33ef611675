// The harmonization over the analysed picture: its stop, the stop button's place and the
// projection power. The run itself is in bildanalyse_harmonize_run.cpp.
#include "imageanalysis/BildanalyseModul.h"

#include "app/core/SettingsFile.h"
#include "imageanalysis/GlimoraSettingsDialog.h"

#include "ui_BildanalyseModul.h"

#include <QPushButton>

#include <algorithm>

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

void BildanalyseModul::onProjektionLeistungChanged(int index)
{
    if (!ui)
        return;
    SettingsFile settings(GlimoraSettingsDialog::settingsPath());
    settings.setValue(QStringLiteral("Bildanalyse/ProjektionLeistung"), std::clamp(index, 0, 2));
}
