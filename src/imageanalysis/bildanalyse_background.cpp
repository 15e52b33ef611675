// The template's background picture: importing it from a file, the camera or the current
// client's profile picture, replacing it with the layout scaled to the new size, the logo mark of
// a first picture; and the editor view's state: zoom, fit, the calculation section of the
// side pane, the label background mode of the analysis view.
#include "imageanalysis/BildanalyseModul.h"

#include "app/ChosenPicture.h"
#include "app/core/PictureKind.h"
#include "app/Prompt.h"
#include "app/core/DataFilePath.h"
#include "app/core/PictureIntake.h"
#include "app/core/SettingsFile.h"
#include "imageanalysis/GlimoraSettingsDialog.h"
#include "imageanalysis/ModuleWidgetHelpers.h"
#include "imageanalysis/core/DbLayerOverlayGeometry.h"
#include "imageanalysis/core/PicturePng.h"
#include "imageanalysis/core/TemplatePictureStats.h"
#include "imageanalysis/core/TemplateValueRanges.h"
#include "mainwindow/Camera.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QAbstractButton>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The logo of the mark that a first picture brings, a round icon of 1024 × 1024 pixels.
const char *const kBackgroundLogoResource = ":/resources/images/qivo_logo_rund_1024.png";

// The main window the module lives in, null outside it.
Camera *backgroundMainWindow(QWidget *module)
{
    for (QWidget *ancestor = module->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *camera = qobject_cast<Camera *>(ancestor))
            return camera;
    }
    return nullptr;
}

QPointF backgroundScaled(QPointF point, double sx, double sy)
{
    return QPointF(point.x() * sx, point.y() * sy);
}

} // namespace

QImage BildanalyseModul::backgroundImage() const
{
    return templatePictures.picture(currentTemplate.imageData);
}

void BildanalyseModul::onImportFromFile()
{
    // Whatever comes of it, the keys go back to the button the file was asked from, in the
    // window made active again: a file dialog closed by Return in its name field left the
    // window without an active control.
    const auto keysBack = qScopeGuard([this] { giveKeysBack(ui ? ui->toolButton_projectImport : nullptr); });
    if (!confirmReplaceBackground())
        return;
    setActiveView(0);
    if (viewMode != 0)
        return;
    const QString path =
        Prompt::openFileName(this, tr("Hintergrundbild auswählen"),
                             QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                             PictureKind::fileDialogFilter());
    if (path.isEmpty())
        return;
    // Read bounded and scaled to the size backgrounds are kept at, off the window's thread.
    const PictureIntake::Picture picture = ChosenPicture::read(this, path, PictureIntake::kPhotoSide);
    if (picture.refusal == PictureIntake::Refusal::Cancelled)
        return;
    if (picture.image.isNull()) {
        Prompt::warning(this, tr("Fehler"), tr("Bild konnte nicht geladen werden.") + QStringLiteral("\n\n") + picture.reason);
        return;
    }
    applyImportedBackground(QPixmap::fromImage(picture.image), path);
}

void BildanalyseModul::onImportFromCamera()
{
    if (!confirmReplaceBackground())
        return;
    setActiveView(0);
    if (viewMode != 0)
        return;
    emit requestOpenCameraPickerDialog();
}

void BildanalyseModul::onImportFromClientPicture()
{
    if (!ui)
        return;
    Camera *camera = backgroundMainWindow(this);
    if (!camera || !camera->hasActiveClient()) {
        showHintWithActionButton(tr("Bitte zuerst in QiVO einen Klienten auswählen."), tr("Zur Auswahl..."));
        return;
    }
    const QPixmap picture = camera->loadCurrentClientPixmap();
    if (picture.isNull()) {
        showHintWithActionButton(tr("Für den ausgewählten Klienten ist kein Bild hinterlegt."), tr("Zum Klienten..."));
        return;
    }
    if (!confirmReplaceBackground())
        return;
    setActiveView(0);
    if (viewMode != 0)
        return;
    applyImportedBackground(picture, camera->currentClientPicturePath());
}

void BildanalyseModul::showHintWithActionButton(const QString &text, const QString &actionText)
{
    PromptMessage request;
    request.parent = this;
    request.icon = QMessageBox::Information;
    request.title = tr("Hinweis");
    request.text = text;
    request.customButtons = {{actionText, QMessageBox::AcceptRole}, {tr("Abbruch"), QMessageBox::RejectRole}};
    request.defaultCustomButton = 1;
    request.escapeCustomButton = 1;
    if (Prompt::message(request).customButton != 0)
        return;
    // The clients page of the main window comes to the front.
    Camera *camera = backgroundMainWindow(this);
    QAbstractButton *clients =
        camera ? camera->findChild<QAbstractButton *>(QStringLiteral("toolButton_Klient_Mainmenu")) : nullptr;
    if (!clients)
        return;
    clients->click();
    camera->on_menuButtonClicked(clients);
}

