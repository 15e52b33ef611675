// Around the database layer's draw: the start of an analysis with the checks that may refuse it,
// the summary that the picture-source dialog shows, the hand pick of one entry for a region and
// the transfer of the results to the filing area.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "databases/core/EntryPictures.h"
#include "imageanalysis/DbAnalysisBadge.h"
#include "imageanalysis/DbLayerEntryPickDialog.h"
#include "imageanalysis/SystemPreviewPixmaps.h"
#include "imageanalysis/core/AnalysisValueScale.h"
#include "imageanalysis/core/DatabaseEntryTexts.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QComboBox>

#include <algorithm>

namespace {

const QSize kSummaryIconSize(200, 28);

} // namespace

// Runs the checks in order, each ending the start with its own message, and computes nothing
// itself: once all are passed, a signal asks for the picture-source dialog.
void BildanalyseModul::onRunAnalysis()
{
    if (viewMode != 1)
        return;
    // The defaults go in before the checks, so that these judge the state the analysis would start
    // with.
    applyDefaultAnalysePreset();
    applyDefaultSymbolSizeToRegions();
    if (currentTemplate.regions.isEmpty()) {
        Prompt::warning(this, tr("Glimora"), tr("Bitte zuerst eine Glimora-Vorlage (.glimora) mit Regionen laden."));
        return;
    }
    const QString blocked = analysisBlockedReason();
    if (!blocked.isEmpty()) {
        Prompt::warning(this, tr("Bildanalyse"), blocked);
        return;
    }
    // In database mode the presence of results is enough for the question, even when no region is
    // marked as set by hand. No is the preselected answer, so a hasty Enter keeps the values.
    if (!manualValueRegions.isEmpty() || (displayMode == 2 && !dbLayerResults.isEmpty())) {
        const QMessageBox::StandardButton answer = Prompt::warning(
            this, tr("Manuelle Werte überschreiben"),
            tr("Für einige Regionen wurden bereits manuell Werte vergeben (Symbol-, Farb- oder "
               "Datenbank-Zuweisung).\n\nDie Analyse überschreibt diese manuellen Werte.\n\nMöchten Sie "
               "fortfahren?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    // The picture-source dialog opens whatever the camera's state: without a camera it offers a
    // chosen picture or a description.
    emit requestOpenBildanalyseCaptureDialog();
}

// Gives the text to show to the user, or an empty string when the analysis may start. Callers test
// for emptiness, so each refusal needs a text.
QString BildanalyseModul::analysisBlockedReason() const
{
    if (displayMode == 2 && dbLayerPool.isEmpty())
        return tr("Es wurde keine Datenbank ausgewählt. Bitte wählen Sie zuerst eine Datenbank aus und fügen Sie "
                  "sie hinzu.");
    // Database mode needs a filled pool and nothing else; the boxes for colour and symbol systems
    // do not count there.
    if (displayMode == 2 && ui)
        return {};
    if (ui && ui->comboBox_analyseColorSystem && ui->comboBox_analyseSymbolSystem) {
        // Mode 0 asks the colour box, any other mode that comes this far the symbol box. Index 0
        // and -1 both count as nothing chosen.
        const QComboBox *box = displayMode == 0 ? ui->comboBox_analyseColorSystem : ui->comboBox_analyseSymbolSystem;
        if (box->currentIndex() > 0)
            return {};
    }
    return tr("Es ist kein Farb- oder Symbolsystem zur Analyse gewählt. Bitte gehen Sie zu den Einstellungen "
              "rechts im Bild und wählen Sie ein Farb- oder Symbolsystem.");
}

// Builds the summary for the current mode: kind is 2 for databases, 0 for a colour system and 1
// for a symbol system. Without the form the summary goes back with its defaults.
AnalysisDatabaseSummary BildanalyseModul::analysisDatabaseSummary() const
{
    AnalysisDatabaseSummary summary;
    if (!ui)
        return summary;
    if (displayMode == 2) {
        summary.kind = 2;
        QStringList names;
        // Databases without a name are left out, so the count in the title below covers the named
        // ones only.
        for (const DbLayerPoolEntry &database : dbLayerPool) {
            if (!database.name.isEmpty())
                names.append(database.name);
        }
        if (names.isEmpty()) {
            summary.title = tr("(Keine Datenbank gewählt)");
        } else if (names.size() == 1) {
            // One to three names stand in the title itself, such as "Datenbanken: A, B". With
            // five, the title reads "5 Datenbanken ausgewählt" and the names go into the text, one
            // per line.
            summary.title = tr("Datenbank: %1").arg(names.first());
        } else if (names.size() <= 3) {
            summary.title = tr("Datenbanken: %1").arg(names.join(QStringLiteral(", ")));
        } else {
            summary.title = tr("%1 Datenbanken ausgewählt").arg(names.size());
            summary.text = names.join(QLatin1Char('\n'));
        }
        const QList<QByteArray> pictures = currentDbPreviewImages();
        // Preview pictures take precedence; the badge made from the names stands in when there are
        // none.
        summary.icon = pictures.isEmpty() ? makeDbAnalysisBadgePixmap(names, kSummaryIconSize)
                                          : makePreviewStrip(pictures, kSummaryIconSize);
        return summary;
    }
    if (!ui->comboBox_analyseColorSystem || !ui->comboBox_analyseSymbolSystem)
        return summary;
    summary.kind = displayMode == 0 ? 0 : 1;
    const QComboBox *box = displayMode == 0 ? ui->comboBox_analyseColorSystem : ui->comboBox_analyseSymbolSystem;
    if (box->currentIndex() < 1) {
        summary.title = tr("(Keins)");
        return summary;
    }
    // The suffix has to go first, as the comparison that follows needs the bare name to match
    // exactly.
    summary.title = stripBipolarSuffix(box->currentText());
    if (summary.title == QLatin1String("Bildanalyse Zustand"))
        summary.title = tr("Bio-Feedback Score");
    const QString key = box->currentData().toString();
    if (!key.isEmpty()) {
        // The box keeps a system's file path as its item data, and that path finds the known
        // system. A path that matches none leaves the summary without an icon but with its title.
        const auto known = std::find_if(knownSystems.cbegin(), knownSystems.cend(),
                                        [&key](const SavedSystemInfo &info) { return info.filePath == key; });
        if (known != knownSystems.cend())
            summary.icon = systemPreviewPixmap(*known, kSummaryIconSize);
    }
    return summary;
}

// Lets the user choose an entry and the parts of it to take. Leaving the dialog without accepting
// changes nothing; the region index is checked again when the choice is applied.
void BildanalyseModul::pickDbLayerEntryForRegion(int regionIndex)
{
    if (!ui || regionIndex < 0 || regionIndex >= currentTemplate.regions.size())
        return;
    DbLayerEntryPickDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    applyDbLayerEntryToRegion(regionIndex, dialog.selectedEntry(), dialog.applyName(), dialog.applyImage(),
                              dialog.applyDescription());
}

// Merges the chosen parts into the region's result. Parts that are not taken keep their present
// content, so a pick of the picture alone leaves name and description as they were.
void BildanalyseModul::applyDbLayerEntryToRegion(int regionIndex, const DbLayerEntry &entry, bool takeName,
                                                 bool takePicture, bool takeDescription)
{
    if (!ui || regionIndex < 0 || regionIndex >= currentTemplate.regions.size())
        return;
    if (!takeName && !takePicture && !takeDescription)
        return;
    const int position = dbResultIndexForRegion(regionIndex);
    // A region without a result gets a new one that holds only what is taken; an existing
    // result keeps its source when the pick has none.
    if (position < 0) {
        // The result and its region are appended together, because the two lists are matched by
        // position.
        DbLayerEntry fresh;
        fresh.databasePath = entry.databasePath;
        fresh.id = entry.id;
        dbLayerResults.append(fresh);
        dbLayerResultRegions.append(regionIndex);
    }
    // The reference is taken only after the append, which may move the list's storage and would
    // leave an earlier reference dangling. For a new result, position is still -1 and the last
    // entry is meant.
    DbLayerEntry &result = dbLayerResults[position < 0 ? dbLayerResults.size() - 1 : position];
    if (!entry.databasePath.isEmpty())
        result.databasePath = entry.databasePath;
    if (entry.id >= 0)
        result.id = entry.id;
    // The send text follows the pick whichever parts are taken, and an empty one replaces the old.
    result.sendText = entry.sendText;
    if (takeName)
        result.name = entry.name;
    if (takeDescription)
        result.description = entry.description;
    if (takePicture)
        result.picture = entry.picture;
    refreshAnalyseView();
}

// Hands the results over by a signal; the forms are built first, so an empty list ends in a
// message and no signal is sent.
void BildanalyseModul::onDbLayerTransferToAblageClicked()
{
    if (!ui)
        return;
    if (displayMode != 2) {
        Prompt::information(this, tr("Ablage"), tr("Die Übernahme ist nur im Modus Datenbank-Analyse verfügbar."));
        return;
    }
    const QList<DatenbankForm> forms = buildDbLayerAblageForms();
    if (forms.isEmpty()) {
        Prompt::information(this, tr("Ablage"),
                            tr("Es sind keine Datenbank-Ergebnisse zum Übernehmen vorhanden.\n\nBitte führen Sie "
                               "zuerst eine Analyse durch."));
        return;
    }
    emit requestAppendDatenbankFormsToAblage(forms);
}

// Turns each result into a form of its own, in the order of the results. Entries with an invalid
// region, or with neither headline nor picture, yield no form, so the list can be shorter than the
// results.
QList<DatenbankForm> BildanalyseModul::buildDbLayerAblageForms() const
{
    QList<DatenbankForm> forms;
    if (dbLayerResults.isEmpty() || dbLayerResultRegions.isEmpty())
        return forms;
    const QString databasesRoot = AppPaths::folder(AppPaths::Folder::Databases);
    // The shorter list sets the limit, so an entry without a partner is never read.
    const qsizetype count = std::min(dbLayerResults.size(), dbLayerResultRegions.size());
    for (qsizetype i = 0; i < count; ++i) {
        const int region = dbLayerResultRegions.at(i);
        if (region < 0 || region >= currentTemplate.regions.size())
            continue;
        const DbLayerEntry &entry = dbLayerResults.at(i);
        QString headline = entry.name.trimmed();
        if (headline.isEmpty())
            headline = entry.description.trimmed();

        DatenbankForm form;
        form.intensity = 100;
        form.isKreisDiagrammForPrint = false;
        form.isBalkenDiagrammForPrint = false;
        form.isEbenenForPrint = false;
        form.isLegendeForPrint = false;
        const QString description = entry.description.trimmed();
        // A description that consists of the word NULL is treated as no description.
        form.beschreibung = description == QLatin1String("NULL") ? QString() : description;
        form.sendeText = entry.sendText;
        form.fokus = fokusText;
        form.datenbankPfad = entry.databasePath;
        form.sourceRowId = entry.id;
        form.datenbankName = databaseKeyForProFile(databasesRoot, entry.databasePath);
        // Path and row id must be set in the form before this test. A form with a source row takes
        // its picture from there at 48 by 48; the picture carried by the entry is used only for
        // forms without such a row.
        if (hasSourceRow(form)) {
            form.picture = loadProEntryPicture(form.datenbankPfad, form.sourceRowId, QSize(48, 48));
        } else if (!entry.picture.isEmpty()) {
            QPixmap own;
            // Bytes that cannot be decoded leave the form without a picture, which the next check
            // may then drop.
            if (own.loadFromData(entry.picture))
                form.picture = limitPixmapSize(own, 800);
        }
        if (headline.isEmpty() && form.picture.isNull())
            continue;
        const QString label = effectiveRegionLabel(region).trimmed();
        // With label "Leber" and headline "Rose" the text is "Leber / Rose"; without a label it is
        // "Rose", and for an entry with a picture alone it is "Leber".
        if (!label.isEmpty() && !headline.isEmpty())
            form.text = label + QStringLiteral(" / ") + headline;
        else
            form.text = headline.isEmpty() ? label : headline;
        forms.append(form);
    }
    return forms;
}
