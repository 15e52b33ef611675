// The region panel beside the template editor: showing a region, filling the fields from it,
// writing edited values back into the current region and the marked regions, the three colour
// buttons, and which fields are visible and enabled.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "imageanalysis/BildanalyseModulForm.h"
#include "imageanalysis/ModuleWidgetHelpers.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The position in this list is the row in the annotation combo box: fillRegionInspector turns a
// stored key into a row and onInspectorValueChanged turns the row back into a key. "direct" is row
// 2, for instance. The combo's entries must therefore keep the same order, or a region would be
// given another style than the one picked.
const QStringList &inspectorAnnotationStyles()
{
    static const QStringList styles = {QStringLiteral("orthogonal"), QStringLiteral("orthogonal_top"),
                                       QStringLiteral("direct"),     QStringLiteral("legend"),
                                       QStringLiteral("centered"),   QStringLiteral("free"),
                                       QStringLiteral("none")};
    return styles;
}

// Tied to the rows of the shape combo box in the same way, so "cloud" is row 2 and
// "divided_circle" row 8. A new shape needs its place in both.
const QStringList &inspectorAnnotationShapes()
{
    static const QStringList shapes = {QStringLiteral("rectangle"), QStringLiteral("rounded_rect"),
                                       QStringLiteral("cloud"),     QStringLiteral("bracket"),
                                       QStringLiteral("iso"),       QStringLiteral("bar"),
                                       QStringLiteral("hexagon"),   QStringLiteral("circle"),
                                       QStringLiteral("divided_circle")};
    return shapes;
}

// The fallbacks of an unset region colour: label, background, line.
const std::array<QColor, 3> kColourFallbacks = {QColor(36, 41, 47), QColor(45, 55, 72), QColor(100, 116, 139)};

// HexRgb leaves the alpha part out, so a half-transparent red is shown on the button as plain
// #ff0000. Callers replace an unset colour by its fallback first.
QString colourButtonSheet(const QColor &colour)
{
    return QStringLiteral("background-color: %1; border: 1px solid rgba(0,0,0,0.25); border-radius: 4px;")
        .arg(colour.name(QColor::HexRgb));
}

// Field 0 is the label, 1 the background and any other number the line, the same order as in
// kColourFallbacks. The result is a reference into the region, so assigning to it changes the
// region itself.
QColor &regionColour(RegionData &region, int field)
{
    return field == 0 ? region.labelColor : field == 1 ? region.backgroundColor : region.lineColor;
}

// Equal within twelve significant digits; a zero equals only zero.
bool sameScaleValue(double a, double b)
{
    // The difference is scaled by 10^12 and held against the smaller magnitude. For 100 and
    // 100.00000000001 that is about 10 against 100, so they are equal; for 0 and 0.001 it is 10^9
    // against 0, so they differ. Two zeros give 0 against 0 and are equal.
    return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b));
}

// A null widget is skipped, here and in setEnabledIf, so the lists in updateInspectorEnabledState
// need no checks of their own.
void setShown(QWidget *widget, bool shown)
{
    if (widget)
        widget->setVisible(shown);
}

void setEnabledIf(QWidget *widget, bool enabled)
{
    if (widget)
        widget->setEnabled(enabled);
}

} // namespace

// Puts the free-text panel back to its text form: title, rows and delete button as for a free
// text. The frame itself is hidden, so the rows shown here appear only once the frame is shown
// again.
void BildanalyseModul::resetFreeTextPanelToText()
{
    if (!ui)
        return;
    ui->frame_freeTextInspector->hide();
    ui->label_freeTextInspectorTitle->setText(tr("Freitext"));
    for (QWidget *row : QList<QWidget *>{ui->label_freeTextText, ui->lineEdit_freeTextContent, ui->label_freeTextFontSize,
                                         ui->spinBox_freeTextFontSize, ui->label_freeTextLabelColor,
                                         ui->widget_freeTextLabelColor})
        row->show();
    ui->pushButton_freeTextDelete->setText(tr("Freitext löschen"));
}

