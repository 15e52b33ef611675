// Shared labels of the template editor: one label for several regions, made from the current
// region, assigned through the side panel's choice box and released again. Every change marks
// the template modified, so that "Neue Vorlage" and "Öffnen" ask before they drop it.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/BildanalyseModulForm.h"

#include <QComboBox>

void BildanalyseModul::onSharedAnnotationNeu()
{
    if (!ui || currentRegionIndex < 0 || currentRegionIndex >= currentTemplate.regions.size())
        return;
    RegionData &region = currentTemplate.regions[currentRegionIndex];
    SharedAnnotation annotation;
    annotation.label = region.label;
    annotation.labelPos = region.labelPos;
    annotation.annotationStyle = region.annotationStyle.isEmpty() ? QStringLiteral("orthogonal") : region.annotationStyle;
    annotation.annotationShape = region.annotationShape.isEmpty() ? QStringLiteral("rectangle") : region.annotationShape;
    annotation.labelColor = region.labelColor;
    annotation.backgroundColor = region.backgroundColor;
    annotation.lineColor = region.lineColor;
    annotation.lineWidth = region.lineWidth;
    annotation.fontSize = region.fontSize;
    // A template read with a counter that lags behind its labels still gets an unused id.
    region.sharedAnnotationId = currentTemplate.addSharedAnnotation(annotation);
    refreshSharedAnnotationCombo();
    refreshEditorLabels();
    markProjectModified();
}

void BildanalyseModul::onSharedAnnotationZuweisen(int index)
{
    if (!ui || inspectorUpdating || !ui->comboBox_inspectorSharedAnnotation)
        return;
    const int id = ui->comboBox_inspectorSharedAnnotation->itemData(index).toInt();
    bool changed = false;
    if (currentRegionIndex >= 0 && currentRegionIndex < currentTemplate.regions.size()) {
        int &assigned = currentTemplate.regions[currentRegionIndex].sharedAnnotationId;
        changed = assigned != id;
        assigned = id;
    }
    refreshEditorLabels();
    if (changed)
        markProjectModified();
}

void BildanalyseModul::onSharedAnnotationLoesen()
{
    if (!ui || currentRegionIndex < 0 || currentRegionIndex >= currentTemplate.regions.size())
        return;
    int &assigned = currentTemplate.regions[currentRegionIndex].sharedAnnotationId;
    const bool changed = assigned != -1;
    assigned = -1;
    refreshSharedAnnotationCombo();
    refreshEditorLabels();
    if (changed)
        markProjectModified();
}
