// The legend of the analysis scene: a movable box with the title and one row per step of the
// colour or symbol system in use, kept where the practitioner dragged it; and the controls of
// the legend section.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "imageanalysis/LegendItemGroup.h"
#include "imageanalysis/SymbolPixmap.h"
#include "imageanalysis/core/AnalysisLabelRules.h"
#include "imageanalysis/core/AnalysisValueScale.h"
#include "imageanalysis/core/DbLayerEntries.h"
#include "imageanalysis/core/DbLayerOverlayGeometry.h"
#include "imageanalysis/core/EditorDrawing.h"
#include "imageanalysis/core/SystemFile.h"
#include "imageanalysis/core/TextContrast.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace {

// One row of the legend as the chosen system gives it.
struct LegendRow
{
    // Range of the step in percent. Both ends count as inside when the optimum is looked up, so
    // neighbouring steps that share a bound both contain it and the earlier row wins.
    double von = 0;
    double bis = 100;
    QString text;
    QColor colour;  // colour systems only
    SymbolSystemEntry symbol;  // symbol systems only
};

// The system path behind the combo box's choice; empty for the first entry "(Keins)".
QString chosenSystemPath(const QComboBox *box)
{
    // Index 0 is the "(Keins)" entry and -1 an empty box; both give an empty path, as does a null
    // box.
    return box && box->currentIndex() >= 1 ? box->currentData(Qt::UserRole).toString() : QString();
}

// The reference value (0..100) of the system behind a path, -1 without one.
double referenceValueOfSystem(const QList<SavedSystemInfo> &known, const QString &path)
{
    // Callers get -1 both for "no system chosen" and for a file that cannot be read; the two cases
    // are not told apart.
    if (path.isEmpty())
        return -1;
    // The list of known systems is searched first, so the file is read only for a path that is not
    // in it.
    for (const SavedSystemInfo &info : known) {
        if (info.filePath == path)
            return info.harmonizeTargetNorm;
    }
    QString error;
    const SavedSystem system = loadSystemFile(path, &error);
    return error.isEmpty() ? system.harmonizeTargetNorm : -1;
}

