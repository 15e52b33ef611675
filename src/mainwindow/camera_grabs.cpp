// Single camera pictures for the image analysis (the picker dialog, grabs of what the camera
// shows now) and the extra camera window through which other windows get their photos.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "app/core/GlobalValues.h"
#include "capture/CameraPickerDialog.h"
#include "capture/CameraSession.h"
#include "capture/ExtraKamera.h"
#include "imageanalysis/BildanalyseModul.h"

#include <QDebug>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

// Sets the upper limits, in milliseconds, of the three nested event loops in this code. The frame
// limit applies per widget: with 200, getActualCameraPixmap() can spend 600 on its three widgets
// before it tries the next source.
void Camera::setGrabWaits(int returnPixmapMs, int frameMs, int stillMs)
{
    returnPixmapWaitMs = returnPixmapMs;
    frameWaitMs = frameMs;
    stillWaitMs = stillMs;
}

// Lends the video output to the dialog and blocks until it closes. onCapture runs while the dialog
// is still open and has to close it itself, as both callers do with accept().
int Camera::openCameraPicker(QWidget *parent, const std::function<void(CameraPickerDialog *)> &onCapture)
{
    auto *dialog = new CameraPickerDialog(parent ? parent : this);
    connect(dialog, &CameraPickerDialog::captureRequested, this, [dialog, onCapture] { onCapture(dialog); });
    // This also fires after a capture, when the callback has already restored the output, so the
    // restoring method must bear being called twice.
    connect(dialog, &QDialog::finished, this, &Camera::restoreVideoOutputFromBildanalyseDialog);
    setVideoOutputToBildanalyseDialog(dialog->videoWidget);
    const int result = dialog->exec();
    dialog->deleteLater();
    return result;
}

void Camera::onRequestOpenCameraPickerDialog()
{
    if (!m_bildanalyseModul)
        return;
    openCameraPicker(this, [this](CameraPickerDialog *dialog) {
        // The output leaves the dialog before the still starts and before accept() closes the
        // dialog.
        restoreVideoOutputFromBildanalyseDialog();
        GlobalValues::captureMode() = QStringLiteral("bildanalyse_editor");
        // The capture mode was set for this still alone. If none starts, it must not remain for
        // the next one.
        if (!startStill())
            resetCaptureModeForActiveForm();
        dialog->accept();
    });
}

// Turns the asynchronous still into a return value. The result is null when the camera is not
// ready, the dialog is cancelled, no still starts or the wait runs out.
QPixmap Camera::capturePixmapWithCameraPicker(QWidget *parent)
{
    if (!isCameraReadyForCapture()) {
        showCameraInactiveHint(CameraHint::Still);
        return {};
    }
    // An earlier picture is cleared so that a timeout cannot return it. The flag is set before the
    // dialog opens because the still may arrive before exec() returns.
    capturedReturnPixmap = QPixmap();
    waitingForReturnPixmap = true;
    const int result = openCameraPicker(parent, [this](CameraPickerDialog *dialog) {
        restoreVideoOutputFromBildanalyseDialog();
        GlobalValues::captureMode() = QStringLiteral("capture_pixmap_return");
        if (!startStill()) {
            // No still is coming: nothing to wait for.
            waitingForReturnPixmap = false;
            resetCaptureModeForActiveForm();
        }
        dialog->accept();
    });
    if (result != QDialog::Accepted) {
        waitingForReturnPixmap = false;
        capturedReturnPixmap = QPixmap();
        return {};
    }
    // A picture that came while the dialog was closing skips the loop, which would otherwise wait
    // for an event already past.
    if (waitingForReturnPixmap && capturedReturnPixmap.isNull()) {
        QEventLoop loop;
        // The member points to a loop on the stack so that code outside this method can end the
        // wait. It must be null again before the loop is destroyed.
        returnPixmapLoop = &loop;
        QTimer::singleShot(returnPixmapWaitMs, &loop, &QEventLoop::quit);
        loop.exec();
        returnPixmapLoop = nullptr;
    }
    waitingForReturnPixmap = false;
    return capturedReturnPixmap;
}

