// Free texts and free pictures of the template editor: placing them with their tools, the scene
// items rebuilt from the records, the free-text side pane with its slots, and deleting one.
#include "imageanalysis/BildanalyseModul.h"

#include "app/ChosenPicture.h"
#include "app/core/PictureKind.h"
#include "app/Prompt.h"
#include "imageanalysis/FreeTextGraphicsItem.h"
#include "imageanalysis/ModuleWidgetHelpers.h"
#include "imageanalysis/core/EditorDrawing.h"
#include "imageanalysis/core/PicturePng.h"
#include "imageanalysis/core/TemplateValueRanges.h"
#include "imageanalysis/BildanalyseModulForm.h"
#include "widgets/SceneDecoration.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

// Keeps free texts and free pictures in two parallel lists, the records in
// currentTemplate.freeTexts and the scene items in editorFreeTextItems, where the same index means
// the same entry. Adding appends to both; deleting removes the record and rebuilds all items,
// because later indices move down. The slots of the side pane change the record at
// currentFreeTextIndex, bring the item into line and mark the project as modified. Items report
// back through callbacks that carry an index, so these must be cut before the two lists disagree.
constexpr int kFreeTextIndexKey = 256;
constexpr int kFreeTextBackgroundKey = 257;
// All free texts share this height, so among them the one added to the scene later is drawn on
// top.
constexpr double kFreeTextZ = 30;
using TemplateValueRanges::kFreePictureWidth;
using TemplateValueRanges::kFreeTextFontSize;

// Font size and picture width of a free text in the scene of that rectangle.
int freeTextPointSize(int fontSize, const QRectF &sceneRect)
{
    return scaledFontSize(fontSize, sceneRect, kFreeTextFontSize.minimum, kFreeTextFontSize.maximum);
}

int freeTextPictureWidth(int imageWidth, const QRectF &sceneRect)
{
    return scaledPenWidth(imageWidth, sceneRect);
}

// "270°": the whole degrees of the rotation, within 0..359.
QString freeTextRotationText(double rotation)
{
    // fmod keeps the sign, so -90 stays -90 and is lifted to 270 below, while 450 becomes 90.
    // Fractions are cut off, and a rotation that is not finite shows as 0.
    int degrees = std::isfinite(rotation) ? int(std::fmod(rotation, 360.0)) : 0;
    if (degrees < 0)
        degrees += 360;
    return QString::number(degrees) + QChar(0x00B0);
}

// Changes only the size; family and style stay as the item has them. The record keeps the unscaled
// size, and the scaled one exists only in the item.
void freeTextSetFont(FreeTextGraphicsItem *item, int fontSize, const QRectF &sceneRect)
{
    QFont font = item->font();
    font.setPointSize(freeTextPointSize(fontSize, sceneRect));
    item->setFont(font);
}

// The height in the view's pixels a new free text's line has at the least, so that it reads at
// the zoom the practitioner sees the picture at.
constexpr double kLegibleNewTextHeight = 12.0;

// The size a new free text starts at: 20, or larger where the view shows the picture so small
// that a line of size 20 would read under the legible height; within the sizes a free text has.
int newFreeTextSize(const QFont &font, const QRectF &sceneRect, const QGraphicsView *view)
{
    constexpr int kStart = 20;
    // The height of a unit square after the view's transform is the zoom: 0.5 when the picture is
    // shown at half size. Without a view, one scene unit counts as one pixel.
    const double zoom = view ? view->transform().mapRect(QRectF(0, 0, 1, 1)).height() : 1.0;
    // Written as a negation so that a zoom that is not a number is caught as well as zero.
    if (!(zoom > 0))
        return kStart;
    QFont probe = font;
    // Tries one size after another and measures the scaled font, since that is what gets drawn,
    // but returns the unscaled size for the record. At a zoom of 0.25 the line has to be 48 scene
    // units high, because 48 * 0.25 = 12. If no size reaches that, the largest one is used.
    for (int size = kStart; size < kFreeTextFontSize.maximum; ++size) {
        probe.setPointSize(freeTextPointSize(size, sceneRect));
        const QFontMetricsF metrics(probe);
        if ((metrics.ascent() + metrics.descent()) * zoom >= kLegibleNewTextHeight)
            return size;
    }
    return kFreeTextFontSize.maximum;
}

} // namespace