QPen legendPen(const QColor &colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

// Fills the template's entry lists from the files chosen in the combo boxes, but only lists that
// are empty: entries the template already carries are not overwritten. Colours and symbols are
// handled independently of each other.
void BildanalyseModul::ensureAnalyseSystemsLoaded()
{
    if (!ui)
        return;
    if (currentTemplate.colorEntries.isEmpty()) {
        const QString path = chosenSystemPath(ui->comboBox_analyseColorSystem);
        if (!path.isEmpty()) {
            QString error;
            const SavedSystem system = loadSystemFile(path, &error);
            // A read error or a file without entries leaves the list empty, so the next call tries
            // the same path again.
            if (error.isEmpty() && !system.colorEntries.isEmpty())
                currentTemplate.colorEntries = system.colorEntries;
        }
    }
    if (currentTemplate.symbolEntries.isEmpty()) {
        const QString path = chosenSystemPath(ui->comboBox_analyseSymbolSystem);
        if (!path.isEmpty()) {
            QString error;
            const SavedSystem system = loadSystemFile(path, &error);
            if (error.isEmpty() && !system.symbolEntries.isEmpty())
                currentTemplate.symbolEntries = system.symbolEntries;
        }
    }
}

// Throws the old legend away and builds a new one from the template: choose the system, name the
// optimum, measure the texts, then lay out background, title and rows. In display mode 2, or
// without a picture, it returns before touching the existing item.
void BildanalyseModul::rebuildAnalyseLegend()
{
    if (!analyseScene || !ui || displayMode == 2 || currentTemplate.imageData.isEmpty())
        return;
    if (analyseLegendItem) {
        // The place is saved before the item is deleted, because the new box is positioned from
        // legendScenePos further down.
        currentTemplate.legendScenePos = analyseLegendItem->pos();
        if (analyseLegendItem->scene())
            analyseLegendItem->scene()->removeItem(analyseLegendItem);
        delete analyseLegendItem;
        // Cleared at once, since the return for an empty row list below leaves the module without
        // a legend item.
        analyseLegendItem = nullptr;
    }

    const QRectF sceneRect = analyseScene->sceneRect();
    // Pen widths, paddings and font size are all derived from the scene rectangle, so the box is
    // measured in scene units and not in screen pixels.
    const double s = overlayScaleForRect(sceneRect);
    const int inner = scaledPenWidth(8, sceneRect);
    const int gap = scaledPenWidth(4, sceneRect);
    const QColor textColour = defaultAnalyseLabelText();

    // Has to run before the choice below, which depends on which of the two lists is empty.
    ensureAnalyseSystemsLoaded();

    // The system of the current display mode, else the other one.
    bool colourSystem = displayMode == 0;
    // Mode 0 without colour entries shows the symbols, mode 1 without symbol entries the colours.
    // If both lists are empty, the rows stay empty and no legend is built.
    if (colourSystem && currentTemplate.colorEntries.isEmpty())
        colourSystem = false;
    else if (!colourSystem && currentTemplate.symbolEntries.isEmpty())
        colourSystem = true;
    QList<LegendRow> rows;
    if (colourSystem) {
        for (const ColorSystemEntry &entry : std::as_const(currentTemplate.colorEntries))
            rows.append({entry.von, entry.bis, entry.description.trimmed(), entry.color, {}});
    } else {
        for (const SymbolSystemEntry &entry : std::as_const(currentTemplate.symbolEntries))
            rows.append({entry.von, entry.bis, entry.description.trimmed(), {}, entry});
    }
    if (rows.isEmpty())
        return;

    // A size below 1 means that none is set: the legend then follows the first region's font size,
    // or uses 12 when there are no regions.
    int fontSize = currentTemplate.legendFontSize;
    if (fontSize < 1)
        fontSize = currentTemplate.regions.isEmpty() ? 12 : currentTemplate.regions.first().fontSize;
    QFont font;
    font.setPointSize(scaledFontSize(fontSize, sceneRect, 1, 200));
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.height();
    const double rowHeight = lineHeight + gap;
    // With font size 12 and s = 1 the first term is 14.4; the scaled width of 8 takes over only
    // where it is larger, and 0.5 is the lowest value the first term can give.
    const double previewSize = std::max(std::max(1.2 * fontSize * s, 0.5), scaledPenWidthF(8, sceneRect));

    QComboBox *systemBox = colourSystem ? ui->comboBox_analyseColorSystem : ui->comboBox_analyseSymbolSystem;
    // The template's own title comes first, then the name of the system whose rows are shown,
    // without its bipolar suffix, and last the general word.
    QString title = currentTemplate.legendTitle;
    if (title.isEmpty() && systemBox && systemBox->currentIndex() >= 1)
        title = stripBipolarSuffix(systemBox->currentText());
    if (title.isEmpty())
        title = tr("Legende");

    // The optimum of a bipolar system: the first step that holds the reference value.
    const QList<SavedSystemInfo> &known = knownSystems;
    const double reference = ::activeSystemReferenceValue(
        displayMode, chosenSystemPath(ui->comboBox_analyseColorSystem),
        chosenSystemPath(ui->comboBox_analyseSymbolSystem),
        [&known](const QString &path) { return referenceValueOfSystem(known, path); });
    if (isMidScaleValue(reference)) {
        const double r = std::clamp(reference, 0.0, 100.0);
        for (LegendRow &row : rows) {
            // With steps 0 to 50 and 50 to 100 and a reference of 50, both rows match; the break
            // keeps the mark on the first one.
            if (row.von <= r && r <= row.bis) {
                row.text = (row.text.isEmpty() ? QStringLiteral("\u2014") : row.text) + tr(" (Optimum)");
                break;
            }
        }
    }
    // The dashes must be in place before the widths are measured below.
    for (LegendRow &row : rows) {
        if (row.text.isEmpty())
            row.text = QStringLiteral("\u2014");
    }

    const bool preview = currentTemplate.legendPreview;
    // Every row is indented by the same amount, even one whose symbol gives no picture, so the
    // texts stay aligned.
    const double previewIndent = preview ? scaledPenWidthF(6, sceneRect) + previewSize : 0.0;
    double width = metrics.horizontalAdvance(title) + 2 * inner + previewIndent;
    for (const LegendRow &row : std::as_const(rows))
        width = std::max(width, metrics.horizontalAdvance(row.text) + 2 * inner + previewIndent);
    // With lineHeight 20, inner 8, gap 4 and three rows, rowHeight is 24 and the height 20 + 8 + 4
    // + 72 + 8 = 112. The rows start at y = 32 and end at 104, which leaves the inner padding at
    // the bottom.
    const double height = lineHeight + inner + gap + rows.size() * rowHeight + inner;
    const QPointF position = legendPosition(currentTemplate.legendScenePos, width, height, sceneRect);

    QColor fill = currentTemplate.legendBackgroundColor.isValid() ? currentTemplate.legendBackgroundColor
                                                                  : QColor(45, 55, 72);
    // An alpha of 255 is drawn as 235, so the picture shows through slightly; any other value is
    // used as it is.
    fill.setAlpha(currentTemplate.legendBackgroundAlpha == 255 ? 235 : currentTemplate.legendBackgroundAlpha);

    // The item is handed the address of the template's field, not a copy of the position.
    auto *legend = new LegendItemGroup(&currentTemplate.legendScenePos);
    legend->setFlag(QGraphicsItem::ItemIsMovable, true);
    // This z lies inside the band that refreshAnalyseValueMarkers sweeps; the legend survives
    // there because that method exempts analyseLegendItem.
    legend->setZValue(15);
    analyseLegendItem = legend;

    auto *background = new QGraphicsRectItem(0, 0, width, height);
    background->setPen(legendPen(analyseFrameColour(), std::max(s, 0.5)));
    background->setBrush(fill);
    background->setZValue(0);
    legend->addToGroup(background);

    auto *titleItem = new QGraphicsSimpleTextItem(title);
    titleItem->setFont(font);
    // Every text keeps its colour where it stands out from the fill by 3:1, and is lightened or
    // darkened just enough where it does not: a step's colour stays recognisable on the box.
    titleItem->setBrush(legibleTextOnTranslucent(textColour, fill, 3.0));
    titleItem->setPos(inner, inner);
    titleItem->setZValue(1);
    legend->addToGroup(titleItem);

    double y = inner + lineHeight + gap;
    // A pixmap needs whole pixels, and a side of 0 would give a null one.
    const int pictureSide = std::max(1, static_cast<int>(std::round(previewSize)));
    for (const LegendRow &row : std::as_const(rows)) {
        if (preview && colourSystem) {
            // Centred in the row height, gap included: with rowHeight 24 and a square of 14 it
            // starts 5 below y.
            auto *square = new QGraphicsRectItem(inner, y + (rowHeight - previewSize) / 2, previewSize, previewSize);
            square->setPen(legendPen(Qt::black, std::max(s, 0.5)));
            square->setBrush(row.colour);
            square->setZValue(2);
            legend->addToGroup(square);
        } else if (preview) {
            const QPixmap symbol = symbolEntryPixmap(row.symbol, QSize(pictureSide, pictureSide));
            if (!symbol.isNull()) {
                const QPixmap scaled =
                    symbol.scaled(pictureSide, pictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                auto *picture = new QGraphicsPixmapItem(scaled);
                picture->setTransformationMode(Qt::SmoothTransformation);
                // Keeping the aspect ratio can make the picture lower than pictureSide, so it is
                // centred by its real height.
                picture->setPos(inner, y + (rowHeight - scaled.height()) / 2);
                picture->setZValue(2);
                legend->addToGroup(picture);
            }
        }
        auto *text = new QGraphicsSimpleTextItem(row.text);
        text->setFont(font);
        // The step's own colour is used only for colour rows that have a valid one; either way the
        // colour is then adjusted to the fill.
        const bool systemColour = currentTemplate.legendColorFromSystem && colourSystem && row.colour.isValid();
        text->setBrush(legibleTextOnTranslucent(systemColour ? row.colour : textColour, fill, 3.0));
        text->setPos(inner + previewIndent, y);
        text->setZValue(2);
        legend->addToGroup(text);
        y += rowHeight;
    }

    // The group is moved last. addToGroup keeps an item's scene position, so the children could be
    // laid out from 0,0 only while the group stood at the origin.
    legend->setPos(position);
    // From here on the scene owns the group and its children; analyseLegendItem is just a pointer
    // to it.
    analyseScene->addItem(legend);
}

// Takes the controls over into the template first and redraws afterwards, since the redraw reads
// the template and not the controls.
void BildanalyseModul::onLegendSettingsChanged()
{
    if (viewMode != 1 || !ui)
        return;
    resetPresetSelection();
    applyLegendSettingsFromUi();
    // The markers are redrawn only when there is exactly one mapped value per region.
    if (!currentTemplate.imageData.isEmpty() && !currentTemplate.regions.isEmpty()
        && mappedValues.size() == currentTemplate.regions.size())
        refreshAnalyseValueMarkers();
    refreshAnalyseScene();
}

void BildanalyseModul::onLegendBackgroundColorClicked()
{
    if (viewMode != 1 || !ui || !ui->pushButton_legendBackgroundColor)
        return;
    resetPresetSelection();
    // The dialog starts from the same default colour that rebuildAnalyseLegend uses when none is
    // set.
    QColor start = currentTemplate.legendBackgroundColor.isValid() ? currentTemplate.legendBackgroundColor
                                                                   : QColor(45, 55, 72);
    start.setAlpha(currentTemplate.legendBackgroundAlpha);
    const QColor chosen =
        Prompt::getColour(start, this, tr("Hintergrundfarbe Legende"), QColorDialog::ShowAlphaChannel);
    // An invalid colour means the dialog was cancelled; the stored colour and alpha stay as they
    // are.
    if (!chosen.isValid())
        return;
    currentTemplate.legendBackgroundColor = chosen;
    // The alpha is kept in its own field, because rebuildAnalyseLegend replaces the colour's alpha
    // with that one.
    currentTemplate.legendBackgroundAlpha = chosen.alpha();
    // name() gives the colour without its alpha, so the button shows it opaque.
    ui->pushButton_legendBackgroundColor->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid #d0d7de; border-radius: 6px;").arg(chosen.name()));
    if (QSpinBox *alpha = ui->spinBox_legendBackgroundAlpha) {
        // The box shows whole percent: an alpha of 128 becomes 12800 / 255 = 50. Signals are
        // blocked so that no connected slot answers this change and writes the rounded percent
        // back over the exact alpha.
        const bool wasBlocked = alpha->blockSignals(true);
        alpha->setValue(chosen.alpha() * 100 / 255);
        alpha->blockSignals(wasBlocked);
    }
    refreshAnalyseScene();
}
