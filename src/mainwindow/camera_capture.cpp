// The camera session (permission, devices, start and stop, the activation check) and the still
// capture with its hand-over by capture mode.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "app/core/Clock.h"
#include "app/core/DataFilePath.h"
#include "app/core/PictureIntake.h"
#include "app/core/GlobalValues.h"
#include "capture/CameraSession.h"
#include "capture/ExternDevices.h"
#include "capture/core/CameraPermission.h"
#include "capture/core/FrameCheck.h"
#include "capture/core/StillFiles.h"
#include "clients/Klient.h"
#include "clients/core/ClientInfoText.h"
#include "editor/Editor.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/core/ImageSeededValues.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"
#include "widgets/ImageSettings_02.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPushButton>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoWidget>

namespace {

// Compares the whole text, case included, and reads the global value anew at each call. A function
// that changes the mode in the middle of handOverStill() therefore changes what the later tests
// there see.
bool modeIs(const char *mode)
{
    return GlobalValues::captureMode() == QLatin1String(mode);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void Camera::setupCameraSession()
{
    qRegisterMetaType<CameraDeviceInfo>();
    connect(captureSession, &CameraSession::activeChanged, this, &Camera::updateCameraActive);
    connect(captureSession, &CameraSession::cameraErrorOccurred, this, &Camera::onCameraErrorOccurred);
    connect(captureSession, &CameraSession::activeChanged, this,
            [](bool active) { qDebug() << "Camera activeChanged:" << active; });
    connect(captureSession, &CameraSession::recorderDurationChanged, this, &Camera::updateRecordTime);
    connect(captureSession, &CameraSession::recorderErrorChanged, this, &Camera::displayRecorderError);
    connect(captureSession, &CameraSession::readyForCaptureChanged, this, &Camera::readyForCapture);
    // startStill() merely starts a capture. Its end is reported by this signal or by
    // captureErrorOccurred, and both ways take isCapturingImage back.
    connect(captureSession, &CameraSession::imageSaved, this, &Camera::imageSaved);
    connect(captureSession, &CameraSession::captureErrorOccurred, this, &Camera::displayCaptureError);

    // Photo requests of the other windows, and their wish to stop or start the camera.
    connect(m_klient, &Klient::klientFordertFotoBeiCameraAn, this, &Camera::on_objektFordertFotoBeiCameraAn);
    connect(m_sendenWidget, &Senden::sendenFordertBildBeiCameraAn, this, &Camera::on_objektFordertFotoBeiCameraAn);
    connect(m_editorWidget, &Editor::editorFordertBildBeiCameraAn, this, &Camera::on_objektFordertFotoBeiCameraAn);
    connect(m_externDevicesWidget, &ExternDevices::externDevicesFordertFotoBeiCameraAn, this,
            &Camera::on_objektFordertFotoBeiCameraAn);
    // Other windows may ask for stop or start more than once; both slots return early when the
    // camera is already in the wanted state.
    connect(m_sendenWidget, &Senden::bitteHauptCameraAusschalten, this, &Camera::stopCamera);
    connect(m_sendenWidget, &Senden::bitteHauptCameraEinschalten, this, &Camera::startCamera);
    connect(m_editorWidget, &Editor::bitteHauptCameraAusschalten, this, &Camera::stopCamera);
    connect(m_editorWidget, &Editor::bitteHauptCameraEinschalten, this, &Camera::startCamera);
    // The image analysis asks for pictures, region values and radionic points.
    if (m_bildanalyseModul) {
        connect(m_bildanalyseModul, &BildanalyseModul::requestOpenCameraPickerDialog, this,
                &Camera::onRequestOpenCameraPickerDialog);
        connect(m_bildanalyseModul, &BildanalyseModul::requestOpenBildanalyseCaptureDialog, this,
                &Camera::onRequestOpenBildanalyseCaptureDialog);
        connect(m_bildanalyseModul, &BildanalyseModul::requestCameraCaptureForBildanalyse, this,
                &Camera::onRequestBildanalyseCapture);
        connect(m_bildanalyseModul, &BildanalyseModul::requestRadionicAutoPointsCapture, this,
                &Camera::startRadionicAutoPointsCapture);
        // The way back for the radionic points: the request comes in through
        // startRadionicAutoPointsCapture(), and the result leaves through this signal.
        connect(this, &Camera::radionicAutoPointsReady, m_bildanalyseModul, &BildanalyseModul::appendPointRegions);
    }

    // The permission is one of the start's questions, asked once the window is whole and the
    // event loop runs: its box and the camera's start come after the last step of the setup, not
    // between two of them, and after the start's other boxes, not over them.
    if (m_startSettled) {
        // When the start has already settled, waiting for startSettled could miss it, so the
        // question is queued directly for the next turn of the event loop.
        QTimer::singleShot(0, this, &Camera::requestCameraPermission);
        return;
    }
    // The single-shot flag drops the connection after its first call, so a repeated startSettled
    // does not ask again. Joining the two flags yields an integer, hence the cast back to the
    // connection type.
    connect(this, &Camera::startSettled, this, &Camera::requestCameraPermission,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

// ---------------------------------------------------------------------------------------------
// Permission

void Camera::requestCameraPermission()
{
    // Only an undetermined status puts the question to the user, and the answer arrives later in
    // onCameraPermissionResult(). A status that is already decided is applied at once.
    const CameraPermission::Status status = CameraPermission::check();
    qDebug() << "Camera permission status:" << int(status);
    if (status == CameraPermission::Status::Undetermined) {
        CameraPermission::request(this, [this](CameraPermission::Status answer) { onCameraPermissionResult(int(answer)); });
        return;
    }
    applyCameraPermission(int(status), false);
}

void Camera::onCameraPermissionResult(int status)
{
    qDebug() << "Camera permission request finished, status:" << status;
    applyCameraPermission(status, true);
}

// The flag answered changes nothing but the log text. Any status other than Granted is handled as
// a refusal: menu entries removed, placeholder shown, and the user told where to allow the camera.
void Camera::applyCameraPermission(int status, bool answered)
{
    if (status == int(CameraPermission::Status::Granted)) {
        populateCameraMenu();
        // A camera that the session already has is kept. The default device is set only if there
        // is none, and with no device at all the placeholder ends the set-up.
        if (!captureSession->hasCamera()) {
            if (uniqueVideoInputs().isEmpty()) {
                qWarning() << "No camera devices found.";
                showCameraPlaceholder(true);
                return;
            }
            setCamera(defaultCameraDevice());
        }
        // hasCamera() is asked again because setCamera() may have left the session without one. An
        // active camera is not started a second time and gets no new watchdog.
        if (captureSession->hasCamera() && !captureSession->isActive()) {
            qDebug() << (answered ? "Permission granted, starting camera." : "Permission already granted, starting camera.");
            captureSession->setActive(true);
            scheduleCameraActiveWatchdog();
        }
        return;
    }
    // Without the permission the menu should not offer devices, including entries from an earlier
    // call of populateCameraMenu().
    clearCameraDeviceActions();
    qWarning() << (answered ? "Camera permission not granted." : "Camera permission denied.");
    showCameraPlaceholder(true);
    Prompt::warning(this, tr("Kamerazugriff"),
                    tr("Der Kamerazugriff wurde verweigert.\n\nBitte erlauben Sie die Kamera für diese App unter:\n"
                       "Systemeinstellungen → Datenschutz & Sicherheit → Kamera\n\nDanach die App neu starten."));
}

// ---------------------------------------------------------------------------------------------
// Devices and the camera menu

QList<CameraDeviceInfo> Camera::uniqueVideoInputs() const
{
    // The menu, the default choice, the camera buttons and setCamera(int) all work on this list.
    // An index therefore means a position here, not in the session's raw list of inputs.
    return CameraDevices::unique(captureSession->videoInputs());
}

// The system's default may be missing from the list once duplicates are removed; chooseDefault()
// then reports the fall-back through the flag. With no devices the result is a default-constructed
// device.
CameraDeviceInfo Camera::defaultCameraDevice() const
{
    const QList<CameraDeviceInfo> devices = uniqueVideoInputs();
    if (devices.isEmpty())
        return {};
    bool fellBack = false;
    const CameraDeviceInfo device = CameraDevices::chooseDefault(devices, captureSession->defaultVideoInput(), &fellBack);
    if (fellBack)
        qWarning() << "Default camera not in unique list, falling back to first available device.";
    return device;
}

// Can be called repeatedly: the first call creates the exclusive group and its connection, later
// calls empty the group and refill it, so no device is listed twice.
void Camera::populateCameraMenu()
{
    if (!ui || !ui->menuFile)
        return;
    if (cameraDeviceGroup) {
        clearCameraDeviceActions();
    } else {
        cameraDeviceGroup = new QActionGroup(this);
        cameraDeviceGroup->setExclusive(true);
        connect(cameraDeviceGroup, &QActionGroup::triggered, this, &Camera::updateCameraDevice);
    }
    const QList<CameraDeviceInfo> devices = uniqueVideoInputs();
    qDebug() << "Gefundene Kameras:" << devices.size();
    for (const CameraDeviceInfo &device : devices)
        qDebug() << "  -" << device.description;
    for (const CameraDeviceInfo &device : devices) {
        // Giving the action the group as its parent also puts it into the group. That is what
        // makes the group's triggered signal, and with it updateCameraDevice(), fire for this
        // entry.
        auto *action = new QAction(device.description, cameraDeviceGroup);
        action->setCheckable(true);
        // The entry carries the whole device and not an index, so a choice still means the same
        // camera if the device list has changed since the menu was built.
        action->setData(QVariant::fromValue(device));
        ui->menuFile->addAction(action);
    }
    // A device chosen earlier stays the active one when the menu is rebuilt. This only remembers
    // the default for the tick; the session gets its camera in setCamera().
    if (activeCameraDevice.isNull())
        activeCameraDevice = defaultCameraDevice();
    syncCameraMenuChecks();
}

void Camera::clearCameraDeviceActions()
{
    if (!ui || !ui->menuFile || !cameraDeviceGroup)
        return;
    // The loop runs over its own copy of the list, since removeAction() shortens the group's list.
    // Each action leaves the menu and the group before it is deleted.
    const QList<QAction *> actions = cameraDeviceGroup->actions();
    for (QAction *action : actions) {
        ui->menuFile->removeAction(action);
        cameraDeviceGroup->removeAction(action);
        delete action;
    }
}

// Brings the ticks in line with activeCameraDevice, comparing by id and not by description, as two
// cameras may share a name. An empty active id matches nothing, so no entry is ticked.
void Camera::syncCameraMenuChecks()
{
    if (!cameraDeviceGroup)
        return;
    const QList<QAction *> actions = cameraDeviceGroup->actions();
    for (QAction *action : actions) {
        const CameraDeviceInfo device = action->data().value<CameraDeviceInfo>();
        const bool checked = !device.isNull() && !activeCameraDevice.id.isEmpty() && device.id == activeCameraDevice.id;
        if (action->isChecked() != checked) {
            // setChecked() would emit the action's signals. They are held back because the tick
            // follows the device here and is not a choice by the user.
            const QSignalBlocker blocker(action);
            action->setChecked(checked);
        }
    }
}

void Camera::updateCameraDevice(QAction *action)
{
    if (!action)
        return;
    const CameraDeviceInfo device = action->data().value<CameraDeviceInfo>();
    if (!device.isNull())
        setCamera(device);
}

// Used by the numbered camera buttons. The list is read anew, and an index outside it is ignored:
// with two devices 0 and 1 select a camera, while -1 and 2 do nothing.
void Camera::setCamera(int index)
{
    const QList<CameraDeviceInfo> devices = uniqueVideoInputs();
    if (index >= 0 && index < devices.size())
        setCamera(devices.at(index));
}

// Every change of device comes through here. The device is remembered and ticked first, then the
// session is switched, then the output and the readiness are set for the new camera. A null device
// is remembered as well, but ends the call before the output is set.
void Camera::setCamera(const CameraDeviceInfo &cameraDevice)
{
    qDebug() << "setCamera called with device:" << cameraDevice.description;
    activeCameraDevice = cameraDevice;
    syncCameraMenuChecks();

    // The session replaces its camera; the signals of the old one are gone with it.
    captureSession->setCameraDevice(cameraDevice);
    if (cameraDevice.isNull()) {
        qWarning() << "Camera device is null!";
        return;
    }

    // An output that is in use at the moment keeps the picture when the camera changes. Otherwise
    // the main view is taken, and the sidebar if there is no main view.
    QWidget *output = activeVideoOutput ? activeVideoOutput.data()
                                        : (mainVideoWidget ? static_cast<QWidget *>(mainVideoWidget) : sidebarVideoWidget);
    if (output) {
        qDebug() << "Setting video output to targetViewfinder" << output << output->size();
        captureSession->setVideoOutput(output);
    } else {
        qWarning() << "No viewfinder widget available for video output!";
    }

    // The state is read from the session here, not awaited: a change signal need not come if the
    // new camera reports the same state as the old one, and the menu and the analysis button must
    // still fit.
    updateCameraActive(captureSession->isActive());
    if (captureSession->hasImageCapture()) {
        kameraIstBereit = captureSession->isReadyForCapture();
        ui->pushButton_ResonanzAnalyse->setEnabled(kameraIstBereit);
    }
}

// ---------------------------------------------------------------------------------------------
// Start, stop, state

void Camera::startCamera()
{
    // A start without a camera takes the default device first. Missing devices are only logged,
    // with no message box, since other windows also trigger this slot by signal.
    if (!captureSession->hasCamera()) {
        if (uniqueVideoInputs().isEmpty()) {
            qWarning() << "startCamera(): no video input devices available.";
            return;
        }
        qDebug() << "startCamera(): no camera instance yet, using default device.";
        setCamera(defaultCameraDevice());
    }
    // setCamera() gives no result, so the session is asked whether it really has a camera now
    // before it is activated.
    if (!captureSession->hasCamera()) {
        qWarning() << "startCamera(): camera pointer still null after setCamera().";
        return;
    }
    if (captureSession->isActive()) {
        qDebug() << "startCamera(): camera already active.";
        return;
    }
    qDebug() << "startCamera(): starting QCamera.";
    captureSession->setActive(true);
    scheduleCameraActiveWatchdog();
}

// Stops the running camera but keeps it in the session, so a later startCamera() can activate the
// same device without choosing one again.
void Camera::stopCamera()
{
    if (!captureSession->hasCamera()) {
        qDebug() << "stopCamera(): camera is null, nothing to stop.";
        return;
    }
    if (!captureSession->isActive()) {
        qDebug() << "stopCamera(): camera already inactive.";
        return;
    }
    qDebug() << "stopCamera(): stopping QCamera.";
    captureSession->setActive(false);
}

// setActive(true) does not tell whether the camera really comes up, so one look after the delay
// decides about the placeholder. Should the camera become active later still, updateCameraActive()
// hides it again. With this as the context the check is dropped if the window is gone by then.
void Camera::scheduleCameraActiveWatchdog()
{
    QTimer::singleShot(cameraActiveWatchdogMs, this, [this] {
        if (captureSession->hasCamera() && !captureSession->isActive()) {
            qWarning() << "Camera did not become active within 3s after start() – showing placeholder.";
            showCameraPlaceholder(true);
        }
    });
}

// Start and stop exclude each other in the menu. Becoming active hides the placeholder, but
// becoming inactive does not show it: that is left to the watchdog, to camera errors and to a
// refused permission.
void Camera::updateCameraActive(bool active)
{
    ui->actionStartCamera->setEnabled(!active);
    ui->actionStopCamera->setEnabled(active);
    ui->actionSettings->setEnabled(active);
    if (active)
        showCameraPlaceholder(false);
}

// Keeps the last reported readiness in kameraIstBereit. startStill() wants this value and the
// session's own answer to agree before it takes a picture.
void Camera::readyForCapture(bool ready)
{
    kameraIstBereit = ready;
    ui->pushButton_ResonanzAnalyse->setEnabled(ready);
}

// The sidebar video and the label take turns in being visible; either widget may be missing.
void Camera::showCameraPlaceholder(bool show)
{
    if (sidebarVideoWidget)
        sidebarVideoWidget->setVisible(!show);
    if (noCameraLabel)
        noCameraLabel->setVisible(show);
}

// isHidden() tells whether a widget was hidden explicitly. isVisible() would also be false while
// the window itself is not on screen yet, and would then give a wrong answer.
bool Camera::isCameraPlaceholderShown() const
{
    return noCameraLabel && !noCameraLabel->isHidden() && (!sidebarVideoWidget || sidebarVideoWidget->isHidden());
}

// The quiet test made before a capture is offered or requested. The device list is part of it, so
// a session that still holds a camera does not count as ready once no input is listed.
// startStill() checks again and names the reason in a message.
bool Camera::isCameraReadyForCapture() const
{
    return !uniqueVideoInputs().isEmpty() && captureSession->hasCamera() && captureSession->hasImageCapture()
           && kameraIstBereit && captureSession->isReadyForCapture() && captureSession->isActive();
}

void Camera::showCameraInactiveHint(CameraHint hint)
{
    // The hint can come while the capture dialog is open, so its box belongs to the active modal
    // window and appears in front of it. Otherwise the active window is the parent, and this
    // window if no window is active.
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    if (!parent)
        parent = this;
    PromptMessage box;
    box.parent = parent;
    box.icon = QMessageBox::Information;
    box.title = tr("Hinweis");
    // The texts differ because each names the controls of the place where the user stands: the
    // picture mode above for the analysis, the pages below in the capture dialog, and no way out
    // for a plain still, which needs a camera.
    switch (hint) {
    case CameraHint::Analysis:
        box.text = tr("Kamera ist nicht aktiv.\n\nOhne Kamera wählen Sie oben \"Bild Modus\" und laden ein Bild von "
                      "der Festplatte oder nehmen das Klientenbild.");
        break;
    case CameraHint::Still:
        box.text = tr("Kamera ist nicht aktiv.\n\nFür ein Kamerabild wird eine aktive Kamera benötigt.");
        break;
    case CameraHint::PictureSource:
        box.text = tr("Kamera ist nicht aktiv.\n\nOhne Kamera wählen Sie unten \"Bild wählen\" und laden ein Bild "
                      "oder beschreiben das Objekt unter \"Text\".");
        break;
    }
    box.buttons = QMessageBox::Ok;
    Prompt::message(box);
}

// ---------------------------------------------------------------------------------------------
// Errors

void Camera::onCameraErrorOccurred(int error, const QString &errorString)
{
    qWarning() << "QCamera errorOccurred:" << error << errorString;
    displayCameraError();
}

// The text comes from the session and not from the signal, so there is nothing to show without a
// camera.
void Camera::displayCameraError()
{
    if (!captureSession->hasCamera())
        return;
    showCameraPlaceholder(true);
    Prompt::warning(this, tr("Camera error"), captureSession->cameraErrorString());
}

// An empty error text counts as no error, so a change signal without a text opens no empty box.
void Camera::displayRecorderError()
{
    if (!captureSession->hasRecorder() || captureSession->recorderErrorString().isEmpty())
        return;
    Prompt::warning(this, tr("Capture error"), captureSession->recorderErrorString());
}

// Ends a request whose still failed. The message box comes first, then the capture flag, the mode
// and a waiting picker are released, so nothing goes on waiting for a picture that does not come.
void Camera::displayCaptureError(int id, int error, QString errorString)
{
    Q_UNUSED(id)
    Q_UNUSED(error)
    Prompt::warning(this, tr("Image Capture Error"), errorString);
    isCapturingImage = false;
    // The request that asked for this still is over: a later still serves the analysis again,
    // and a picker waiting for it stops waiting.
    resetCaptureModeForActiveForm();
    // The flag falls before the loop is told to quit, and capturedReturnPixmap is not filled on
    // this path.
    if (waitingForReturnPixmap) {
        waitingForReturnPixmap = false;
        if (returnPixmapLoop)
            returnPixmapLoop->quit();
    }
    // The close that was put off during the capture is done from the event loop, after this slot
    // has returned to the session that called it.
    if (exitPendingAfterCapture)
        QTimer::singleShot(0, this, [this] { close(); });
}

// ---------------------------------------------------------------------------------------------
// Menu commands and slots that only keep their place

void Camera::configureCaptureSettings()
{
    if (!captureSession->hasImageCapture())
        return;
    ImageSettings_02 dialog(captureSession->imageCapture(), this);
    dialog.exec();
}

void Camera::updateRecordTime() {}

void Camera::setExposureCompensation(int index)
{
    // The index counts in half steps: 3 gives 1.5 and -2 gives -1.0.
    if (captureSession->hasCamera())
        captureSession->setExposureCompensation(float(index) * 0.5f);
}

// As with pause() and record(), the command reaches the session only when it has a recorder, and
// is otherwise dropped without a message.
void Camera::stop()
{
    if (captureSession->hasRecorder())
        captureSession->stopRecorder();
}

void Camera::pause()
{
    if (captureSession->hasRecorder())
        captureSession->pauseRecorder();
}

void Camera::record()
{
    if (captureSession->hasRecorder())
        captureSession->startRecorder();
}

void Camera::displayViewfinder() {}

void Camera::displayCapturedImage() {}

void Camera::updateCaptureMode() {}

void Camera::setCameraIcons()
{
    // The row of camera buttons sits in a holder that is never shown.
    delete cameraIconsHolder;
    // The old holder has just been deleted together with its buttons, so a second call replaces
    // the row and does not double it.
    cameraIconsHolder = new QWidget(this);
    cameraIconsHolder->hide();
    auto *layout = new QHBoxLayout(cameraIconsHolder);
    layout->setSpacing(24);
    layout->setContentsMargins(9, 0, 9, 0);
    const QList<CameraDeviceInfo> devices = uniqueVideoInputs();
    for (int i = 0; i < devices.size(); ++i) {
        // The label counts from 1 and the index from 0: the button "1" calls setCamera(0). The
        // lambda keeps its own copy of i, as the loop variable is gone by the time of the click.
        auto *button = new QPushButton(QString::number(i + 1), cameraIconsHolder);
        button->setMaximumSize(40, 20);
        button->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 0);"));
        button->setToolTip(tr("Available camera (from operating system)."));
        button->setIcon(QIcon(QStringLiteral(":/resources/images/video-camera.png")));
        connect(button, &QPushButton::clicked, this, [this, i] { setCamera(i); });
        layout->addWidget(button);
    }
    layout->addSpacing(300);
}

// ---------------------------------------------------------------------------------------------
// Still capture

void Camera::on_takeImageButton_clicked()
{
    if (captureSession->hasCamera() && captureSession->hasImageCapture() && kameraIstBereit
        && captureSession->isReadyForCapture() && captureSession->isActive()) {
        takeImage();
        return;
    }
    // Without a camera a chosen picture is analysed as it is.
    if (!liveVideoMode && analysisPictureChosen && (modeIs("analyse") || modeIs("resonanzAnalyse"))) {
        // The empty path and the null image say that there is no still.
        // analysisPictureForCapture() then reads the chosen file, and fileAnalysisStillForClient()
        // has no still to remove.
        handOverStill(0, QString(), QImage());
        return;
    }
    showCameraInactiveHint();
}

// For callers that do not need to know whether the capture started; startStill() has already told
// the user about a failure.
void Camera::takeImage()
{
    startStill();
}

// True means that the capture has started, not that a picture exists. The file arrives later in
// imageSaved(), or the failure in displayCaptureError().
bool Camera::startStill()
{
    qDebug() << "takeImage rein";
    if (!captureSession->hasCamera()) {
        Prompt::warning(this, tr("Camera not ready"), tr("No camera device available."));
        qWarning() << "takeImage: camera == nullptr";
        return false;
    }
    if (!captureSession->hasImageCapture()) {
        Prompt::warning(this, tr("Camera not ready"), tr("No image capture object available."));
        qWarning() << "takeImage: imageCapture == nullptr";
        return false;
    }
    // The remembered readiness, the session's readiness and the active state must all hold. They
    // can differ for a moment, for example when the camera has just been stopped.
    if (!kameraIstBereit || !captureSession->isReadyForCapture() || !captureSession->isActive()) {
        Prompt::warning(this, tr("Camera not ready"),
                        tr("Camera not ready. \n\nCamera plugged in?\nActive camera chosen? (Buttons on top of preview)\n"));
        qDebug() << "takeImage: not ready. kameraIstBereit:" << kameraIstBereit
                 << "imageCapture->isReadyForCapture():" << captureSession->isReadyForCapture()
                 << "camera->isActive():" << captureSession->isActive();
        return false;
    }

    // From here on a capture counts as under way. Each later failure in this method leaves through
    // the lambda, since a flag left standing would claim a capture that never ends.
    isCapturingImage = true;
    const auto failed = [this] {
        qDebug() << "takeImage: capture failed, resetting isCapturingImage";
        isCapturingImage = false;
        return false;
    };
    const QString folder = StillFiles::stillFolder();
    if (!QDir().mkpath(folder)) {
        qWarning() << "takeImage: mkpath failed for" << folder;
        Prompt::warning(this, tr("Image Capture Error"),
                        tr("Der Zielordner für die Bilder konnte nicht erstellt werden:\n%1").arg(folder));
        return failed();
    }
    const QString path = folder + QLatin1Char('/') + StillFiles::stillFileName(Clock::now());
    qDebug() << "Capturing image to" << path;
    // The call returns at once with an id, and -1 means that nothing was started. In that case no
    // saved or error signal is relied on, so the flag is taken back here.
    const int id = captureSession->captureToFile(path);
    if (id == -1) {
        qWarning() << "takeImage: captureToFile failed:" << captureSession->captureErrorString();
        Prompt::warning(this, tr("Image Capture Error"), captureSession->captureErrorString());
        return failed();
    }
    qDebug() << "takeImage: capture started, id =" << id;
    return true;
}

void Camera::fotoAufnehmen()
{
    takeImage();
}

// The client is noted at the moment of the request. If another row is selected while the extra
// window is open, the photo still goes to the client it was asked for.
void Camera::on_objektFordertFotoBeiCameraAn(QString modus)
{
    // Cleared first, so that a request without a client does not inherit the one from an earlier
    // request.
    usePhotoClient = false;
    if (m_klient && (modus == QLatin1String("klientPicture") || modus == QLatin1String("addPictureToTimelineModus"))) {
        photoClient = m_klient->currentClient();
        usePhotoClient = true;
    }
    GlobalValues::captureMode() = modus;
    oeffneExtraKamera();
    // Without a window the request ends here.
    if (!extraKameraOpen) {
        // The mode was set before the window was opened, so it has to be taken back too. Otherwise
        // the next still would be delivered to the window that asked in vain.
        usePhotoClient = false;
        resetCaptureModeForActiveForm();
    }
}

void Camera::empfangeFertigesBildVonCamera(QImage img)
{
    qDebug() << "bild empfangen: " << img.size();
    ui->label_focusBild->clear();
    ui->label_focusBild->show();
    ui->pushButton_deleteFocusPicture->show();
}

// Reads the saved file back and passes it on. Both failures close the request just as
// handOverStill() does, because a mode or a capture flag left behind would affect the next still.
void Camera::imageSaved(int id, QString fileName)
{
    qDebug() << "camera. Image saved. fileName Image captured:" << fileName << "modus:" << GlobalValues::captureMode();
    if (fileName.isEmpty()) {
        qWarning() << "imageSaved: empty fileName";
        Prompt::warning(this, tr("Kamera"), tr("Das aufgenommene Bild konnte nicht gespeichert werden (leerer Dateiname)."));
        resetCaptureModeForActiveForm();
        endCapture();
        return;
    }
    const QImage still = DataFilePath::readPicture(fileName);
    if (still.isNull()) {
        qWarning() << "imageSaved: QImage is null for" << fileName;
        Prompt::warning(this, tr("Kamera"),
                        tr("Das aufgenommene Bild konnte nicht geladen werden.\nDatei: %1").arg(fileName));
        resetCaptureModeForActiveForm();
        endCapture();
        return;
    }
    handOverStill(id, fileName, still);
}

// Sends one still to the receiver that the capture mode names, as a row of separate tests and not
// an else chain. Each way out resets the mode and calls endCapture(), either through the lambda
// stop or at the end. For a chosen picture without a camera the path is empty and the still is
// null.
void Camera::handOverStill(int id, const QString &stillPath, const QImage &still)
{
    // A request that a guard stops is over; the next still serves the analysis form again.
    const auto stop = [this] {
        resetCaptureModeForActiveForm();
        endCapture();
    };

    // Outside the live mode a picture must have been chosen. The four modes named here work on the
    // still itself and pass without one.
    if (!modeIs("bildanalyse") && !modeIs("bildanalyse_editor") && !modeIs("bildanalyse_radionic_auto_points")
        && !modeIs("capture_pixmap_return") && !liveVideoMode && !analysisPictureChosen) {
        Prompt::warning(this, tr("Bild wählen"),
                        tr("Sie sind im Modus: 'Bild analysieren'.\n\nBitte wählen Sie ein Bild aus.\nVon Festplatte oder "
                           "das Klientenbild."));
        stop();
        return;
    }
    // Both analyses belong to a client, so the last name and the first name must be present; one
    // of them alone is not enough.
    if ((modeIs("analyse") || modeIs("resonanzAnalyse"))
        && (currentClient.nachname.isEmpty() || currentClient.vorname.isEmpty())) {
        Prompt::warning(this, tr("Kein Klient gewählt"),
                        tr("Für diesen Vorgang muss ein Klient ausgewählt sein.\nBitte wählen Sie zuerst einen Klienten aus."));
        stop();
        return;
    }

    if (modeIs("zauberstab"))
        processDatenbankenAutomatik(id, still);

    if (modeIs("resonanzAnalyse")) {
        const QImage picture = analysisPictureForCapture(still);
        // The reason for a missing picture has already been shown by analysisPictureForCapture(),
        // so the request just ends here without a second message.
        if (picture.isNull()) {
            stop();
            return;
        }
        lastAnalysisPixmap = QPixmap::fromImage(picture);
        resonanzAnalyse(id, picture);
        ui->tabWidget_analyseBereich->setCurrentIndex(3);
    }

    if (modeIs("analyse")) {
        const QImage picture = analysisPictureForCapture(still);
        if (picture.isNull()) {
            stop();
            return;
        }
        lastAnalysisPixmap = QPixmap::fromImage(picture);
        // The picture is announced before it is evaluated, so listeners get it even if
        // processMatrix() fails. The tab changes only after a success.
        emit signalFromCamera_lastUsedAnalysisPictureChanged(lastAnalysisPixmap);
        if (processMatrix(id, picture))
            ui->tabWidget_analyseBereich->setCurrentIndex(3);
    }

    // The still becomes the background of the template in view 0; no region values are calculated
    // in this mode.
    if (modeIs("bildanalyse_editor") && m_bildanalyseModul) {
        m_bildanalyseModul->setActiveView(0);
        m_bildanalyseModul->loadBackgroundFromCameraImage(still);
    }

    if (modeIs("capture_pixmap_return")) {
        // The picture is stored before the loop is told to quit, so the waiting picker finds it.
        // The loop itself returns only after this slot has finished, and the mode is reset by
        // then.
        capturedReturnPixmap = QPixmap::fromImage(still);
        waitingForReturnPixmap = false;
        if (returnPixmapLoop)
            returnPixmapLoop->quit();
        // The picker got its still; the next one serves the analysis form again.
        stop();
        // The return is needed because stop() has already put back the mode of the active form.
        // With "analyse" in place, the test further down would file the picker's still as an
        // analysis picture of the client.
        return;
    }

    if (modeIs("bildanalyse") && m_bildanalyseModul) {
        const int regions = m_bildanalyseModul->regionCount();
        qDebug() << "imageSaved bildanalyse: Regionen=" << regions << "Overlay aktiv=" << !analysisProgressOverlay.isNull();
        // A template without regions has no place for values. This is only logged, as the entry
        // points have already asked for a template.
        if (regions < 1) {
            qWarning() << "imageSaved bildanalyse: keine Regionen im Projekt – Auswertung übersprungen";
        } else {
            const QList<int> values = generateImageSeededValues(still, regions);
            qDebug() << "imageSaved bildanalyse: Matrix berechnet," << values.size() << "Werte";
            if (values.size() == regions) {
                // The same hand-over as in analyseStillForBildanalyse(): parked while the overlay
                // is up, otherwise shown at once.
                if (analysisProgressOverlay) {
                    pendingBildanalyseValues = values;
                    hasPendingBildanalyseValues = true;
                } else {
                    m_bildanalyseModul->setAnalysisValuesFromCamera(values);
                    ui->tabWidget_analyseBereich->setCurrentWidget(ui->tab_bildanalyseProjektion);
                }
            } else {
                Prompt::warning(this, tr("Bildanalyse"),
                                tr("Berechnung lieferte %1 Werte, erwartet %2.").arg(values.size()).arg(regions));
            }
        }
    }

    if (modeIs("bildanalyse_radionic_auto_points")) {
        // With the overlay up the still waits in the same members as a picture from the dialog;
        // without it the points are placed right away.
        if (analysisProgressOverlay) {
            pendingRadionicImage = still;
            hasPendingRadionicImage = true;
        } else {
            finishRadionicAutoPointsCapture(still);
        }
    }

    if (modeIs("testwiederholung"))
        processTestWiederholung(id, still);

    if (modeIs("klientPicture") || modeIs("addPictureToTimelineModus")) {
        KlientStruct client;
        // The client noted with the request comes before the current selection; the selection
        // serves when no client was noted.
        if (usePhotoClient)
            client = photoClient;
        else if (m_klient)
            client = m_klient->currentClient();
        if (!m_klient || !klientHasRealName(client)) {
            Prompt::warning(this, tr("Kein Klient gewählt"),
                            tr("Für diesen Vorgang muss in der Kliententabelle ein gültiger Klient ausgewählt sein.\n"
                               "Bitte wählen Sie zuerst einen Klienten aus."));
            stop();
            return;
        }
        // client is a local variable, so the address passed here is good only for the duration of
        // the call. The mode goes along because two modes share this receiver.
        m_klient->getFinishedFotoFromCamera(still.copy(), GlobalValues::captureMode(), &client);
    }

    // The editor serves two modes with one slot and tells them apart by the text passed along.
    // copy() gives it pixels of its own.
    if (modeIs("fotoFuerDatenbankGlobal") || modeIs("fotoFuerDatenbankEintrag"))
        m_editorWidget->getFotoFromCamera(still.copy(), GlobalValues::captureMode());
    if (modeIs("fotoFuerSendeEditor"))
        m_sendenWidget->getFotoFromCamera(still.copy(), GlobalValues::captureMode());
    if (modeIs("singleDevice"))
        m_externDevicesWidget->getFotoFromCamera(still.copy(), GlobalValues::captureMode());
    if (modeIs("ablageTableCamera")) {
        qDebug() << "in imageSaved übergebe an processFotoFromCameraForAblage" << still.size();
        processFotoFromCameraForAblage(still.copy(), GlobalValues::captureMode());
    }

    // Filing has to come before the reset below, because this test still needs the mode of the
    // request.
    if (modeIs("analyse") || modeIs("resonanzAnalyse") || modeIs("bildanalyse"))
        fileAnalysisStillForClient(stillPath);

    // The mode goes back first and endCapture() comes last, as it may close the window.
    resetCaptureModeForActiveForm();
    endCapture();
}

// In live mode the still is the analysis picture; otherwise the chosen file is read anew for each
// analysis. A null result has already been reported to the user, so callers only need to stop.
QImage Camera::analysisPictureForCapture(const QImage &still)
{
    if (liveVideoMode)
        return still.copy();
    // The chosen picture or the client's stored one: never a FIFO or a device.
    // Checked and opened in one step: a file swapped in after the check is not read.
    const PictureIntake::Picture read = PictureIntake::read(pathOfPictureInLiveModus, PictureIntake::kAnalysisSide);
    const QImage picture = read.image;
    if (picture.isNull())
        Prompt::warning(this, tr("Image"),
                        tr("The selected image could not be loaded.") + QStringLiteral("\n\n") + read.reason);
    return picture;
}

void Camera::fileAnalysisStillForClient(const QString &stillPath)
{
    // Without a client there is no folder to file into; the still stays in the still folder.
    if (currentClient.nachname.isEmpty() || currentClient.vorname.isEmpty()) {
        qDebug() << "imageSaved: no client, the analysis picture stays in" << stillPath;
        return;
    }
    // The copy is named after the still or, when there is none, after the chosen picture.
    const QString named = stillPath.isEmpty() ? pathOfPictureInLiveModus : stillPath;
    const QString copyName = StillFiles::clientCopyName(Clock::now(), named);
    qDebug() << "clientFolder für Bild Copy" << currentClient.nachname << currentClient.vorname << copyName;

    // In live mode the still is filed. Otherwise the chosen picture is, even if the camera took a
    // still along with it, because that picture was the one analysed.
    QString source = stillPath;
    if (!liveVideoMode) {
        qDebug() << "pathOfPictureInLiveModus" << pathOfPictureInLiveModus;
        if (pathOfPictureInLiveModus.isEmpty()) {
            qWarning() << "imageSaved: pathOfPictureInLiveModus is empty in non-live mode";
            Prompt::warning(this, tr("Kamera"),
                            tr("Das Analysebild konnte nicht im Klientenordner abgelegt werden,\nweil kein Quellpfad "
                               "vorhanden ist."));
            return;
        }
        if (!QFileInfo::exists(pathOfPictureInLiveModus)) {
            qWarning() << "imageSaved: source image does not exist:" << pathOfPictureInLiveModus;
            Prompt::warning(this, tr("Kamera"),
                            tr("Das Analysebild konnte nicht im Klientenordner abgelegt werden,\nweil die Quelldatei "
                               "nicht gefunden wurde."));
            return;
        }
        source = pathOfPictureInLiveModus;
    }
    // Reached with an empty path in live mode when there is no still file; then there is nothing
    // to file.
    if (source.isEmpty())
        return;

    QString target;
    QString error;
    if (!StillFiles::copyIntoClientFolder(source, currentClient.nachname, currentClient.vorname, copyName, &target,
                                          &error)) {
        // The still stays where it is, so no analysis picture is lost.
        qWarning() << "imageSaved: the analysis picture could not be filed for the client:" << target << error;
        return;
    }
    // Only the camera's still is removed, and only after the copy has succeeded. A picture chosen
    // by the user is copied and stays where it was.
    if (!stillPath.isEmpty())
        QFile::remove(stillPath);
}

// A special mode holds for one request. Afterwards the form in use gets its own mode back: the
// follow-up form sets just the text, the other forms also switch the interface. The UI policy is
// applied last, on top of that switch.
void Camera::resetCaptureModeForActiveForm()
{
    // The analysis form in use decides the mode, so the take-image button serves that form's
    // analysis again.
    switch (activeAnalysisForm) {
    case AnalysisForm::Resonance:
        GlobalValues::captureMode() = QStringLiteral("resonanzAnalyse");
        changeUserInterfaceForResonanzAnalyse();
        break;
    case AnalysisForm::FollowUp:
        GlobalValues::captureMode() = QStringLiteral("testwiederholung");
        break;
    // Both forms go back to "analyse". The image analysis therefore sets its mode again for each
    // still it requests.
    case AnalysisForm::Radionic:
    case AnalysisForm::Picture:
        GlobalValues::captureMode() = QStringLiteral("analyse");
        changeUserInterfaceToRadionikAnalyse();
        break;
    }
    applyAnalysisUiPolicy(activeAnalysisForm, currentAnalysisStep);
}

// The common end of a still, with or without a result. The flags are cleared before close(), so
// whatever runs during closing finds no capture under way.
void Camera::endCapture()
{
    isCapturingImage = false;
    usePhotoClient = false;
    if (exitPendingAfterCapture)
        close();
}

// ---------------------------------------------------------------------------------------------
// Frames

bool Camera::isBlackOrEmptyFrame(const QImage &image)
{
    return FrameCheck::isBlackOrEmptyFrame(image);
}

// A null image stands for each kind of failure: an invalid frame, one that cannot be converted,
// and a black or empty one. Callers therefore need a single test.
QImage Camera::videoFrameToImage(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return {};
    QImage image = frame.toImage();
    if (image.isNull()) {
        // Second attempt for a frame that does not convert directly: map() cannot be called on the
        // const parameter, so a copy is mapped into memory, converted, and unmapped again if the
        // mapping succeeded.
        QVideoFrame mapped(frame);
        if (mapped.map(QVideoFrame::ReadOnly)) {
            image = mapped.toImage();
            mapped.unmap();
        }
    }
    if (image.isNull() || isBlackOrEmptyFrame(image))
        return {};
    return image;
}