// Switches the listed fields as one, without looking at the region or the group boxes. A later
// updateInspectorEnabledState decides anew for the fields it handles.
void BildanalyseModul::setRegionInspectorFieldsEnabled(bool enabled)
{
    if (!ui)
        return;
    for (QWidget *field : QList<QWidget *>{ui->lineEdit_inspectorLabel, ui->spinBox_inspectorFontSize,
                                           ui->comboBox_inspectorAnnotation, ui->comboBox_inspectorShape,
                                           ui->doubleSpinBox_inspectorSymbolSize, ui->spinBox_inspectorAmplifier,
                                           ui->doubleSpinBox_inspectorScaleMin, ui->doubleSpinBox_inspectorScaleMax,
                                           ui->spinBox_inspectorOpacity, ui->pushButton_inspectorLabelColor,
                                           ui->pushButton_inspectorLineColor})
        field->setEnabled(enabled);
}

// Makes a region the current one and brings the whole inspector in line with it. The state comes
// first, since the calls below read the current index and the mode; then the fields are filled,
// differences within a multiple selection are marked, and the lists, visibility and labels are
// refreshed.
void BildanalyseModul::showInspectorForRegion(int regionIndex)
{
    if (regionIndex < 0 || regionIndex >= currentTemplate.regions.size())
        return;
    currentRegionIndex = regionIndex;
    // Region and free text exclude each other as the current object, so choosing a region drops
    // the free-text index.
    currentFreeTextIndex = -1;
    editorInspectorMode = 1;
    const RegionData &region = currentTemplate.regions.at(regionIndex);
    if (ui) {
        resetFreeTextPanelToText();
        ui->label_inspectorTitle->show();
        ui->groupBox_inspectorBeschriftung->show();
        ui->groupBox_inspectorGeteilte->hide();
        ui->groupBox_inspectorGruppe->hide();
        ui->label_inspectorHint->hide();
        ui->pushButton_regionDelete->setText(tr("Region löschen"));
        ui->pushButton_regionDelete->show();
        // A starting state only: updateInspectorEnabledState, called near the end, narrows it by
        // the group boxes.
        for (QWidget *field : QList<QWidget *>{ui->lineEdit_inspectorLabel, ui->spinBox_inspectorFontSize,
                                               ui->comboBox_inspectorAnnotation, ui->comboBox_inspectorShape,
                                               ui->spinBox_inspectorAmplifier, ui->doubleSpinBox_inspectorScaleMin,
                                               ui->doubleSpinBox_inspectorScaleMax, ui->pushButton_inspectorLabelColor,
                                               ui->pushButton_inspectorBackgroundColor,
                                               ui->pushButton_inspectorLineColor, ui->spinBox_inspectorLineWidth})
            field->setEnabled(true);
        // Opacity can be edited only for type 1, which the inspector shows as a segment.
        ui->spinBox_inspectorOpacity->setEnabled(region.type == 1);
    }
    // Has to run before the comparison below, because it sets the rows in the combo boxes that a
    // mixed selection then clears.
    fillRegionInspector(regionIndex);

    if (ui) {
        bool style = false, shape = false, font = false, line = false, opacity = false, amplifier = false;
        bool scaleMin = false, scaleMax = false;
        // Each other marked region is compared with the current one, and a flag stays set once one
        // of them differs. With a single region all flags stay false.
        if (multiSelectedRegions.size() > 1) {
            for (const int other : std::as_const(multiSelectedRegions)) {
                // The current region needs no comparison with itself, and marks that lie outside
                // the template are passed over.
                if (other == regionIndex || other < 0 || other >= currentTemplate.regions.size())
                    continue;
                const RegionData &o = currentTemplate.regions.at(other);
                style = style || o.annotationStyle != region.annotationStyle;
                shape = shape || o.annotationShape != region.annotationShape;
                font = font || o.fontSize != region.fontSize;
                line = line || o.lineWidth != region.lineWidth;
                opacity = opacity || o.opacity != region.opacity;
                amplifier = amplifier || o.amplifier != region.amplifier;
                scaleMin = scaleMin || !sameScaleValue(o.scaleMin, region.scaleMin);
                scaleMax = scaleMax || !sameScaleValue(o.scaleMax, region.scaleMax);
            }
            // Without the blockers, clearing a combo box would send a change signal as if the user
            // had edited the region.
            const QSignalBlocker styleBlock(ui->comboBox_inspectorAnnotation);
            const QSignalBlocker shapeBlock(ui->comboBox_inspectorShape);
            if (style)
                ui->comboBox_inspectorAnnotation->setCurrentIndex(-1);
            if (shape)
                ui->comboBox_inspectorShape->setCurrentIndex(-1);
        }
        // A number field cannot stand empty as the combo boxes can, so it keeps the current
        // region's value and a tooltip tells of the difference. The tooltip is also set when
        // nothing differs, then as an empty text, which removes one left by an earlier selection.
        const QString differs = tr("Verschiedene Werte in der Auswahl");
        const auto tip = [&differs](QWidget *widget, bool different) { widget->setToolTip(different ? differs : QString()); };
        tip(ui->spinBox_inspectorFontSize, font);
        tip(ui->spinBox_inspectorLineWidth, line);
        tip(ui->spinBox_inspectorOpacity, opacity);
        tip(ui->spinBox_inspectorAmplifier, amplifier);
        tip(ui->doubleSpinBox_inspectorScaleMin, scaleMin);
        tip(ui->doubleSpinBox_inspectorScaleMax, scaleMax);
    }

    // The group list is refreshed before the enabled state, which reads the current entry of the
    // group combo box to decide on the group buttons.
    refreshGroupList();
    updateInspectorEnabledState();
    applyBerechnungSectionVisibility();
    syncRegionsTableCurrentRow(regionIndex);
    refreshEditorLabels();
}

