// The preview strips under the colour and symbol system lists of the analysis view.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/SystemPreviewPixmaps.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

// Looks the chosen paths up in knownSystems, so that list must be current; refreshSystemLists()
// calls this after refilling both boxes.
void BildanalyseModul::updateSystemPreviewLabels()
{
    if (!ui || !ui->label_analyseColorPreview || !ui->label_analyseSymbolPreview)
        return;
    const auto showPreview = [this](const QComboBox *box, QLabel *label) {
        if (!box)
            return;
        // Entry 0 is "(Keins)", which has no system to show, so the strip is emptied.
        if (box->currentIndex() == 0) {
            label->clear();
            return;
        }
        const QString path = box->currentData().toString();
        const auto known = std::find_if(knownSystems.cbegin(), knownSystems.cend(),
                                        [&path](const SavedSystemInfo &info) { return info.filePath == path; });
        // A path that is not in the list leaves the label as it is, and so does a preview that
        // cannot be drawn.
        if (known == knownSystems.cend())
            return;
        const QPixmap preview = systemPreviewPixmap(*known, QSize(200, 30));
        if (!preview.isNull())
            label->setPixmap(preview);
    };
    showPreview(ui->comboBox_analyseColorSystem, ui->label_analyseColorPreview);
    showPreview(ui->comboBox_analyseSymbolSystem, ui->label_analyseSymbolPreview);
}