// Places a text with a default word and puts it straight into editing. The item is made before its
// record because its font is needed to find the starting size.
void BildanalyseModul::addFreeText(QPointF scenePos)
{
    if (!editorScene)
        return;
    // The count before the append is the index the record will get: with three records present the
    // item gets 3, the same value as index below.
    auto *item = new FreeTextGraphicsItem(int(currentTemplate.freeTexts.size()), QStringLiteral("Text"));
    FreeTextData record;
    record.text = QStringLiteral("Text");
    record.scenePos = scenePos;
    record.fontSize = newFreeTextSize(item->font(), editorScene->sceneRect(), ui ? ui->graphicsView_editor : nullptr);
    currentTemplate.freeTexts.append(record);
    const int index = int(currentTemplate.freeTexts.size()) - 1;

    freeTextSetFont(item, record.fontSize, editorScene->sceneRect());
    item->setDefaultTextColor(Qt::black);
    item->setPos(scenePos);
    item->setZValue(kFreeTextZ);
    item->setData(kFreeTextIndexKey, index);
    // Set only after setPos, so the initial placing is not reported as a move by the user.
    item->positionChanged = [this](int i, QPointF position) { onFreeTextMoved(i, position); };
    item->textEdited = [this](int i, const QString &text) { onFreeTextEdited(i, text); };
    editorScene->addItem(item);
    editorFreeTextItems.append(item);

    // The pane is filled from the record, which therefore has to be in the list by now. Focus
    // comes last, since the item can take it only inside a scene and once its text is editable.
    showInspectorForFreeText(index);
    item->setTextInteractionFlags(Qt::TextEditorInteraction);
    item->setFocus(Qt::OtherFocusReason);
    markProjectModified();
}

// Asks for a file first and creates record and item only when a picture was loaded, so a cancelled
// or failed choice leaves the template unchanged.
void BildanalyseModul::addFreeImage(QPointF scenePos)
{
    if (!editorScene)
        return;
    const QString path = Prompt::openFileName(this, tr("Bild auswählen"), QString(),
                                              PictureKind::fileDialogFilter());
    if (path.isEmpty())
        return;
    bool refused = false;
    const QPixmap picture = ChosenPicture::loadPixmap(this, path, PictureIntake::kFreePictureSide, &refused);
    if (picture.isNull()) {
        // If the loader reports the file as refused, no further message is shown here.
        if (!refused)
            Prompt::warning(this, tr("Fehler"), tr("Bilddatei konnte nicht geladen werden:\n%1").arg(path));
        return;
    }
    FreeTextData record;
    record.scenePos = scenePos;
    record.fontSize = 20;
    // The record holds the encoded picture as base64 text. The new item is drawn from the pixmap
    // just loaded, while later rebuilds decode this stored form.
    record.imageData = PictureIntake::encode(picture.toImage(), PictureIntake::kFreePictureSide, PictureIntake::Format::Photo).toBase64();
    // A width in the record's own measure; it is converted for the size of the scene before
    // drawing.
    record.imageWidth = 200;
    record.imageBeforeText = true;
    record.imageOnly = true;
    record.opacity = 1.0;
    currentTemplate.freeTexts.append(record);
    const int index = int(currentTemplate.freeTexts.size()) - 1;

    // A picture entry gets an empty text and no textEdited callback, so its item cannot write a
    // text into the record.
    auto *item = new FreeTextGraphicsItem(index, QString());
    item->imageOnly = true;
    item->setDefaultTextColor(Qt::transparent);
    item->setPos(scenePos);
    item->setZValue(kFreeTextZ);
    item->setData(kFreeTextIndexKey, index);
    item->positionChanged = [this](int i, QPointF position) { onFreeTextMoved(i, position); };
    setFreeTextItemPicture(item, picture, freeTextPictureWidth(record.imageWidth, editorScene->sceneRect()), true);
    editorScene->addItem(item);
    editorFreeTextItems.append(item);
    showInspectorForFreeText(index);
    markProjectModified();
}