// Copies the stored values of a region into the fields without changing the region.
void BildanalyseModul::fillRegionInspector(int regionIndex)
{
    if (!ui || regionIndex < 0 || regionIndex >= currentTemplate.regions.size())
        return;
    const RegionData &region = currentTemplate.regions.at(regionIndex);
    // The blockers hold until the method returns. If a change signal reached
    // onInspectorValueChanged halfway, that method would write all fields into the current region,
    // among them those still showing the previous region.
    const QSignalBlocker labelBlock(ui->lineEdit_inspectorLabel);
    const QSignalBlocker fontBlock(ui->spinBox_inspectorFontSize);
    const QSignalBlocker styleBlock(ui->comboBox_inspectorAnnotation);
    const QSignalBlocker shapeBlock(ui->comboBox_inspectorShape);
    const QSignalBlocker amplifierBlock(ui->spinBox_inspectorAmplifier);
    const QSignalBlocker minBlock(ui->doubleSpinBox_inspectorScaleMin);
    const QSignalBlocker maxBlock(ui->doubleSpinBox_inspectorScaleMax);
    const QSignalBlocker opacityBlock(ui->spinBox_inspectorOpacity);
    const QSignalBlocker lineBlock(ui->spinBox_inspectorLineWidth);

    ui->label_inspectorTypValue->setText(region.type == 1 ? tr("Segment") : tr("Punkt"));
    ui->lineEdit_inspectorLabel->setText(region.label);
    // Only the display is limited to 6 to 72: a stored 4 appears as 6, and the region keeps its 4
    // until onInspectorValueChanged next writes the fields back.
    ui->spinBox_inspectorFontSize->setValue(std::clamp(region.fontSize, 6, 72));
    // One decimal each, so a position of 12.34 and 5 reads "12.3, 5.0". The text is for display;
    // onInspectorValueChanged does not read it back.
    ui->lineEdit_inspectorLabelPos->setText(QStringLiteral("%1, %2")
                                                .arg(QString::number(region.labelPos.x(), 'f', 1),
                                                     QString::number(region.labelPos.y(), 'f', 1)));
    // The position reads whole: the inspector widens for it as for its other fields.
    keepTextWhole(ui->lineEdit_inspectorLabelPos);
    if (const int style = inspectorAnnotationStyles().indexOf(region.annotationStyle); style >= 0)
        ui->comboBox_inspectorAnnotation->setCurrentIndex(style);
    if (const int shape = inspectorAnnotationShapes().indexOf(region.annotationShape); shape >= 0)
        ui->comboBox_inspectorShape->setCurrentIndex(shape);
    ui->spinBox_inspectorAmplifier->setValue(region.amplifier);
    ui->doubleSpinBox_inspectorScaleMin->setValue(region.scaleMin);
    ui->doubleSpinBox_inspectorScaleMax->setValue(region.scaleMax);
    ui->spinBox_inspectorOpacity->setValue(region.opacity);
    ui->spinBox_inspectorLineWidth->setValue(region.lineWidth);
    // Works on currentRegionIndex and not on the argument, so a caller has to set the current
    // region first, as showInspectorForRegion does.
    updateInspectorColorButtons();
    refreshSharedAnnotationCombo();
}

