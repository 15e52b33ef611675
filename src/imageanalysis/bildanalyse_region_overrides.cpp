// What a region shows in the current analysis: the per-analysis overrides of its label and font
// sizes, else what the template holds. Every drawing and list of the analysis asks here. The
// edits of one region (label, result, database result and its picture) change only this
// analysis; the template and its file stay as they are.
#include "imageanalysis/BildanalyseModul.h"

#include "app/ChosenPicture.h"
#include "app/core/PictureKind.h"
#include "app/Prompt.h"
#include "imageanalysis/core/PicturePng.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Both sheets spell out their colours in full, so the dialogs look light whatever palette the
// application uses.
const char *const kLabelDialogSheet =
    "QDialog { background-color: #f6f8fa; color: #24292f; }QLabel { color: #24292f; }QLineEdit {  "
    "background-color: #ffffff; color: #24292f;  border: 1.5px solid #d1d9e0; border-radius: 6px; padding: 6px;}"
    "QPushButton {  background-color: #ffffff; color: #24292f;  border: 1.5px solid #d1d9e0; border-radius: 6px; "
    "padding: 6px 12px;}QPushButton:hover { background-color: #f3f4f6; }";

// Matches the label sheet except that QPlainTextEdit shares the QLineEdit rule, because the result
// dialog has a multi-line description field.
const char *const kResultDialogSheet =
    "QDialog { background-color: #f6f8fa; color: #24292f; }QLabel { color: #24292f; }QLineEdit, QPlainTextEdit {  "
    "background-color: #ffffff; color: #24292f;  border: 1.5px solid #d1d9e0; border-radius: 6px; padding: 6px;}"
    "QPushButton {  background-color: #ffffff; color: #24292f;  border: 1.5px solid #d1d9e0; border-radius: 6px; "
    "padding: 6px 12px;}QPushButton:hover { background-color: #f3f4f6; }";