// Throws all items away and builds them anew from the records, which makes index and list position
// agree again after a deletion. Pointers to old items are invalid afterwards.
void BildanalyseModul::refreshEditorFreeTexts()
{
    if (!editorScene)
        return;
    // The old items may no longer match the records: taking them out of the scene must not
    // report an edited text into another record.
    detachEditorFreeTextItems();
    // The member list is emptied before the first deletion, so code that runs while items are
    // removed finds no half-deleted entries in it.
    const QList<QGraphicsItem *> old = std::exchange(editorFreeTextItems, {});
    for (QGraphicsItem *item : old) {
        // removeItem hands ownership back to the caller, which is why the item is deleted here by
        // hand.
        if (item->scene())
            item->scene()->removeItem(item);
        delete item;
    }
    const QRectF sceneRect = editorScene->sceneRect();
    for (int i = 0; i < currentTemplate.freeTexts.size(); ++i) {
        const FreeTextData &record = currentTemplate.freeTexts.at(i);
        auto *item = new FreeTextGraphicsItem(i, record.imageOnly ? QString() : record.text);
        item->imageOnly = record.imageOnly;
        freeTextSetFont(item, record.fontSize, sceneRect);
        if (record.imageOnly)
            item->setDefaultTextColor(Qt::transparent);
        else
            item->setDefaultTextColor(record.labelColor.isValid() ? record.labelColor : QColor(Qt::black));
        // The data entry exists only for a valid colour; its absence means no background.
        if (record.backgroundColor.isValid())
            item->setData(kFreeTextBackgroundKey, record.backgroundColor);
        // As when adding, the position is set before the callback exists, so a rebuild does not
        // report moves.
        item->setPos(record.scenePos);
        item->setRotation(record.rotation);
        item->setZValue(kFreeTextZ);
        item->setData(kFreeTextIndexKey, i);
        item->positionChanged = [this](int index, QPointF position) { onFreeTextMoved(index, position); };
        if (!record.imageOnly)
            item->textEdited = [this](int index, const QString &text) { onFreeTextEdited(index, text); };
        // Limits what the record holds: 1.5 is drawn as 1.0, and the record itself is not changed.
        item->setOpacity(std::clamp(record.opacity, 0.0, 1.0));
        if (record.isLogoWatermarkCaption())
            item->setData(kSceneDecorationKey, true);
        editorScene->addItem(item);
        editorFreeTextItems.append(item);
        // Decoded once, at the width it is drawn at.
        const int width = freeTextPictureWidth(record.imageWidth, sceneRect);
        const QPixmap picture = QPixmap::fromImage(templatePictures.picture(record.imageData, width));
        // A record without a usable picture keeps its item as plain text.
        if (!picture.isNull())
            setFreeTextItemPicture(item, picture, width, record.imageBeforeText);
    }
}

// Redraws the picture of one entry from its record without rebuilding the others. The index is
// tested against both lists, since the item list can be shorter than the records.
void BildanalyseModul::updateFreeTextItemPicture(int index)
{
    if (index < 0 || index >= currentTemplate.freeTexts.size() || index >= editorFreeTextItems.size())
        return;
    auto *item = dynamic_cast<FreeTextGraphicsItem *>(editorFreeTextItems.at(index));
    if (!item)
        return;
    const FreeTextData &record = currentTemplate.freeTexts.at(index);
    const QRectF sceneRect = editorScene ? editorScene->sceneRect() : QRectF();
    const int width = freeTextPictureWidth(record.imageWidth, sceneRect);
    const QPixmap picture = QPixmap::fromImage(templatePictures.picture(record.imageData, width));
    if (picture.isNull()) {
        // The picture item is hidden rather than deleted and stays a child of the text item.
        if (item->imageItem)
            item->imageItem->hide();
        return;
    }
    setFreeTextItemPicture(item, picture, width, record.imageBeforeText);
}