// Writes all value fields of the panel into the current region, whichever of them was changed,
// then passes the shared ones on to the other marked regions. Colours are not handled here;
// chooseRegionColour stores them.
void BildanalyseModul::onInspectorValueChanged()
{
    if (!ui || inspectorUpdating || currentRegionIndex < 0 || currentRegionIndex >= currentTemplate.regions.size())
        return;
    // Guards against re-entry: a change signal raised by the updates below returns at once instead
    // of writing again.
    inspectorUpdating = true;
    RegionData &region = currentTemplate.regions[currentRegionIndex];
    region.label = ui->lineEdit_inspectorLabel->text();
    region.fontSize = std::clamp(ui->spinBox_inspectorFontSize->value(), 6, 72);
    // A row of -1 stands for differing values in a multiple selection. It fails the range check,
    // so the current region keeps its style, and the shape below is treated the same way.
    const int style = ui->comboBox_inspectorAnnotation->currentIndex();
    if (style >= 0 && style < inspectorAnnotationStyles().size())
        region.annotationStyle = inspectorAnnotationStyles().at(style);
    const int shape = ui->comboBox_inspectorShape->currentIndex();
    if (shape >= 0 && shape < inspectorAnnotationShapes().size())
        region.annotationShape = inspectorAnnotationShapes().at(shape);
    region.amplifier = ui->spinBox_inspectorAmplifier->value();
    region.scaleMin = ui->doubleSpinBox_inspectorScaleMin->value();
    region.scaleMax = ui->doubleSpinBox_inspectorScaleMax->value();
    region.opacity = ui->spinBox_inspectorOpacity->value();
    region.lineWidth = ui->spinBox_inspectorLineWidth->value();
    if (multiSelectedRegions.size() > 1) {
        // A copy by value, so the loop reads fixed values while it writes to other elements of the
        // same list.
        const RegionData source = region;
        for (const int other : std::as_const(multiSelectedRegions)) {
            if (other == currentRegionIndex || other < 0 || other >= currentTemplate.regions.size())
                continue;
            // The label is left out on purpose of the list: every marked region keeps its own
            // text, while size, style, shape, amplifier, scale, opacity and line width are taken
            // over.
            RegionData &target = currentTemplate.regions[other];
            target.fontSize = source.fontSize;
            target.annotationStyle = source.annotationStyle;
            target.annotationShape = source.annotationShape;
            target.amplifier = source.amplifier;
            target.scaleMin = source.scaleMin;
            target.scaleMax = source.scaleMax;
            target.opacity = source.opacity;
            target.lineWidth = source.lineWidth;
        }
    }
    // Runs while inspectorUpdating is still set, so signals from the table update cannot start
    // another write. The flag is released only afterwards.
    syncRegionsTableRows();
    inspectorUpdating = false;
    markProjectModified();
}

// Asks for one of the three colours and stores it in the current region and all marked ones. The
// field number must be 0, 1 or 2, as it indexes both the titles and the fallbacks.
void BildanalyseModul::chooseRegionColour(int field)
{
    if (currentRegionIndex < 0 || currentRegionIndex >= currentTemplate.regions.size())
        return;
    // QT_TR_NOOP only marks the texts for translation; the translation itself happens in tr() when
    // the dialog opens.
    static const char *const titles[] = {QT_TR_NOOP("Schriftfarbe"), QT_TR_NOOP("Hintergrundfarbe"),
                                         QT_TR_NOOP("Linienfarbe")};
    // An unset colour opens the dialog on its fallback, but the fallback is not stored: if the
    // user cancels, the region's colour stays unset.
    const QColor stored = regionColour(currentTemplate.regions[currentRegionIndex], field);
    const QColor chosen = Prompt::getColour(stored.isValid() ? stored : kColourFallbacks.at(field), this,
                                            tr(titles[field]));
    // A cancelled colour dialog returns an invalid colour.
    if (!chosen.isValid())
        return;
    regionColour(currentTemplate.regions[currentRegionIndex], field) = chosen;
    if (multiSelectedRegions.size() > 1) {
        for (const int other : std::as_const(multiSelectedRegions)) {
            // The current region may be among the marked ones and then just receives the same
            // colour twice, so it is not singled out.
            if (other >= 0 && other < currentTemplate.regions.size())
                regionColour(currentTemplate.regions[other], field) = chosen;
        }
    }
    updateInspectorColorButtons();
    syncRegionsTableRows();
    refreshEditorLabels();
    markProjectModified();
}

