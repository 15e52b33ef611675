/*
 * Plays a camera in memory: setters change a few flags and send the signals that a real session
 * would send. A still goes from start() into a pending list and ends in deliverCaptures(), which
 * emits a picture, a saved file or an error under the id that start() returned. A camera must be
 * set and ready before a still can start. FakeCameraInstall swaps the session factory while it
 * lives and puts the previous one back.
 */
#include "FakeCamera.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

FakeCameraSession::FakeCameraSession(QObject *parent)
    : CameraSession(parent)
{
    still = QImage(64, 48, QImage::Format_RGB32);
    // The colour changes with x and y and stays below 256: red ends at 40 + 63 * 3 = 229, green at
    // 60 + 47 * 3 = 201.
    for (int y = 0; y < still.height(); ++y)
        for (int x = 0; x < still.width(); ++x)
            still.setPixel(x, y, qRgb(40 + x * 3, 60 + y * 3, 120));
}

CameraDeviceInfo FakeCameraSession::device(const char *id, const QString &description)
{
    return CameraDeviceInfo{QByteArray(id), description};
}

void FakeCameraSession::setReady(bool ready)
{
    // The signal is sent on a real change only, so repeated calls stay silent.
    if (m_ready == ready)
        return;
    m_ready = ready;
    emit readyForCaptureChanged(ready);
}

void FakeCameraSession::setCameraDevice(const CameraDeviceInfo &device)
{
    // The old camera goes silently; the capture notices that it cannot take stills.
    m_active = false;
    // Cleared before setReady() emits, so a slot that asks finds the old camera already gone.
    m_hasCamera = false;
    setReady(false);
    m_device = device;
    if (device.isNull())
        return;
    m_hasCamera = true;
    m_hasCapture = true;
    ++camerasCreated;
}

void FakeCameraSession::setActive(bool active)
{
    if (!m_hasCamera)
        return;
    if (!active) {
        if (m_active) {
            m_active = false;
            emit activeChanged(false);
        }
        setReady(false);
        return;
    }
    if (startsActive)
        reportActive();
}

void FakeCameraSession::reportActive()
{
    if (!m_hasCamera)
        return;
    // Active is reported before ready, and setActive(false) keeps the same order when it stops the
    // camera.
    if (!m_active) {
        m_active = true;
        emit activeChanged(true);
    }
    setReady(true);
}

void FakeCameraSession::reportError(const QString &text)
{
    // Stored before the signal, so a slot can read it with cameraErrorString().
    m_cameraError = text;
    emit cameraErrorOccurred(1, text);
}

int FakeCameraSession::start(const QString &path)
{
    // A refused still gives -1 and no signal; ids of accepted stills start at 1.
    if (!m_hasCapture || !m_ready) {
        m_captureError = QStringLiteral("Camera is not ready");
        return -1;
    }
    if (!refuseCapture.isEmpty()) {
        m_captureError = refuseCapture;
        return -1;
    }
    ++stillsStarted;
    const int id = ++m_nextId;
    m_pending.append(Pending{id, path});
    // Delivery waits for the event loop, so the caller has the id before the signal arrives. If
    // two stills are pending, the first timer delivers both and the second finds nothing.
    if (autoDeliver)
        QTimer::singleShot(0, this, &FakeCameraSession::deliverCaptures);
    return id;
}

int FakeCameraSession::captureToFile(const QString &path)
{
    return start(path);
}

int FakeCameraSession::capture()
{
    return start(QString());
}

void FakeCameraSession::deliverCaptures()
{
    // The list is copied and cleared first, so a still started by a slot waits for the next
    // delivery and does not disturb this loop.
    const QList<Pending> pending = m_pending;
    m_pending.clear();
    for (const Pending &p : pending) {
        if (!failCapture.isEmpty()) {
            m_captureError = failCapture;
            emit captureErrorOccurred(p.id, 1, failCapture);
        } else if (p.path.isEmpty()) {
            emit imageCaptured(p.id, still);
        } else {
            // The target folder may not exist yet, and save() does not create it.
            QDir().mkpath(QFileInfo(p.path).absolutePath());
            still.save(p.path, "JPG", 95);
            emit imageSaved(p.id, p.path);
        }
    }
}

void FakeCameraSession::setVideoOutput(QObject *output)
{
    m_output = output;
    // The history holds plain pointers, also null ones, which stay after an object is deleted; use
    // them for comparing only.
    outputHistory.append(output);
}

FakeCameraInstall::FakeCameraInstall(std::function<void(FakeCameraSession *)> configure)
{
    // The factory captures `this`, so it must not be called after this object is gone; the
    // destructor replaces it. Nested installs must end in reverse order to restore the right
    // factory.
    m_previous = CameraSession::setFactory([this, configure](QObject *parent) {
        auto *session = new FakeCameraSession(parent);
        if (configure)
            configure(session);
        m_last = session;
        return static_cast<CameraSession *>(session);
    });
}

FakeCameraInstall::~FakeCameraInstall()
{
    CameraSession::setFactory(m_previous);
}