// Makes this entry the selected one and turns the side pane over to it. Does nothing when the
// index has no record, so the earlier selection then stays.
void BildanalyseModul::showInspectorForFreeText(int index)
{
    if (!ui || index < 0 || index >= currentTemplate.freeTexts.size())
        return;
    // Must be set before the pane is filled: the colour and picture previews read
    // currentFreeTextIndex, not the index passed in. Clearing the region index keeps a region and
    // a free text from being selected together.
    currentFreeTextIndex = index;
    currentRegionIndex = -1;
    editorInspectorMode = 2;
    for (QWidget *widget : QList<QWidget *>{ui->label_inspectorHint, ui->label_inspectorTitle,
                                            ui->groupBox_inspectorBeschriftung, ui->groupBox_inspectorGeteilte,
                                            ui->groupBox_inspectorGruppe, ui->pushButton_regionDelete})
        widget->hide();
    ui->frame_freeTextInspector->show();
    const bool picture = currentTemplate.freeTexts.at(index).imageOnly;
    ui->label_freeTextInspectorTitle->setText(picture ? tr("Freibild") : tr("Freitext"));
    ui->pushButton_freeTextDelete->setText(picture ? tr("Freibild löschen") : tr("Freitext löschen"));
    // Text rows and picture group exclude each other. Opacity and rotation are in neither set,
    // because they apply to both kinds.
    for (QWidget *row : QList<QWidget *>{ui->label_freeTextText, ui->lineEdit_freeTextContent, ui->label_freeTextFontSize,
                                         ui->spinBox_freeTextFontSize, ui->label_freeTextLabelColor,
                                         ui->widget_freeTextLabelColor})
        row->setVisible(!picture);
    ui->groupBox_freeTextImage->setVisible(picture);
    fillFreeTextInspector(index);
    updateInspectorEnabledState();
    applyBerechnungSectionVisibility();
}

// Copies the record into the fields, with values limited to what the fields accept. The record is
// only read here.
void BildanalyseModul::fillFreeTextInspector(int index)
{
    if (!ui || index < 0 || index >= currentTemplate.freeTexts.size())
        return;
    const FreeTextData &record = currentTemplate.freeTexts.at(index);
    {
        // Setting a field could otherwise start its change slot, which reads several fields at
        // once: after the new text was set, the font size still shown for the previous entry would
        // be written into this record.
        const QSignalBlocker text(ui->lineEdit_freeTextContent);
        const QSignalBlocker font(ui->spinBox_freeTextFontSize);
        const QSignalBlocker opacity(ui->spinBox_freeTextOpacity);
        const QSignalBlocker position(ui->comboBox_freeTextImagePosition);
        const QSignalBlocker width(ui->spinBox_freeTextImageWidth);
        ui->lineEdit_freeTextContent->setText(record.text);
        ui->spinBox_freeTextFontSize->setValue(kFreeTextFontSize.clamp(record.fontSize));
        // Rounded, not cut: 0.29 * 100 comes out just below 29 in floating point and would
        // otherwise show as 28.
        ui->spinBox_freeTextOpacity->setValue(int(std::lround(std::clamp(record.opacity, 0.0, 1.0) * 100.0)));
        ui->label_freeTextRotationValue->setText(freeTextRotationText(record.rotation));
        // Entry 0 means picture before text, entry 1 after it; onFreeTextImageSettingsChanged
        // reads it back the same way.
        ui->comboBox_freeTextImagePosition->setCurrentIndex(record.imageBeforeText ? 0 : 1);
        ui->spinBox_freeTextImageWidth->setValue(kFreePictureWidth.clamp(record.imageWidth));
    }
    updateFreeTextColorPreviews();
    updateFreeTextImagePreview();
}

// Takes text and font size from the pane into the record and the item.
void BildanalyseModul::onFreeTextInspectorValueChanged()
{
    if (!ui || currentFreeTextIndex < 0 || currentFreeTextIndex >= currentTemplate.freeTexts.size()
        || inspectorUpdating)
        return;
    // While this is set, this slot and those for opacity and picture settings return at once, so
    // changes set off by the update do not come back in. Nothing between here and the reset may
    // return early, or the pane would stay locked.
    inspectorUpdating = true;
    FreeTextData &record = currentTemplate.freeTexts[currentFreeTextIndex];
    // value() gives null for a position outside the list, so a record without an item is still
    // updated and only the drawing is skipped.
    auto *item = dynamic_cast<FreeTextGraphicsItem *>(editorFreeTextItems.value(currentFreeTextIndex));
    if (!record.imageOnly) {
        record.text = ui->lineEdit_freeTextContent->text();
        record.fontSize = kFreeTextFontSize.clamp(ui->spinBox_freeTextFontSize->value());
        if (item) {
            item->setPlainText(record.text);
            freeTextSetFont(item, record.fontSize, editorScene ? editorScene->sceneRect() : QRectF());
        }
    }
    // Comes after the new text and font, because the picture is placed beside the text and its
    // extent may have changed.
    if (item)
        item->updateImagePosition();
    inspectorUpdating = false;
    markProjectModified();
}

