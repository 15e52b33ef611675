// The template editor: tool modes, region inspector, groups, shared labels, free texts, the
// editor scene and its tables. The editing itself is still to come; the slots take their
// signals and keep the module's state consistent.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/GlimoraSettingsDialog.h"
#include "ui_BildanalyseModul.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QSettings>

#include <algorithm>

void BildanalyseModul::setEditorMode(int mode)
{
    editorMode = std::clamp(mode, 0, 4);
    dragRegionIndex = -1;
    dragSharedAnnotationId = -1;
    dragMoved = false;
    dragMovesLabel = false;
    dragMovesMultiSelection = false;
    if (ui && ui->graphicsView_editor)
        ui->graphicsView_editor->viewport()->setCursor(editorMode == 0 ? Qt::ArrowCursor : Qt::CrossCursor);
}

void BildanalyseModul::onModeHandToggled(bool checked)
{
    if (checked && viewMode == 0)
        setEditorMode(0);
}

void BildanalyseModul::onModePointToggled(bool checked)
{
    if (checked && viewMode == 0)
        setEditorMode(1);
}

void BildanalyseModul::onModeSegmentToggled(bool checked)
{
    if (checked && viewMode == 0)
        setEditorMode(2);
}

void BildanalyseModul::onModeFreeTextToggled(bool checked)
{
    if (checked && viewMode == 0)
        setEditorMode(3);
}

void BildanalyseModul::onModeFreeImageToggled(bool checked)
{
    if (checked && viewMode == 0)
        setEditorMode(4);
}

void BildanalyseModul::setupEditorRegionsTable() {}
void BildanalyseModul::setupAnalyseRegionsTable() {}
void BildanalyseModul::updateInspectorEnabledState() {}
void BildanalyseModul::onInspectorValueChanged() {}
void BildanalyseModul::onInspectorLabelColorClicked() {}
void BildanalyseModul::onInspectorBackgroundColorClicked() {}
void BildanalyseModul::onInspectorLineColorClicked() {}
void BildanalyseModul::onInspectorGroupToggled(bool) {}
void BildanalyseModul::onGruppeZuweisen(int) {}
void BildanalyseModul::onGruppeNeuClicked() {}
void BildanalyseModul::onGruppeUmbenennenClicked() {}
void BildanalyseModul::onGruppeFarbeClicked() {}
void BildanalyseModul::onGruppeLoeschenClicked() {}
void BildanalyseModul::onSharedAnnotationZuweisen(int) {}
void BildanalyseModul::onSharedAnnotationNeu() {}
void BildanalyseModul::onSharedAnnotationLoesen() {}
void BildanalyseModul::onFreeTextInspectorValueChanged() {}
void BildanalyseModul::onFreeTextInspectorLabelColorClicked() {}
void BildanalyseModul::onFreeTextInspectorBackgroundColorClicked() {}
void BildanalyseModul::onFreeTextOpacityChanged(int) {}
void BildanalyseModul::onFreeTextRotateLeft() {}
void BildanalyseModul::onFreeTextRotateRight() {}
void BildanalyseModul::onFreeTextImageLoad() {}
void BildanalyseModul::onFreeTextImageRemove() {}
void BildanalyseModul::onFreeTextImageSettingsChanged() {}
void BildanalyseModul::deleteSelectedFreeText() {}
void BildanalyseModul::onAutoPoints() {}
void BildanalyseModul::onRegionsTableContextMenu(const QPoint &) {}
void BildanalyseModul::onRegionsTableCellChanged(int, int) {}
void BildanalyseModul::onRegionsTableSelectionChanged() {}
void BildanalyseModul::onRegionDeleteClicked() {}
void BildanalyseModul::onEditorLabelResetPositions() {}
void BildanalyseModul::onEditorLabelAutoLayoutPositions() {}
void BildanalyseModul::onLabelMovedByUser(int, QPointF) {}
void BildanalyseModul::onEditorViewClicked(QPointF) {}
void BildanalyseModul::appendPointRegions(QList<QPointF>) {}
void BildanalyseModul::refreshEditorLabels() {}
void BildanalyseModul::onBackgroundModeChanged() {}

void BildanalyseModul::cancelPendingSegment()
{
    for (QList<QGraphicsItem *> *items : {&pendingSegmentPointItems, &pendingSegmentLineItems, &pendingSegmentHaloItems}) {
        for (QGraphicsItem *item : std::as_const(*items)) {
            if (item->scene())
                item->scene()->removeItem(item);
            delete item;
        }
        items->clear();
    }
    for (QGraphicsLineItem **line : {&segmentRubberLine, &segmentRubberHalo}) {
        if (!*line)
            continue;
        if ((*line)->scene())
            (*line)->scene()->removeItem(*line);
        delete *line;
        *line = nullptr;
    }
    pendingSegmentPoints.clear();
}

void BildanalyseModul::rebuildEditorScene()
{
    if (!ui || !editorScene)
        return;
    editorRegionItems.clear();
    editorLabelItems.clear();
    editorFreeTextItems.clear();
    currentRegionHighlightItems.clear();
    multiSelectionHighlightItems.clear();
    editorRubberBandItem = nullptr;
    pendingSegmentPointItems.clear();
    pendingSegmentLineItems.clear();
    pendingSegmentHaloItems.clear();
    segmentRubberLine = nullptr;
    segmentRubberHalo = nullptr;
    editorScene->clear();
    QPixmap picture;
    if (!currentTemplate.imageData.isEmpty() && picture.loadFromData(QByteArray::fromBase64(currentTemplate.imageData))) {
        auto *background = editorScene->addPixmap(picture);
        background->setZValue(0);
        editorScene->setSceneRect(picture.rect());
    }
    onEditorFitInView();
}

void BildanalyseModul::onEditorZoomChanged(int percent)
{
    if (!ui || viewMode != 0 || percent <= 0)
        return;
    ui->graphicsView_editor->resetTransform();
    ui->graphicsView_editor->scale(percent / 100.0, percent / 100.0);
    if (ui->label_editorZoomPercent)
        ui->label_editorZoomPercent->setText(QStringLiteral("%1 %").arg(percent));
}

void BildanalyseModul::onEditorFitInView()
{
    if (!ui || !editorScene || editorScene->sceneRect().isEmpty())
        return;
    ui->graphicsView_editor->fitInView(editorScene->sceneRect(), Qt::KeepAspectRatio);
}

void BildanalyseModul::storeEditorLabelAutoLayoutOutward(double factor)
{
    editorLabelAutoLayoutOutward = std::clamp(factor, 1.0, 4.0);
    QSettings settings(GlimoraSettingsDialog::settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Bildanalyse/EditorLabelAutoLayoutOutward"), factor);
}

void BildanalyseModul::onEditorInspectorBerechnungToggled(bool checked)
{
    editorInspectorBerechnungEnabled = checked;
    applyBerechnungSectionVisibility();
}

void BildanalyseModul::applyBerechnungSectionVisibility()
{
    if (!ui)
        return;
    const bool available = displayMode != 2;
    if (QToolButton *toggle = ui->toolButton_editorInspectorBerechnung) {
        toggle->setVisible(available);
        const bool wasBlocked = toggle->blockSignals(true);
        toggle->setChecked(editorInspectorBerechnungEnabled);
        toggle->blockSignals(wasBlocked);
    }
    if (QGroupBox *section = ui->groupBox_inspectorBerechnung)
        section->setVisible(available && editorInspectorBerechnungEnabled);
}
