// Template projects: new, open, save, the background picture import, the title, the
// empty-state overlays and the question before an analysis is left for editing.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "ui_BildanalyseModul.h"

#include <QFileInfo>
#include <QFontMetrics>

#include <algorithm>

namespace {

constexpr int kTitleHostWidth = 280;
constexpr int kEmptyStateOverlayMargin = 24;

bool templateIsEmpty(const RadbildData &data)
{
    return data.imageData.isEmpty() && data.regions.isEmpty() && data.freeTexts.isEmpty() && data.groups.isEmpty()
           && data.sharedAnnotations.isEmpty();
}

} // namespace

void BildanalyseModul::onProjectNew() {}
void BildanalyseModul::onProjectOpen() {}
void BildanalyseModul::onProjectSave() {}
void BildanalyseModul::onProjectSaveAs() {}
void BildanalyseModul::onImportFromFile() {}
void BildanalyseModul::onImportFromClientPicture() {}
void BildanalyseModul::showTemplateFileTypesHint(QWidget *, bool) {}
void BildanalyseModul::updateToastPosition() {}

void BildanalyseModul::onImportFromCamera()
{
    emit requestOpenCameraPickerDialog();
}

QString BildanalyseModul::effectiveTemplateName() const
{
    const QString name = currentTemplate.displayName.trimmed();
    if (!name.isEmpty())
        return name;
    if (!projectFilePath.isEmpty())
        return QFileInfo(projectFilePath).completeBaseName();
    return tr("Unbenannt");
}

void BildanalyseModul::markProjectModified()
{
    if (!projectModified) {
        projectModified = true;
        updateProjectTitle();
    } else {
        updateEditorEmptyState();
    }
}

void BildanalyseModul::updateProjectTitle()
{
    if (!ui || !ui->label_projectTitle)
        return;
    QLabel *title = ui->label_projectTitle;
    QWidget *host = ui->widget_projectTitleHost;
    title->clear();
    const bool named = effectiveTemplateName() != tr("Unbenannt");
    if (!named && projectFilePath.isEmpty() && templateIsEmpty(currentTemplate)) {
        title->setToolTip(tr("Vorlagenname (Doppelklick zum Umbenennen)"));
        if (host)
            host->setMaximumWidth(0);
        updateEditorEmptyState();
        return;
    }
    if (host)
        host->setMaximumWidth(kTitleHostWidth);
    QString text = effectiveTemplateName();
    if (projectModified)
        text += QStringLiteral(" ·");
    if (!projectFilePath.isEmpty())
        title->setToolTip(tr("%1\nDoppelklick zum Umbenennen").arg(projectFilePath));
    else if (named)
        title->setToolTip(tr("Noch nicht als Glimora-Vorlage (.glimora) gespeichert — Doppelklick zum Umbenennen"));
    else
        title->setToolTip(tr("Vorlagenname (Doppelklick zum Umbenennen)"));
    int room = kTitleHostWidth;
    if (host) {
        if (host->maximumWidth() > 20)
            room = host->maximumWidth();
        room = std::max(room, host->width());
    }
    title->setText(title->fontMetrics().elidedText(text, Qt::ElideRight, std::max(20, room - 16)));
    updateEditorEmptyState();
}

void BildanalyseModul::updateProjectSaveTooltip() {}

void BildanalyseModul::updateEditorEmptyState()
{
    const bool empty = templateIsEmpty(currentTemplate);
    for (const QPointer<QFrame> &overlay : {editorEmptyStateOverlay, analyseEmptyStateOverlay}) {
        if (!overlay)
            continue;
        if (!empty) {
            overlay->hide();
            continue;
        }
        layoutEmptyStateOverlay(kEmptyStateOverlayMargin, overlay);
        overlay->show();
        overlay->raise();
    }
}

bool BildanalyseModul::confirmSwitchToTemplateEdit()
{
    const int regions = regionCount();
    if (viewMode != 1 || currentTemplate.imageData.isEmpty() || regions == 0 || mappedValues.size() != regions)
        return true;
    PromptMessage request;
    request.parent = this;
    request.icon = QMessageBox::Warning;
    request.title = tr("Vorlage bearbeiten");
    request.text = tr("Die bereits durchgeführte Auswertung geht beim Wechsel in den Modus „Vorlage bearbeiten“ "
                      "verloren.");
    request.customButtons = {{QStringLiteral("Analyse verwerfen"), QMessageBox::AcceptRole},
                             {QStringLiteral("Abbruch"), QMessageBox::RejectRole}};
    request.defaultCustomButton = 1;
    request.escapeCustomButton = 1;
    if (Prompt::message(request).customButton != 0)
        return false;
    // The evaluation goes; the template stays.
    rawValues.clear();
    mappedValues.clear();
    manualValueRegions.clear();
    labelOverrides.clear();
    labelFontSizeOverrides.clear();
    valueFontSizeOverrides.clear();
    hiddenResultRegions.clear();
    return true;
}