void BildanalyseModul::onFreeTextInspectorLabelColorClicked()
{
    if (currentFreeTextIndex < 0 || currentFreeTextIndex >= currentTemplate.freeTexts.size())
        return;
    FreeTextData &record = currentTemplate.freeTexts[currentFreeTextIndex];
    // An unset colour is offered as black but stays unset in the record if the dialog is
    // cancelled, which shows as an invalid colour.
    const QColor chosen = Prompt::getColour(record.labelColor.isValid() ? record.labelColor : QColor(Qt::black), this,
                                            tr("Schriftfarbe"), QColorDialog::ShowAlphaChannel);
    if (!chosen.isValid())
        return;
    record.labelColor = chosen;
    updateFreeTextColorPreviews();
    if (auto *item = dynamic_cast<FreeTextGraphicsItem *>(editorFreeTextItems.value(currentFreeTextIndex))) {
        item->setDefaultTextColor(chosen);
        item->update();
    }
    markProjectModified();
}

void BildanalyseModul::onFreeTextInspectorBackgroundColorClicked()
{
    if (currentFreeTextIndex < 0 || currentFreeTextIndex >= currentTemplate.freeTexts.size())
        return;
    FreeTextData &record = currentTemplate.freeTexts[currentFreeTextIndex];
    // Without a background the dialog starts at white with alpha 200 of 255, about 78 percent
    // opaque. This is only a suggestion and is stored on confirmation alone.
    const QColor chosen =
        Prompt::getColour(record.backgroundColor.isValid() ? record.backgroundColor : QColor(255, 255, 255, 200), this,
                          tr("Hintergrundfarbe"), QColorDialog::ShowAlphaChannel);
    if (!chosen.isValid())
        return;
    record.backgroundColor = chosen;
    updateFreeTextColorPreviews();
    if (QGraphicsItem *item = editorFreeTextItems.value(currentFreeTextIndex)) {
        // Changing an item's data does not repaint it, so update() has to follow.
        item->setData(kFreeTextBackgroundKey, chosen);
        item->update();
    }
    markProjectModified();
}

void BildanalyseModul::onFreeTextOpacityChanged(int value)
{
    if (currentFreeTextIndex < 0 || currentFreeTextIndex >= currentTemplate.freeTexts.size() || inspectorUpdating)
        return;
    FreeTextData &record = currentTemplate.freeTexts[currentFreeTextIndex];
    // The pane works in percent, the record in 0 to 1: 35 becomes 0.35.
    record.opacity = std::clamp(value / 100.0, 0.0, 1.0);
    if (QGraphicsItem *item = editorFreeTextItems.value(currentFreeTextIndex))
        item->setOpacity(record.opacity);
    markProjectModified();
}

void BildanalyseModul::onFreeTextRotateLeft()
{
    if (currentFreeTextIndex < 0 || currentFreeTextIndex >= currentTemplate.freeTexts.size())
        return;
    FreeTextData &record = currentTemplate.freeTexts[currentFreeTextIndex];
    // Adding 360 keeps the sum from going negative for rotations from -270 upwards: 0 turns to
    // 270, and 90 turns to 0.
    record.rotation = std::fmod(record.rotation - 90.0 + 360.0, 360.0);
    if (QGraphicsItem *item = editorFreeTextItems.value(currentFreeTextIndex))
        item->setRotation(record.rotation);
    if (ui)
        ui->label_freeTextRotationValue->setText(freeTextRotationText(record.rotation));
    markProjectModified();
}