// The modal editing dialog of one region: a form (spacing 10) above an OK/Cancel box.
QFormLayout *buildRegionEditDialog(QDialog &dialog, const QString &title, const char *sheet,
                                   QDialogButtonBox **buttons)
{
    // The caller owns the dialog, usually on its stack; layout, form and button box become its
    // children and go with it. The button box is handed back through the pointer without being
    // placed in the layout, so the caller can put further widgets, such as a hint, between the
    // form and the buttons.
    dialog.setWindowTitle(title);
    dialog.setMinimumWidth(420);
    dialog.setStyleSheet(QString::fromUtf8(sheet));
    auto *layout = new QVBoxLayout(&dialog);
    auto *form = new QFormLayout;
    form->setSpacing(10);
    layout->addLayout(form);
    *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // These two connections end the caller's exec() with Accepted or Rejected; without them the
    // buttons would leave the dialog open.
    QObject::connect(*buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(*buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return form;
}

// The entered label: the template's own label typed again drops the override; anything else,
// blank included, is this analysis' label.
void storeEnteredLabel(QHash<int, QString> &overrides, int region, const QString &templateLabel,
                       const QString &entered)
{
    // Trimming comes first, so with the template label "Knie" an entry of " Knie " counts as the
    // template's own and removes the override. An entry of blanks becomes an empty string and is
    // stored, which shows the region without a label.
    const QString text = entered.trimmed();
    if (text == templateLabel)
        overrides.remove(region);
    else
        overrides.insert(region, text);
}

} // namespace

// Looks for an override first and falls back to the template. The lookup goes by presence, not by
// content: an empty override is a deleted label and must be returned as empty rather than replaced
// by the template's text.
QString BildanalyseModul::effectiveRegionLabel(int regionIndex) const
{
    const auto override = labelOverrides.constFind(regionIndex);
    if (override != labelOverrides.cend())
        return override.value();
    // Reached only without an override; an index outside the template yields an empty label
    // instead of an invalid list access.
    if (regionIndex < 0 || regionIndex >= currentTemplate.regions.size())
        return QString();
    return currentTemplate.regions.at(regionIndex).label;
}

// The index needs no range check, since a region without an override simply gets 20.
int BildanalyseModul::effectiveLabelFontSize(int regionIndex) const
{
    return labelFontSizeOverrides.value(regionIndex, 20);
}

// Without an override the size depends on the display mode: 20 in mode 2, 25 in the others.
int BildanalyseModul::effectiveRegionValueFontSize(int regionIndex) const
{
    return valueFontSizeOverrides.value(regionIndex, displayMode == 2 ? 20 : 25);
}

// Limits the template's size to 1 to 200, so a stored 0 gives 1 and a stored 350 gives 200. An
// index outside the template gets the default size, which is not limited here.
double BildanalyseModul::effectiveRegionSymbolSize(int regionIndex) const
{
    if (regionIndex < 0 || regionIndex >= currentTemplate.regions.size())
        return defaultSymbolSize;
    return std::max(std::min(currentTemplate.regions.at(regionIndex).symbolSize, 200.0), 1.0);
}

// The lists run in parallel: the result at position i belongs to the region number at position i.
// The lengths are not compared here, so code that starts from a region checks the position against
// the result list before reading it. Nothing is redrawn here.
void BildanalyseModul::setDatabaseResults(const QList<DbLayerEntry> &results, const QList<int> &regions)
{
    dbLayerResults = results;
    dbLayerResultRegions = regions;
}

void BildanalyseModul::editRegionLabel(int regionIndex)
{
    if (!ui || regionIndex < 0 || regionIndex >= regionCount())
        return;
    // Copied by value, because the template can change while the modal dialog runs its event loop.
    const QString templateLabel = currentTemplate.regions.at(regionIndex).label;

    QDialog dialog(this);
    QDialogButtonBox *buttons = nullptr;
    QFormLayout *form = buildRegionEditDialog(dialog, tr("Beschriftung bearbeiten"), kLabelDialogSheet, &buttons);
    auto *edit = new QLineEdit(effectiveRegionLabel(regionIndex), &dialog);
    edit->setPlaceholderText(tr("Beschriftung für diese Auswertung"));
    form->addRow(tr("Beschriftung"), edit);
    auto *hint = new QLabel(tr("Die Vorlage bleibt unverändert. Im Modus „Bearbeiten“ erscheint die ursprüngliche "
                               "Beschriftung wieder."),
                            &dialog);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #57606a; font-size: 11px;"));
    // Added in this order, the hint stands below the form and the buttons come last.
    dialog.layout()->addWidget(hint);
    dialog.layout()->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The template may have lost the region while the dialog was open.
    if (regionIndex >= regionCount())
        return;
    storeEnteredLabel(labelOverrides, regionIndex, templateLabel, edit->text());
    refreshAnalyseAfterVisibilityChange();
}

// Edits label, name and description together. It works only for a region that has an entry in the
// database results; otherwise no dialog opens.
void BildanalyseModul::editRegionResult(int regionIndex)
{
    if (!ui || regionIndex < 0 || regionIndex >= regionCount())
        return;
    const int position = dbResultIndexForRegion(regionIndex);
    if (position < 0 || position >= dbLayerResults.size())
        return;
    const QString templateLabel = currentTemplate.regions.at(regionIndex).label;
    // This reference points into the result list and may be read only until exec(): the list can
    // be replaced while the dialog is open. Hence it only fills the fields, and the result is
    // fetched again for writing.
    const DbLayerEntry &entry = dbLayerResults.at(position);

    QDialog dialog(this);
    QDialogButtonBox *buttons = nullptr;
    QFormLayout *form = buildRegionEditDialog(dialog, tr("Ergebnis bearbeiten"), kResultDialogSheet, &buttons);
    auto *labelEdit = new QLineEdit(effectiveRegionLabel(regionIndex), &dialog);
    labelEdit->setPlaceholderText(tr("Beschriftung für diese Auswertung"));
    form->addRow(tr("Beschriftung"), labelEdit);
    auto *nameEdit = new QLineEdit(entry.name, &dialog);
    nameEdit->setPlaceholderText(tr("Resultat"));
    form->addRow(tr("Resultat"), nameEdit);
    auto *descriptionEdit = new QPlainTextEdit(entry.description, &dialog);
    descriptionEdit->setPlaceholderText(tr("Beschreibung"));
    descriptionEdit->setMinimumHeight(120);
    form->addRow(tr("Beschreibung"), descriptionEdit);
    dialog.layout()->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The results may have been drawn anew while the dialog was open: look the region up again.
    const int now = dbResultIndexForRegion(regionIndex);
    if (regionIndex >= regionCount() || now < 0 || now >= dbLayerResults.size())
        return;
    // Stored only after the second lookup has succeeded, so if the result has gone meanwhile, the
    // label edit is dropped with the rest.
    storeEnteredLabel(labelOverrides, regionIndex, templateLabel, labelEdit->text());
    DbLayerEntry &edited = dbLayerResults[now];
    edited.name = nameEdit->text().trimmed();
    // Trimming affects only the two ends; line breaks inside the description stay.
    edited.description = descriptionEdit->toPlainText().trimmed();
    refreshAnalyseView();
}

void BildanalyseModul::deleteRegionLabel(int regionIndex)
{
    if (!ui || regionIndex < 0 || regionIndex >= regionCount())
        return;
    if (effectiveRegionLabel(regionIndex).trimmed().isEmpty())
        return;
    // An empty override is inserted rather than the entry removed, since removing it would bring
    // the template's label back.
    labelOverrides.insert(regionIndex, QString());
    refreshAnalyseAfterVisibilityChange();
}

// Clears the measured or manually entered value of one region and, if the user agrees, its label.
// The caller decides through askAboutLabel whether the question comes up at all; without it the
// label stays.
void BildanalyseModul::deleteRegionResult(int regionIndex, bool askAboutLabel)
{
    if (!ui || regionIndex < 0 || regionIndex >= regionCount())
        return;
    // A hidden region passes too, even without a value, so that its hidden mark can be cleared.
    if (!regionHasValue(regionIndex) && !manualValueRegions.contains(regionIndex) && !isRegionHidden(regionIndex))
        return;

    bool alsoLabel = false;
    if (askAboutLabel && !effectiveRegionLabel(regionIndex).trimmed().isEmpty()) {
        const QMessageBox::StandardButton answer = Prompt::question(
            this, tr("Ergebnis löschen"),
            tr("Soll die Beschriftung für diese Sitzung auch gelöscht werden?\n\nJa: Ergebnis und Beschriftung in "
               "dieser Auswertung entfernen.\nNein: Nur das Ergebnis löschen, Beschriftung behalten.\n\nDie Vorlage "
               "bleibt unverändert."),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        // Any answer but Yes or No ends here, before anything has been changed.
        if (answer != QMessageBox::Yes && answer != QMessageBox::No)
            return;
        alsoLabel = answer == QMessageBox::Yes;
    }

    // Must precede the two writes, because indexing a QList does not make it longer. A deleted
    // value is held as -1 in both lists.
    ensureValueListsSized();
    rawValues[regionIndex] = -1;
    mappedValues[regionIndex] = -1;
    manualValueRegions.remove(regionIndex);
    hiddenResultRegions.remove(regionIndex);
    if (alsoLabel)
        labelOverrides.insert(regionIndex, QString());

    QTableWidget *table = ui->tableWidget_analyseResults;
    if (table && regionIndex < table->rowCount()) {
        // Column 0 keeps its content; columns 1 to 3 get a dash as far as the table has them. The
        // table owns its items and deletes the replaced ones.
        for (int column = 1; column <= 3 && column < table->columnCount(); ++column)
            table->setItem(regionIndex, column, new QTableWidgetItem(QStringLiteral("–")));
    }
    updateActionAvailability();
    refreshAnalyseAfterVisibilityChange();
}

// Removes a database result from this analysis together with its region entry and its stored
// overlay position.
void BildanalyseModul::deleteDbRegionResult(int regionIndex)
{
    if (!ui || regionIndex < 0 || regionIndex >= regionCount())
        return;
    // Only a missing region entry stops the deletion. A position beyond the result list is allowed
    // here and handled at the removal, so the region entry can go even without a result.
    const int position = dbResultIndexForRegion(regionIndex);
    if (position < 0)
        return;

    bool alsoLabel = false;
    if (!effectiveRegionLabel(regionIndex).trimmed().isEmpty()) {
        const QMessageBox::StandardButton answer = Prompt::question(
            this, tr("Ergebnis löschen"),
            tr("Soll die Beschriftung für diese Sitzung auch gelöscht werden?\n\nJa: Ergebnis und Beschriftung in "
               "dieser Auswertung ausblenden.\nNein: Nur das Ergebnis löschen, Beschriftung behalten.\n\nDie Vorlage "
               "bleibt unverändert. Im Modus „Bearbeiten“ erscheint die Beschriftung wieder."),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer != QMessageBox::Yes && answer != QMessageBox::No)
            return;
        alsoLabel = answer == QMessageBox::Yes;
    }

    // Both lists lose the same position, so every later result keeps its region.
    if (position < dbLayerResults.size())
        dbLayerResults.removeAt(position);
    dbLayerResultRegions.removeAt(position);
    // The stored overlay position goes as well, so a later result of this region does not inherit
    // it.
    dbOverlayPositions->remove(regionIndex);
    if (alsoLabel)
        labelOverrides.insert(regionIndex, QString());
    refreshAnalyseView();
}

void BildanalyseModul::replaceDbResultPicture(int regionIndex)
{
    if (!ui || regionIndex < 0 || regionIndex >= regionCount())
        return;
    // Checked before the file dialog, so the user does not pick a picture for a region that has no
    // result.
    if (const int position = dbResultIndexForRegion(regionIndex); position < 0 || position >= dbLayerResults.size())
        return;
    const QString path =
        Prompt::openFileName(this, tr("Bild ersetzen"), QString(),
                             PictureKind::fileDialogFilter());
    if (path.isEmpty())
        return;
    // Set by the loader when it has turned the picture down itself; the general load error below
    // is then left out.
    bool refused = false;
    const QPixmap pixmap = ChosenPicture::loadPixmap(this, path, PictureIntake::kFreePictureSide, &refused);
    if (pixmap.isNull()) {
        if (!refused)
            Prompt::warning(this, tr("Fehler"), tr("Bilddatei konnte nicht geladen werden:\n%1").arg(path));
        return;
    }
    const QByteArray png = PictureIntake::encode(pixmap.toImage(), PictureIntake::kFreePictureSide, PictureIntake::Format::Photo);
    // Looked up again, because the results may have changed while the file dialog was open; the
    // earlier position was kept only inside its own check.
    const int position = dbResultIndexForRegion(regionIndex);
    if (position < 0 || position >= dbLayerResults.size())
        return;
    dbLayerResults[position].picture = png;
    refreshAnalyseView();
}

void BildanalyseModul::removeDbResultPicture(int regionIndex)
{
    if (!ui || regionIndex < 0 || regionIndex >= regionCount())
        return;
    const int position = dbResultIndexForRegion(regionIndex);
    if (position < 0 || position >= dbLayerResults.size())
        return;
    // Only the picture bytes are emptied; the result with its name and description stays in the
    // list.
    dbLayerResults[position].picture.clear();
    refreshAnalyseView();
}