// The three handlers differ only in the field number, which must fit the order in regionColour: 0
// label, 1 background, 2 line.
void BildanalyseModul::onInspectorLabelColorClicked()
{
    chooseRegionColour(0);
}

void BildanalyseModul::onInspectorBackgroundColorClicked()
{
    chooseRegionColour(1);
}

void BildanalyseModul::onInspectorLineColorClicked()
{
    chooseRegionColour(2);
}

void BildanalyseModul::updateInspectorColorButtons()
{
    if (!ui || currentRegionIndex < 0 || currentRegionIndex >= currentTemplate.regions.size())
        return;
    // Not const because regionColour hands out a writable reference; the colours are only read
    // here.
    RegionData &region = currentTemplate.regions[currentRegionIndex];
    const std::array<QPushButton *, 3> buttons = {ui->pushButton_inspectorLabelColor,
                                                  ui->pushButton_inspectorBackgroundColor,
                                                  ui->pushButton_inspectorLineColor};
    for (int field = 0; field < 3; ++field) {
        // An unset colour shows its fallback on the button while the region stays unset.
        const QColor colour = regionColour(region, field);
        buttons.at(field)->setStyleSheet(colourButtonSheet(colour.isValid() ? colour : kColourFallbacks.at(field)));
    }
}

// The new state is ignored, since updateInspectorEnabledState reads all group boxes itself; one
// handler can thus serve any of them.
void BildanalyseModul::onInspectorGroupToggled(bool)
{
    updateInspectorEnabledState();
}