void BildanalyseModul::onFreeTextRotateRight()
{
    if (currentFreeTextIndex < 0 || currentFreeTextIndex >= currentTemplate.freeTexts.size())
        return;
    FreeTextData &record = currentTemplate.freeTexts[currentFreeTextIndex];
    // Wraps at the full turn: 270 + 90 gives 0, not 360.
    record.rotation = std::fmod(record.rotation + 90.0, 360.0);
    if (QGraphicsItem *item = editorFreeTextItems.value(currentFreeTextIndex))
        item->setRotation(record.rotation);
    if (ui)
        ui->label_freeTextRotationValue->setText(freeTextRotationText(record.rotation));
    markProjectModified();
}

// Puts a new picture into the selected entry; position, rotation and opacity stay. A cancelled or
// failed choice keeps the old picture.
void BildanalyseModul::onFreeTextImageLoad()
{
    if (currentFreeTextIndex < 0 || currentFreeTextIndex >= currentTemplate.freeTexts.size())
        return;
    const QString path =
        Prompt::openFileName(this, tr("Bilddatei laden"), QString(),
                             PictureKind::fileDialogFilter());
    if (path.isEmpty())
        return;
    bool refused = false;
    const QPixmap picture = ChosenPicture::loadPixmap(this, path, PictureIntake::kFreePictureSide, &refused);
    if (picture.isNull()) {
        if (!refused)
            Prompt::warning(this, tr("Fehler"), tr("Bilddatei konnte nicht geladen werden:\n%1").arg(path));
        return;
    }
    FreeTextData &record = currentTemplate.freeTexts[currentFreeTextIndex];
    record.imageData = PictureIntake::encode(picture.toImage(), PictureIntake::kFreePictureSide, PictureIntake::Format::Photo).toBase64();
    // Brought into the allowed range before the redraw below, which takes its width from the
    // record.
    record.imageWidth = kFreePictureWidth.clamp(record.imageWidth);
    // Decodes the data just stored, so the editor shows the picture as the template keeps it.
    updateFreeTextItemPicture(currentFreeTextIndex);
    updateFreeTextImagePreview();
    markProjectModified();
}

// Removes only the picture data. The entry stays in the list, and its width and placement remain
// for the next picture loaded.
void BildanalyseModul::onFreeTextImageRemove()
{
    if (currentFreeTextIndex < 0 || currentFreeTextIndex >= currentTemplate.freeTexts.size())
        return;
    currentTemplate.freeTexts[currentFreeTextIndex].imageData.clear();
    if (auto *item = dynamic_cast<FreeTextGraphicsItem *>(editorFreeTextItems.value(currentFreeTextIndex));
        item && item->imageItem)
        item->imageItem->hide();
    updateFreeTextImagePreview();
    markProjectModified();
}

void BildanalyseModul::onFreeTextImageSettingsChanged()
{
    if (!ui || currentFreeTextIndex < 0 || currentFreeTextIndex >= currentTemplate.freeTexts.size()
        || inspectorUpdating)
        return;
    FreeTextData &record = currentTemplate.freeTexts[currentFreeTextIndex];
    record.imageBeforeText = ui->comboBox_freeTextImagePosition->currentIndex() == 0;
    record.imageWidth = kFreePictureWidth.clamp(ui->spinBox_freeTextImageWidth->value());
    // Without a picture the settings are only stored; they take effect once one is loaded.
    if (!record.imageData.isEmpty())
        updateFreeTextItemPicture(currentFreeTextIndex);
    markProjectModified();
}

// An unset text colour is shown as black, the colour it is drawn in; an unset background gets a
// dashed frame to set it apart from a chosen colour.
void BildanalyseModul::updateFreeTextColorPreviews()
{
    if (!ui || currentFreeTextIndex < 0 || currentFreeTextIndex >= currentTemplate.freeTexts.size())
        return;
    const FreeTextData &record = currentTemplate.freeTexts.at(currentFreeTextIndex);
    ui->label_freeTextLabelColorPreview->setStyleSheet(
        QStringLiteral("background-color: %1;")
            .arg(colorToRgbaCss(record.labelColor.isValid() ? record.labelColor : QColor(Qt::black))));
    ui->label_freeTextBackgroundColorPreview->setStyleSheet(
        record.backgroundColor.isValid()
            ? QStringLiteral("background-color: %1;").arg(colorToRgbaCss(record.backgroundColor))
            : QStringLiteral("background-color: transparent; border: 1px dashed #aaa;"));
}

