// The table of harmonizations: opened from the "Weitere Aktionen" menu, kept as the module's
// child while it lives, and its stop requests for the running harmonization.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/HarmonizeEffect.h"
#include "imageanalysis/HarmonizeTableDialog.h"

void BildanalyseModul::openHarmonizeTableDialog()
{
    if (!harmonizeTableDialog) {
        harmonizeTableDialog = new HarmonizeTableDialog(this);
        connect(harmonizeTableDialog, &HarmonizeTableDialog::stopRequested, this,
                &BildanalyseModul::onHarmonizeTableStopRequested);
    }
    harmonizeTableDialog->reloadEntries();
    harmonizeTableDialog->show();
    harmonizeTableDialog->raise();
    harmonizeTableDialog->activateWindow();
}

HarmonizeTableDialog *BildanalyseModul::harmonizeTable() const
{
    return harmonizeTableDialog;
}

void BildanalyseModul::onHarmonizeTableStopRequested(const QString &entryId)
{
    if (entryId.isEmpty() || entryId != activeHarmonizeRecordId)
        return;
    const auto *effect = qobject_cast<HarmonizeEffect *>(harmonizeEffect.data());
    if (effect && effect->isRunning()) {
        // The stop stores the record's end, or says why it could not.
        onStopHarmonize();
        if (harmonizeTableDialog)
            harmonizeTableDialog->stopHandled(entryId);
    }
}