bool BildanalyseModul::confirmReplaceBackground()
{
    if (rawValues.isEmpty() && mappedValues.isEmpty())
        return true;
    PromptMessage request;
    request.parent = this;
    request.icon = QMessageBox::Warning;
    request.title = tr("Hintergrundbild ersetzen");
    request.text = tr("Laufende Auswertungs-Messwerte passen nach dem Ersetzen des Hintergrundbilds nicht mehr zum "
                      "Bild und werden verworfen.\n\nRegionen, Beschriftungen und Freitext bleiben erhalten.\n\n"
                      "Möchten Sie fortfahren?");
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    request.defaultButton = QMessageBox::No;
    return Prompt::message(request).standardButton == QMessageBox::Yes;
}

void BildanalyseModul::applyImportedBackground(const QPixmap &source, const QString &sourcePath)
{
    if (source.isNull())
        return;
    finishHarmonizeVideo();
    // Kept at the size it is shown and printed at, as JPEG (PNG when it has transparency): a
    // camera photo or a client's picture alike.
    const QImage fittedPicture = PictureIntake::fitted(source.toImage(), PictureIntake::kPhotoSide);
    const QPixmap picture = QPixmap::fromImage(fittedPicture);

    const bool hadPicture = !currentTemplate.imageData.isEmpty();
    const QImage oldPicture = decodeTemplatePicture(currentTemplate.imageData, QString());
    const QSizeF oldSize = oldPicture.isNull() ? QSizeF() : QSizeF(oldPicture.size());
    const QSizeF newSize(picture.size());
    scaleTemplateGeometry(oldSize, newSize);

    currentTemplate.imagePath = sourcePath;
    currentTemplate.imageData = PictureIntake::encode(fittedPicture, 0, PictureIntake::Format::Photo).toBase64();
    updateImportButton();
    // The analysis view places the legend afresh on the new picture.
    currentTemplate.legendScenePos = QPointF(0, 0);

    clearAnalysisState();
    currentRegionIndex = -1;
    if (ui && ui->tableWidget_analyseResults)
        ui->tableWidget_analyseResults->setRowCount(0);
    updateActionAvailability();

    if (!hadPicture && currentTemplate.regions.isEmpty() && currentTemplate.freeTexts.isEmpty())
        addLogoWatermark(newSize);

    // The editor rebuild also draws the free texts, the logo mark among them.
    rebuildEditorScene();
    rebuildAnalyseScene();
    if (viewMode == 0)
        onEditorFitInView();
    else
        onAnalyseFitInView();
    markProjectModified();
}

void BildanalyseModul::loadBackgroundFromCameraImage(const QImage &image)
{
    if (image.isNull())
        return;
    // A camera picture has no source file.
    applyImportedBackground(QPixmap::fromImage(image), QString());
}

void BildanalyseModul::scaleTemplateGeometry(const QSizeF &oldSize, const QSizeF &newSize)
{
    if (oldSize.width() <= 0 || oldSize.height() <= 0 || newSize.width() <= 0 || newSize.height() <= 0)
        return;
    const double sx = newSize.width() / oldSize.width();
    const double sy = newSize.height() / oldSize.height();
    if (qFuzzyCompare(sx, 1.0) && qFuzzyCompare(sy, 1.0))
        return;
    const QPointF unset(0, 0);
    for (RegionData &region : currentTemplate.regions) {
        for (QPointF &point : region.geometry)
            point = backgroundScaled(point, sx, sy);
        // An exact (0, 0) stands for "no stored position" and stays so.
        if (region.labelPos != unset)
            region.labelPos = backgroundScaled(region.labelPos, sx, sy);
    }
    for (SharedAnnotation &annotation : currentTemplate.sharedAnnotations) {
        if (annotation.labelPos != unset)
            annotation.labelPos = backgroundScaled(annotation.labelPos, sx, sy);
    }
    for (FreeTextData &freeText : currentTemplate.freeTexts)
        freeText.scenePos = backgroundScaled(freeText.scenePos, sx, sy);
}