// Takes the sink's current frame if it converts to an image, and otherwise waits up to frameWaitMs
// for one that does.
QPixmap Camera::grabVideoSinkFrame(QVideoWidget *widget)
{
    if (!widget || !widget->videoSink())
        return {};
    QVideoSink *sink = widget->videoSink();
    QImage image = videoFrameToImage(sink->videoFrame());
    if (image.isNull()) {
        QEventLoop loop;
        // Frames that give no image are passed over and the wait goes on. The lambda refers to
        // local variables, so the connection is cut before they go.
        const QMetaObject::Connection frames = connect(sink, &QVideoSink::videoFrameChanged, &loop,
                                                       [&image, &loop](const QVideoFrame &frame) {
                                                           image = videoFrameToImage(frame);
                                                           if (!image.isNull())
                                                               loop.quit();
                                                       });
        QTimer::singleShot(frameWaitMs, &loop, &QEventLoop::quit);
        loop.exec();
        disconnect(frames);
    }
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QPixmap Camera::grabWidgetFrame(QWidget *widget)
{
    if (!widget)
        return {};
    const QPixmap grab = widget->grab();
    // A black grab counts as no picture, which lets getActualCameraPixmap() go on to the next
    // widget.
    if (grab.isNull() || isBlackOrEmptyFrame(grab.toImage()))
        return {};
    return grab;
}

// Tries its sources in turn: video frames, the last analysed image, widget grabs, and finally a
// new still. It can run nested event loops, so callers must expect other events to be handled
// before it returns.
QPixmap Camera::getActualCameraPixmap()
{
    // Widgets may be destroyed while grabVideoSinkFrame() runs its loop. A QPointer then yields
    // null, which both grab methods answer with an empty pixmap.
    const QList<QPointer<QWidget>> widgets = {activeVideoOutput, QPointer<QWidget>(sidebarVideoWidget),
                                              QPointer<QWidget>(mainVideoWidget)};
    for (const QPointer<QWidget> &widget : widgets) {
        const QPixmap frame = grabVideoSinkFrame(qobject_cast<QVideoWidget *>(widget.data()));
        if (!frame.isNull())
            return frame;
    }

    const QImage lastAnalysed = GlobalValues::lastAnalysisImage();
    if (!isBlackOrEmptyFrame(lastAnalysed))
        return QPixmap::fromImage(lastAnalysed);

    for (const QPointer<QWidget> &widget : widgets) {
        const QPixmap grab = grabWidgetFrame(widget.data());
        if (!grab.isNull())
            return grab;
    }

    // The handler below accepts whichever still arrives, without comparing its id, so no capture
    // starts while another is running.
    if (isCapturingImage || !captureSession->isActive() || !captureSession->isReadyForCapture())
        return {};
    QImage still;
    QEventLoop loop;
    // Both signals are connected before capture() is called, so an early answer is not missed.
    const QMetaObject::Connection captured =
        connect(captureSession, &CameraSession::imageCaptured, &loop, [&still, &loop](int, const QImage &image) {
            still = image;
            loop.quit();
        });
    const QMetaObject::Connection failed =
        connect(captureSession, &CameraSession::captureErrorOccurred, &loop, [&loop] { loop.quit(); });
    QTimer::singleShot(stillWaitMs, &loop, &QEventLoop::quit);
    // A negative id means no capture began. Entering the loop would only wait out the whole of
    // stillWaitMs.
    if (captureSession->capture() < 0) {
        disconnect(captured);
        disconnect(failed);
        return {};
    }
    loop.exec();
    disconnect(captured);
    disconnect(failed);
    // An error or a timeout leaves the still null, so both end here along with black pictures.
    if (still.isNull() || isBlackOrEmptyFrame(still))
        return {};
    // Stored so that a later call can find it in the second step without a new capture.
    GlobalValues::lastAnalysisImage() = still;
    return QPixmap::fromImage(still);
}

QPixmap Camera::currentClientPixmap() const
{
    return currentClient.profilbild;
}

ExtraKamera *Camera::extraKameraWindow() const
{
    return extraKamera.data();
}

void Camera::oeffneExtraKamera()
{
    if (!captureSession->hasCamera()) {
        Prompt::warning(this, tr("Camera not available"), tr("No camera device is active."));
        return;
    }
    // An open window is brought to the front instead of creating a second one that would take over
    // the video output.
    if (extraKameraOpen && extraKamera) {
        extraKamera->raise();
        extraKamera->activateWindow();
        return;
    }
    extraKameraOpen = true;
    // The window has no parent to delete it; onExtraKameraClosed() does that.
    extraKamera = new ExtraKamera;
    if (extraKamera->videoWidget)
        captureSession->setVideoOutput(extraKamera->videoWidget);
    connect(extraKamera, &ExtraKamera::fotoAnfordern, this, &Camera::fotoAufnehmen);
    connect(extraKamera, &ExtraKamera::extraCameraWirdGeschlossen, this, [this] { onExtraKameraClosed(); });
}

void Camera::onExtraKameraClosed()
{
    qDebug() << "extraCamera CLOSE";
    extraKameraOpen = false;
    // The output moves away before the window that owns the current video widget is deleted.
    // Deletion is deferred because this runs from a signal of that same window.
    if (activeVideoOutput)
        captureSession->setVideoOutput(activeVideoOutput);
    if (extraKamera)
        extraKamera->deleteLater();
    extraKamera = nullptr;
    // Closed without a still on its way: the request is over.
    if (!isCapturingImage) {
        usePhotoClient = false;
        resetCaptureModeForActiveForm();
    }
}