// Tells three states apart: no data, data that gives no picture, and a picture. Removal stays
// possible in the second state, since it depends on the data alone.
void BildanalyseModul::updateFreeTextImagePreview()
{
    if (!ui || currentFreeTextIndex < 0 || currentFreeTextIndex >= currentTemplate.freeTexts.size())
        return;
    const FreeTextData &record = currentTemplate.freeTexts.at(currentFreeTextIndex);
    QLabel *preview = ui->label_freeTextImagePreview;
    ui->pushButton_freeTextImageRemove->setEnabled(!record.imageData.isEmpty());
    if (record.imageData.isEmpty()) {
        preview->setPixmap(QPixmap());
        preview->setText(tr("Kein Bild"));
        return;
    }
    const QPixmap picture = QPixmap::fromImage(templatePictures.picture(record.imageData, 64));
    if (picture.isNull()) {
        preview->setPixmap(QPixmap());
        preview->setText(tr("Fehler"));
        return;
    }
    // A label holds either text or a pixmap, and setting one clears the other. The text is
    // therefore emptied first; in the reverse order the picture would vanish again.
    preview->setText(QString());
    // Fitted into the square with its proportions kept: 64 x 128 becomes 32 x 64.
    preview->setPixmap(picture.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void BildanalyseModul::deleteSelectedFreeText()
{
    if (!ui || currentFreeTextIndex < 0 || currentFreeTextIndex >= currentTemplate.freeTexts.size())
        return;
    // An in-place edit ends while the indices still name their records.
    if (auto *edited = dynamic_cast<FreeTextGraphicsItem *>(editorScene ? editorScene->focusItem() : nullptr))
        edited->clearFocus();
    // Later records move down by one: after removing 1, the former 2 is 1. Until
    // refreshEditorFreeTexts runs below, the item list is one longer and its indices are out of
    // step.
    currentTemplate.freeTexts.removeAt(currentFreeTextIndex);
    // With -1 the slots of the pane return at once until another entry is selected.
    currentFreeTextIndex = -1;
    editorInspectorMode = 0;
    resetFreeTextPanelToText();
    // Brings back what showInspectorForFreeText had hidden; the shared and group boxes stay
    // closed, as no region is selected now.
    ui->label_inspectorHint->show();
    ui->label_inspectorTitle->show();
    ui->groupBox_inspectorBeschriftung->show();
    ui->groupBox_inspectorGeteilte->hide();
    ui->groupBox_inspectorGruppe->hide();
    updateInspectorEnabledState();
    applyBerechnungSectionVisibility();
    refreshEditorFreeTexts();
    markProjectModified();
}

// Returns the index of the entry under a scene point, or -1. The list is searched from the front,
// so where entries overlap the one with the lower position is found.
int BildanalyseModul::editorFreeTextAt(QPointF scenePos) const
{
    for (QGraphicsItem *candidate : editorFreeTextItems) {
        auto *item = dynamic_cast<FreeTextGraphicsItem *>(candidate);
        if (!item)
            continue;
        // The point is mapped into the item's own coordinates, so rotated entries are hit where
        // they are drawn.
        bool hit = item->contains(item->mapFromScene(scenePos));
        for (QGraphicsItem *child : item->childItems()) {
            // contains() covers only the item's own shape, so the picture, being a child, is
            // tested separately. Hidden children do not count, so a removed picture can no longer
            // be hit.
            if (!hit && child->isVisible())
                hit = child->contains(child->mapFromScene(scenePos));
        }
        if (hit)
            return item->index;
    }
    return -1;
}

// Cuts the callbacks but leaves the items in the scene and in the list, so calling it twice does
// no harm. Afterwards moves and edits no longer reach the records until refreshEditorFreeTexts
// builds new items.
void BildanalyseModul::detachEditorFreeTextItems()
{
    // An item being edited reports its text when it loses the focus, which also happens while
    // it is taken out of the scene or the module's widgets are taken down.
    for (QGraphicsItem *candidate : std::as_const(editorFreeTextItems)) {
        if (auto *item = dynamic_cast<FreeTextGraphicsItem *>(candidate)) {
            item->positionChanged = {};
            item->textEdited = {};
        }
    }
}
