/*
 * Maps the CameraSession interface onto Qt Multimedia objects that are created on demand.
 * setCameraDevice() drives it: it drops the old camera, finds the new one by id, creates what is
 * still lacking and attaches it to the capture session. The camera is replaced at each selection,
 * while session, recorder and image capture are made once and kept. Other calls therefore test
 * their pointer first and do nothing or return a neutral value as long as the object doesn't
 * exist. Qt's signals are passed on as those of the base class.
 */
#include "capture/QtCameraSession.h"

#include <QCamera>
#include <QDebug>
#include <QImageCapture>
#include <QMediaDevices>
#include <QMediaRecorder>

namespace {
// Keeps just the id and the text, so the platform device has to be looked up again by id when it
// is to be opened.
CameraDeviceInfo infoOf(const QCameraDevice &device)
{
    return CameraDeviceInfo{device.id(), device.description()};
}
} // namespace

QtCameraSession::QtCameraSession(QObject *parent)
    : CameraSession(parent)
{
}

// Recorder and image capture are children of this object and are deleted in the QObject
// destructor, after the member m_session is gone. They are detached here while both sides still
// exist.
QtCameraSession::~QtCameraSession()
{
    // Detach everything before the members go, in the reverse order of their creation.
    if (m_session) {
        m_session->setVideoOutput(nullptr);
        m_session->setImageCapture(nullptr);
        m_session->setRecorder(nullptr);
    }
    removeCamera();
}

QList<CameraDeviceInfo> QtCameraSession::videoInputs() const
{
    QList<CameraDeviceInfo> inputs;
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    for (const QCameraDevice &device : devices)
        inputs.append(infoOf(device));
    return inputs;
}

CameraDeviceInfo QtCameraSession::defaultVideoInput() const
{
    // Without a camera Qt gives a null device; its id is empty, so the result is the null device
    // here too.
    return infoOf(QMediaDevices::defaultVideoInput());
}

// m_session is used unchecked: a camera is created only after the session, and the session is
// never reset before destruction.
void QtCameraSession::removeCamera()
{
    if (!m_camera)
        return;
    // Disconnected first, so that switching the old camera off isn't forwarded as activeChanged.
    disconnect(m_camera, nullptr, this, nullptr);
    if (m_camera->isActive())
        m_camera->setActive(false);
    m_session->setCamera(nullptr);
    delete m_camera;
    m_camera = nullptr;
}

// A null device just removes the current camera. Choosing the device already in use builds a new
// camera for it, which has to be activated again.
void QtCameraSession::setCameraDevice(const CameraDeviceInfo &device)
{
    removeCamera();
    if (device.isNull())
        return;
    QCameraDevice platformDevice;
    // Listed afresh, because a device may have been unplugged since the caller got its id. In that
    // case the old camera is already removed and the session stays without one.
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    for (const QCameraDevice &candidate : devices) {
        if (candidate.id() == device.id) {
            platformDevice = candidate;
            break;
        }
    }
    if (platformDevice.isNull()) {
        qWarning() << "QtCameraSession: video input is gone:" << device.description;
        return;
    }

    if (!m_session) {
        m_session = std::make_unique<QMediaCaptureSession>();
        // Hands over an output that was set before the session existed.
        m_session->setVideoOutput(m_output.data());
    }
    m_camera = new QCamera(platformDevice, this);
    m_session->setCamera(m_camera);
    connect(m_camera, &QCamera::activeChanged, this, &CameraSession::activeChanged);
    connect(m_camera, &QCamera::errorOccurred, this,
            [this](QCamera::Error error, const QString &text) { emit cameraErrorOccurred(int(error), text); });

    if (!m_recorder) {
        // Created and connected once: connecting again at each camera change would deliver every
        // signal several times. The same holds for the image capture below.
        m_recorder = new QMediaRecorder(this);
        connect(m_recorder, &QMediaRecorder::durationChanged, this, &CameraSession::recorderDurationChanged);
        connect(m_recorder, &QMediaRecorder::errorChanged, this, &CameraSession::recorderErrorChanged);
    }
    m_session->setRecorder(m_recorder);

    if (!m_imageCapture) {
        m_imageCapture = new QImageCapture(this);
        connect(m_imageCapture, &QImageCapture::readyForCaptureChanged, this, &CameraSession::readyForCaptureChanged);
        connect(m_imageCapture, &QImageCapture::imageSaved, this, &CameraSession::imageSaved);
        connect(m_imageCapture, &QImageCapture::imageCaptured, this, &CameraSession::imageCaptured);
        connect(m_imageCapture, &QImageCapture::errorOccurred, this,
                [this](int id, QImageCapture::Error error, const QString &text) {
                    emit captureErrorOccurred(id, int(error), text);
                });
    }
    m_session->setImageCapture(m_imageCapture);
}

bool QtCameraSession::isActive() const
{
    return m_camera && m_camera->isActive();
}

// Without a camera the request is dropped, not kept for the next one.
void QtCameraSession::setActive(bool active)
{
    if (m_camera)
        m_camera->setActive(active);
}

QString QtCameraSession::cameraErrorString() const
{
    return m_camera ? m_camera->errorString() : QString();
}

void QtCameraSession::setExposureCompensation(float ev)
{
    if (m_camera)
        m_camera->setExposureCompensation(ev);
}

bool QtCameraSession::isReadyForCapture() const
{
    return m_imageCapture && m_imageCapture->isReadyForCapture();
}

int QtCameraSession::captureToFile(const QString &path)
{
    // -1 means that there is no image capture yet. Otherwise the number is the id that the later
    // signals for this photo carry.
    return m_imageCapture ? m_imageCapture->captureToFile(path) : -1;
}

int QtCameraSession::capture()
{
    return m_imageCapture ? m_imageCapture->capture() : -1;
}

QString QtCameraSession::captureErrorString() const
{
    return m_imageCapture ? m_imageCapture->errorString() : QString();
}

QString QtCameraSession::recorderErrorString() const
{
    return m_recorder ? m_recorder->errorString() : QString();
}

void QtCameraSession::startRecorder()
{
    if (m_recorder)
        m_recorder->record();
}

void QtCameraSession::stopRecorder()
{
    if (m_recorder)
        m_recorder->stop();
}

void QtCameraSession::pauseRecorder()
{
    if (m_recorder)
        m_recorder->pause();
}

void QtCameraSession::setVideoOutput(QObject *output)
{
    // Remembered even without a session, for setCameraDevice() to apply. The QPointer turns null
    // when the output is destroyed, so no dangling pointer can be handed over later.
    m_output = output;
    if (m_session)
        m_session->setVideoOutput(output);
}