// Works out visibility and enabled state of the inspector from scratch, from the current region,
// the editor mode, the view mode and the check marks of the group boxes. It depends on no earlier
// call, so it can be repeated after any change to these.
void BildanalyseModul::updateInspectorEnabledState()
{
    if (!ui)
        return;
    // hasRegion only says that the index is valid. isRegion also asks for mode 1, which
    // showInspectorForRegion sets, so the index alone does not bring up the region's type and
    // position.
    const bool hasRegion = currentRegionIndex >= 0 && currentRegionIndex < currentTemplate.regions.size();
    const bool isRegion = hasRegion && editorInspectorMode == 1;
    const bool segment = hasRegion && currentTemplate.regions.at(currentRegionIndex).type == 1;
    const bool labels = ui->groupBox_inspectorBeschriftung->isChecked();
    const bool shared = ui->groupBox_inspectorGeteilte->isChecked();
    const bool groups = ui->groupBox_inspectorGruppe->isChecked();
    const bool calculation = ui->groupBox_inspectorBerechnung->isChecked();
    const bool table = ui->groupBox_inspectorRegionen->isChecked();

    for (QWidget *widget : QList<QWidget *>{ui->label_inspectorTyp, ui->label_inspectorTypValue,
                                            ui->label_inspectorLabelXY, ui->lineEdit_inspectorLabelPos})
        setShown(widget, isRegion);
    setEnabledIf(ui->lineEdit_inspectorLabelPos, isRegion);

    // The check mark of a group box works as a fold: unchecked, its rows disappear. Visibility
    // follows the check mark alone, while enabling also needs a region, so without one the rows
    // stay visible but greyed out.
    for (QWidget *widget : QList<QWidget *>{
             ui->label_inspectorBeschriftung, ui->lineEdit_inspectorLabel, ui->label_inspectorSchrift,
             ui->widget_inspectorSchrift, ui->spinBox_inspectorFontSize, ui->pushButton_inspectorLabelColor,
             ui->label_inspectorAnnotation, ui->comboBox_inspectorAnnotation, ui->label_inspectorForm,
             ui->comboBox_inspectorShape, ui->label_inspectorHintergrundfarbe, ui->pushButton_inspectorBackgroundColor,
             ui->label_inspectorLinie, ui->widget_inspectorLinie, ui->spinBox_inspectorLineWidth,
             ui->pushButton_inspectorLineColor, ui->frame_sepBeschriftungDarstellung, ui->frame_sepDarstellungFarben})
        setShown(widget, labels);
    for (QWidget *widget : QList<QWidget *>{ui->lineEdit_inspectorLabel, ui->spinBox_inspectorFontSize,
                                            ui->comboBox_inspectorAnnotation, ui->comboBox_inspectorShape,
                                            ui->pushButton_inspectorLabelColor, ui->pushButton_inspectorBackgroundColor,
                                            ui->pushButton_inspectorLineColor, ui->spinBox_inspectorLineWidth})
        setEnabledIf(widget, labels && hasRegion);

    // The automatic label layout needs view mode 0 and the open label group, but no current
    // region.
    const bool autoLayout = labels && viewMode == 0;
    setShown(ui->widget_inspectorAutoLayout, autoLayout);
    for (QWidget *widget : QList<QWidget *>{ui->doubleSpinBox_editorLabelAutoLayoutOutward,
                                            ui->pushButton_editorLabelAutoLayout,
                                            ui->pushButton_editorLabelResetPositions})
        setEnabledIf(widget, autoLayout);

    for (QWidget *widget : QList<QWidget *>{ui->label_inspectorSharedAnnotation, ui->comboBox_inspectorSharedAnnotation,
                                            ui->widget_inspectorSharedAnnotationButtons})
        setShown(widget, shared);
    setEnabledIf(ui->comboBox_inspectorSharedAnnotation, shared && hasRegion);
    setEnabledIf(ui->pushButton_sharedAnnotationNeu, shared && hasRegion);
    // Detaching is offered only if the region belongs to a shared annotation, that is, with an id
    // of 1 or more. hasRegion stands before the access so that an invalid index is not looked up.
    setEnabledIf(ui->pushButton_sharedAnnotationLoesen,
                 shared && hasRegion && currentTemplate.regions.at(currentRegionIndex).sharedAnnotationId >= 1);

    // Explicitly hidden rather than visible on screen, so the state is right while the module
    // itself is not shown.
    setShown(ui->tableWidget_regions, !ui->groupBox_inspectorRegionen->isHidden() && table);

    // Both a hidden group box and an unchecked one count as closed. isHidden() is asked for the
    // same reason as above.
    const bool calculationOpen = !ui->groupBox_inspectorBerechnung->isHidden() && calculation;
    for (QWidget *widget : QList<QWidget *>{ui->label_inspectorVerstaerker, ui->spinBox_inspectorAmplifier,
                                            ui->label_inspectorSkalaMin, ui->doubleSpinBox_inspectorScaleMin,
                                            ui->label_inspectorSkalaMax, ui->doubleSpinBox_inspectorScaleMax,
                                            ui->label_inspectorTransparenz, ui->spinBox_inspectorOpacity})
        setShown(widget, calculationOpen);
    for (QWidget *widget : QList<QWidget *>{ui->spinBox_inspectorAmplifier, ui->doubleSpinBox_inspectorScaleMin,
                                            ui->doubleSpinBox_inspectorScaleMax})
        setEnabledIf(widget, calculationOpen && hasRegion);
    // Needs a segment on top of the other conditions, which repeats the rule
    // showInspectorForRegion applies when it picks a region.
    setEnabledIf(ui->spinBox_inspectorOpacity, calculationOpen && hasRegion && segment);
    // The symbol size row stays hidden in every state, and onInspectorValueChanged does not read
    // its field.
    setShown(ui->label_inspectorSymbolgroesse, false);
    setShown(ui->doubleSpinBox_inspectorSymbolSize, false);

    for (QWidget *widget : QList<QWidget *>{ui->label_inspectorGruppe, ui->comboBox_inspectorGruppe,
                                            ui->pushButton_gruppeNeu})
        setShown(widget, groups);
    setEnabledIf(ui->comboBox_inspectorGruppe, groups && hasRegion);
    // With no entry chosen, currentData() is an invalid QVariant and toInt() gives 0, so the
    // buttons stay disabled; an entry carrying 3 enables them.
    const bool groupChosen = ui->comboBox_inspectorGruppe->currentData().toInt() > 0;
    for (QWidget *widget : QList<QWidget *>{ui->pushButton_gruppeUmbenennen, ui->pushButton_gruppeFarbe,
                                            ui->pushButton_gruppeLoeschen}) {
        // Unlike the group combo box, these buttons need no current region: they act once a group
        // is chosen.
        setShown(widget, groups);
        setEnabledIf(widget, groups && groupChosen);
    }
}