void BildanalyseModul::addLogoWatermark(const QSizeF &pictureSize)
{
    if (!editorScene)
        return;
    const double w = pictureSize.width();
    const double h = pictureSize.height();
    if (w < 1 || h < 1)
        return;
    const double m = std::min(w, h);
    const double a = std::max(30.0, std::min(0.05 * m, 150.0));
    const int f = std::clamp(int(0.015 * m), 8, 40);
    const double b = std::max(16.0, std::min(0.025 * m, 80.0));
    const double g = 0.3 * a;
    const double t = std::max(60.0, std::min(14.0 * f, 500.0));
    const double s = overlayScaleForRect(QRectF(0, 0, w, h));

    const QImage logo(QString::fromLatin1(kBackgroundLogoResource));
    if (logo.isNull())
        return;
    const double x1 = w - b - a - g - t;

    FreeTextData icon;
    icon.imageData = picturePngBytes(logo).toBase64();
    // Within the editor's range, so the icon keeps its size when the template is read again.
    icon.imageWidth = TemplateValueRanges::kFreePictureWidth.clamp(int(std::lround(a / s)));
    icon.imageBeforeText = true;
    icon.imageOnly = true;
    icon.opacity = 0.6;
    icon.scenePos = QPointF(x1, h - b);

    FreeTextData brand;
    brand.text = QString::fromLatin1(kLogoWatermarkCaption);
    brand.fontSize = TemplateValueRanges::kFreeTextFontSize.clamp(int(std::lround(f / s)));
    brand.opacity = 0.6;
    brand.labelColor = Qt::white;
    brand.backgroundColor = QColor(55, 55, 55, 255);
    brand.scenePos = QPointF(x1 + a + g, h - b - a / 2 - 1.35 * f / 2);

    currentTemplate.freeTexts.append(icon);
    currentTemplate.freeTexts.append(brand);
}

void BildanalyseModul::onEditorZoomChanged(int percent)
{
    if (!ui || viewMode != 0 || percent <= 0)
        return;
    editorZoomFitted = false;
    ui->graphicsView_editor->resetTransform();
    ui->graphicsView_editor->scale(percent / 100.0, percent / 100.0);
    if (ui->label_editorZoomPercent)
        ui->label_editorZoomPercent->setText(QStringLiteral("%1 %").arg(percent));
}

void BildanalyseModul::onEditorFitInView()
{
    if (!ui || viewMode != 0 || !editorScene || editorScene->sceneRect().isEmpty())
        return;
    ui->graphicsView_editor->fitInView(editorScene->sceneRect(), Qt::KeepAspectRatio);
    editorZoomFitted = true;
    // The slider stops at its range; the view keeps the fitted scale.
    const int percent = std::clamp(int(std::lround(ui->graphicsView_editor->transform().m11() * 100.0)), 10, 400);
    if (QSlider *slider = ui->slider_editorZoom) {
        const bool wasBlocked = slider->blockSignals(true);
        slider->setValue(percent);
        slider->blockSignals(wasBlocked);
    }
    if (ui->label_editorZoomPercent)
        ui->label_editorZoomPercent->setText(QStringLiteral("%1 %").arg(percent));
}

void BildanalyseModul::onBackgroundModeChanged()
{
    if (!ui || viewMode != 1)
        return;
    resetPresetSelection();
    if (ui->radioButton_backgroundOriginal && ui->radioButton_backgroundOriginal->isChecked()) {
        colorizeBackground = false;
        transparentBackground = false;
    } else if (ui->radioButton_backgroundColorize && ui->radioButton_backgroundColorize->isChecked()) {
        colorizeBackground = true;
        transparentBackground = false;
    } else if (ui->radioButton_backgroundTransparent && ui->radioButton_backgroundTransparent->isChecked()) {
        colorizeBackground = false;
        transparentBackground = true;
    }
    refreshAnalyseScene();
}

void BildanalyseModul::onEditorInspectorBerechnungToggled(bool checked)
{
    editorInspectorBerechnungEnabled = checked;
    SettingsFile settings(GlimoraSettingsDialog::settingsPath());
    settings.setValue(QStringLiteral("Bildanalyse/EditorInspectorBerechnung"), checked);
    applyBerechnungSectionVisibility();
}

void BildanalyseModul::applyBerechnungSectionVisibility()
{
    if (!ui || !ui->groupBox_inspectorBerechnung)
        return;
    // Hidden-ness rather than visibility on screen, so the state is right while the module
    // itself is not shown.
    if (ui->groupBox_inspectorRegionen)
        ui->groupBox_inspectorRegionen->setVisible(viewMode == 0 && editorInspectorMode != 2);
    const bool shown = editorInspectorBerechnungEnabled && editorInspectorMode != 2
        && ui->groupBox_inspectorBeschriftung && !ui->groupBox_inspectorBeschriftung->isHidden();
    QGroupBox *section = ui->groupBox_inspectorBerechnung;
    section->setVisible(shown);
    const bool sectionBlocked = section->blockSignals(true);
    section->setChecked(shown);
    section->blockSignals(sectionBlocked);
    if (QToolButton *toggle = ui->toolButton_editorInspectorBerechnung) {
        const bool wasBlocked = toggle->blockSignals(true);
        toggle->setChecked(editorInspectorBerechnungEnabled);
        toggle->blockSignals(wasBlocked);
    }
    updateInspectorEnabledState();
}
