// The image analysis asks the main window for values and points: the picture-source dialog,
// the step from a picture to one value per template region, and the radionic placement of
// points chosen by a picture of the object.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "app/core/GlobalValues.h"
#include "capture/BildanalyseCaptureDialog.h"
#include "capture/CameraSession.h"
#include "capture/core/RadionicPoints.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/core/ImageSeededValues.h"
#include "mainwindow/CameraForm.h"
#include "widgets/RangeSlider.h"

#include <QDebug>

namespace {

// The spacing of the radionic candidate grid in background-picture pixels.
constexpr int kRadionicGridStep = 6;

// handOverStill() picks its branch by this exact text when the saved still arrives, so the mode
// has to be in place before takeImage() is called.
void setCaptureMode(const char *mode)
{
    GlobalValues::captureMode() = QString::fromLatin1(mode);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Region values

void Camera::onRequestOpenBildanalyseCaptureDialog()
{
    if (!m_bildanalyseModul) {
        Prompt::warning(this, tr("Bildanalyse"), tr("Bildanalyse ist nicht initialisiert."));
        return;
    }
    if (m_bildanalyseModul->regionCount() == 0) {
        Prompt::warning(this, tr("Bildanalyse"), tr("Bitte zuerst eine Glimora-Vorlage (.glimora) mit Regionen laden."));
        return;
    }
    // Readiness is asked once and used twice, so the start page and the video output agree:
    // without a ready camera the dialog opens on page 2, the description, and the running output
    // is left alone.
    const bool ready = isCameraReadyForCapture();
    auto *dialog = new BildanalyseCaptureDialog(this, this, 0);
    if (!ready)
        dialog->setSourcePage(2);
    connect(dialog, &BildanalyseCaptureDialog::analyseWithLiveRequested, this,
            [this, dialog] { onCaptureDialogAnalyseRequested(dialog); });
    // finished comes on accept and on reject. The restore can therefore run a second time after
    // onCaptureDialogAnalyseRequested() has already done it.
    connect(dialog, &QDialog::finished, this, &Camera::restoreVideoOutputFromBildanalyseDialog);
    if (ready)
        setVideoOutputToBildanalyseDialog(dialog->videoWidget);
    // exec() runs its own event loop, so the analysis slots work while the dialog still exists and
    // can read its page, text and pictures. deleteLater() then frees it once control is back in
    // the event loop.
    dialog->exec();
    dialog->deleteLater();
}

// Pages 2 and 1 already hold a picture and are evaluated at once. The live page merely starts a
// still here; its values are worked out in handOverStill() once the file is saved.
void Camera::onCaptureDialogAnalyseRequested(BildanalyseCaptureDialog *dialog)
{
    restoreVideoOutputFromBildanalyseDialog();
    if (m_bildanalyseModul)
        m_bildanalyseModul->setFokusText(dialog->fokusText());
    switch (dialog->sourcePage()) {
    case 2:
        analyseStillForBildanalyse(dialog->descriptionImage());
        return;
    case 1:
        // A chosen picture is evaluated like the description's picture, without a live still.
        analyseStillForBildanalyse(dialog->chosenPicture());
        return;
    default:
        break;
    }
    if (!isCameraReadyForCapture()) {
        showCameraInactiveHint(CameraHint::PictureSource);
        return;
    }
    if (m_bildanalyseModul)
        m_bildanalyseModul->setActiveView(1);
    showBildanalyseProgressOverlay();
    setCaptureMode("bildanalyse");
    changeUserInterfaceToRadionikAnalyse();
    navigateToAnalysis(AnalysisForm::Picture, AnalysisStep::PictureAnalysis);
    takeImage();
}

// Does for a finished picture what the live path does through handOverStill(). A null picture ends
// the call before view, mode or overlay are touched.
void Camera::analyseStillForBildanalyse(QImage image)
{
    if (!m_bildanalyseModul || image.isNull())
        return;
    m_bildanalyseModul->setActiveView(1);
    showBildanalyseProgressOverlay();
    setCaptureMode("bildanalyse");
    changeUserInterfaceToRadionikAnalyse();
    navigateToAnalysis(AnalysisForm::Picture, AnalysisStep::PictureAnalysis);
    if (!m_bildanalyseModul)
        return;
    const int regions = m_bildanalyseModul->regionCount();
    if (regions <= 0)
        return;
    // The module gets one value per region, so a list of another length is not passed on: with 12
    // regions and 11 values the user sees the warning and the regions keep what they had.
    const QList<int> values = generateImageSeededValues(image, regions);
    if (values.size() != regions) {
        Prompt::warning(this, tr("Bildanalyse"),
                        tr("Berechnung lieferte %1 Werte, erwartet %2.").arg(values.size()).arg(regions));
        return;
    }
    // While the overlay is up the values are parked and the flag marks them as waiting. Without an
    // overlay they go to the module directly and the projection tab is opened.
    if (analysisProgressOverlay) {
        pendingBildanalyseValues = values;
        hasPendingBildanalyseValues = true;
    } else {
        m_bildanalyseModul->setAnalysisValuesFromCamera(values);
        ui->tabWidget_analyseBereich->setCurrentWidget(ui->tab_bildanalyseProjektion);
    }
}

// The way without the dialog: there is no page to choose from, so a missing camera gets the hint
// for a still instead of the one that names the other picture sources.
void Camera::onRequestBildanalyseCapture()
{
    if (!m_bildanalyseModul)
        return;
    if (m_bildanalyseModul->regionCount() == 0) {
        Prompt::warning(this, tr("Bildanalyse"), tr("Bitte zuerst eine Glimora-Vorlage (.glimora) mit Regionen laden."));
        return;
    }
    if (!isCameraReadyForCapture()) {
        showCameraInactiveHint(CameraHint::Still);
        return;
    }
    m_bildanalyseModul->setActiveView(1);
    setCaptureMode("bildanalyse");
    changeUserInterfaceToRadionikAnalyse();
    navigateToAnalysis(AnalysisForm::Picture, AnalysisStep::PictureAnalysis);
    takeImage();
}

// ---------------------------------------------------------------------------------------------
// Radionic auto points

QList<QPointF> Camera::pickImageSeededPoints(const QImage &image, const QList<QPointF> &candidates, int wanted) const
{
    // The leading :: reaches the free function; without it the name would resolve to this member.
    // The lambda lends it generateImageSeededValues(), so points and region values draw on the
    // same calculation.
    return ::pickImageSeededPoints(image, candidates, wanted, [](const QImage &picture, int count) {
        return generateImageSeededValues(picture, count);
    });
}

// The request is kept in members because its picture comes later, from a dialog page or from a
// still. finishRadionicAutoPointsCapture() reads them back, and radionicAutoPointsPending tells it
// that a request is open.
void Camera::startRadionicAutoPointsCapture(QPolygonF roi, bool wholeImage, QSize backgroundImageSize,
                                            int requestedPointCount)
{
    const bool ready = isCameraReadyForCapture();
    radionicAutoPointsPending = true;
    radionicRoi = roi;
    radionicWholeImage = wholeImage;
    radionicBackgroundImageSize = backgroundImageSize;
    // At least one point is asked for: 0 or a negative count becomes 1.
    radionicRequestedPointCount = qMax(1, requestedPointCount);
    setCaptureMode("bildanalyse_radionic_auto_points");
    changeUserInterfaceToRadionikAnalyse();
    navigateToAnalysis(AnalysisForm::Picture, AnalysisStep::PictureAnalysis);
    if (ready)
        startCamera();

    auto *dialog = new BildanalyseCaptureDialog(this, this, 1);
    if (!ready)
        dialog->setSourcePage(2);
    connect(dialog, &BildanalyseCaptureDialog::radionicPlacementLiveRequested, this,
            [this, dialog] { onCaptureDialogRadionicPlacementRequested(dialog); });
    connect(dialog, &QDialog::finished, this, &Camera::onRadionicCaptureDialogFinished);
    if (ready)
        setVideoOutputToBildanalyseDialog(dialog->videoWidget);
    dialog->exec();
    dialog->deleteLater();
}

// Pages 1 and 2 deliver their picture here, while page 0 needs a still that reaches the same end
// through handOverStill(). The request members stay filled in both cases until the points are
// placed.
void Camera::onCaptureDialogRadionicPlacementRequested(BildanalyseCaptureDialog *dialog)
{
    restoreVideoOutputFromBildanalyseDialog();
    if (dialog->sourcePage() != 0) {
        // The description's picture, or the chosen one, waits for the overlay like a still.
        const QImage picture = dialog->sourcePage() == 2 ? dialog->descriptionImage() : dialog->chosenPicture();
        showBildanalyseProgressOverlay(QStringLiteral("Analysiere..."));
        if (analysisProgressOverlay) {
            pendingRadionicImage = picture;
            hasPendingRadionicImage = true;
        } else {
            finishRadionicAutoPointsCapture(picture);
        }
        return;
    }
    // The dialog may have been open for a while, so readiness is asked again. If the camera is
    // gone the request is cancelled; otherwise the mode would stay on the radionic points and the
    // next still would be routed there.
    if (isCameraReadyForCapture()) {
        showBildanalyseProgressOverlay(QStringLiteral("Analysiere..."));
        takeImage();
    } else {
        showCameraInactiveHint(CameraHint::PictureSource);
        cancelRadionicAutoPointsCapture();
    }
}

// An accepted dialog leaves the request open, because its still or parked picture may not have
// been evaluated yet. A rejected one has no picture to wait for and is cancelled.
void Camera::onRadionicCaptureDialogFinished(int result)
{
    restoreVideoOutputFromBildanalyseDialog();
    if (result == QDialog::Rejected && radionicAutoPointsPending)
        cancelRadionicAutoPointsCapture();
}

// Clears the request data alone; the capture mode and a parked picture are left to the callers.
// With the pending flag down, a late call of finishRadionicAutoPointsCapture() drops its picture.
void Camera::clearRadionicAutoPointsRequest()
{
    radionicAutoPointsPending = false;
    radionicRoi = QPolygonF();
    radionicWholeImage = false;
    radionicBackgroundImageSize = QSize();
    radionicRequestedPointCount = 0;
}

// Gives up a request before its evaluation: the parked picture goes too, and the mode returns to
// "analyse" so that the next still is an ordinary analysis.
void Camera::cancelRadionicAutoPointsCapture()
{
    clearRadionicAutoPointsRequest();
    hasPendingRadionicImage = false;
    pendingRadionicImage = QImage();
    setCaptureMode("analyse");
}

void Camera::endRadionicAutoPointsRequest()
{
    clearRadionicAutoPointsRequest();
    navigateToAnalysis(AnalysisForm::Picture, AnalysisStep::PictureAnalysis);
    if (m_bildanalyseModul)
        m_bildanalyseModul->setActiveView(0);
    setCaptureMode("analyse");
}

void Camera::finishRadionicAutoPointsCapture(QImage img)
{
    if (!radionicAutoPointsPending || !m_bildanalyseModul) {
        qDebug() << "finishRadionicAutoPointsCapture: no open request, picture dropped";
        clearRadionicAutoPointsRequest();
        return;
    }
    int count = radionicRequestedPointCount;
    if (count < 1)
        count = resultRangeSlider ? qMax(1, resultRangeSlider->GetUpperValue()) : 1;

    // QSize::isValid() accepts a width or height of 0, so both sides are also tested for at least
    // 1 before a grid is laid over them.
    const QSize size = radionicBackgroundImageSize;
    if (!size.isValid() || size.width() < 1 || size.height() < 1) {
        endRadionicAutoPointsRequest();
        return;
    }
    const QList<QPointF> grid = buildRadionicGridPoints(size, radionicRoi, radionicWholeImage, kRadionicGridStep);
    if (grid.isEmpty()) {
        Prompt::warning(this, QStringLiteral("Bildanalyse"),
                        QStringLiteral("Im gewählten Bereich konnten keine Rasterpunkte erzeugt werden."));
        endRadionicAutoPointsRequest();
        return;
    }
    // The goal cannot exceed the number of grid points. With 50 points wanted and 30 in the grid
    // the target is 30: 30 placed points pass without a message, 28 bring up "28 (Ziel war 30)".
    const int target = int(qMin<qsizetype>(count, grid.size()));
    const QList<QPointF> points = pickImageSeededPoints(img, grid, count);
    if (points.isEmpty()) {
        Prompt::warning(this, QStringLiteral("Bildanalyse"),
                        QStringLiteral("Radionik-Auswahl lieferte keine Punkte (Kamerabild zu klein oder keine "
                                       "hinreichende Streuung)."));
    } else {
        if (points.size() < target) {
            Prompt::information(this, QStringLiteral("Bildanalyse"),
                                QStringLiteral("Es konnten nur %1 eindeutige Punkte gesetzt werden (Ziel war %2).")
                                    .arg(points.size())
                                    .arg(target));
        }
        // A short list is still delivered after the message. setupCameraSession() connects this
        // signal to appendPointRegions() of the image analysis.
        emit radionicAutoPointsReady(points);
    }
    endRadionicAutoPointsRequest();
}
