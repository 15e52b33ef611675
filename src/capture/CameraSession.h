#pragma once

#include "capture/core/CameraDeviceInfo.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QImageCapture;

// The one camera pipeline of the program: a camera for one video input, a still capture, a
// recorder and one video output. The main window drives it; the platform's implementation is
// QtCameraSession, and tests put a session of their own in its place through setFactory().
//
// The camera is replaced by every setCameraDevice(); the still capture and the recorder are
// created with the first camera and kept. Signals of a replaced camera are never forwarded.
class CameraSession : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<CameraSession *(QObject *parent)>;

    // A new session from the installed factory, else a QtCameraSession.
    static CameraSession *create(QObject *parent);
    // Installs a factory (an empty one restores the platform's); returns the previous one.
    static Factory setFactory(Factory factory);

    explicit CameraSession(QObject *parent = nullptr);

    // The video inputs as the platform lists them (duplicates included), and its default.
    virtual QList<CameraDeviceInfo> videoInputs() const = 0;
    virtual CameraDeviceInfo defaultVideoInput() const = 0;

    // Replaces the camera by one for `device`; the null device leaves the session without one.
    // The new camera is inactive.
    virtual void setCameraDevice(const CameraDeviceInfo &device) = 0;
    virtual bool hasCamera() const = 0;
    virtual bool isActive() const = 0;
    virtual void setActive(bool active) = 0;
    virtual QString cameraErrorString() const = 0;
    virtual void setExposureCompensation(float ev) = 0;

    virtual bool hasImageCapture() const = 0;
    virtual bool isReadyForCapture() const = 0;
    // Starts a still written to `path`; the id of the capture, or -1 when it cannot start.
    virtual int captureToFile(const QString &path) = 0;
    // Starts a still kept in memory (imageCaptured); the id, or -1.
    virtual int capture() = 0;
    virtual QString captureErrorString() const = 0;
    // The platform's capture object, for its settings dialog; null for other sessions.
    virtual QImageCapture *imageCapture() const { return nullptr; }

    virtual bool hasRecorder() const = 0;
    virtual QString recorderErrorString() const = 0;
    virtual void startRecorder() = 0;
    virtual void stopRecorder() = 0;
    virtual void pauseRecorder() = 0;

    // The widget the live picture goes to (a QVideoWidget), or null.
    virtual void setVideoOutput(QObject *output) = 0;
    virtual QObject *videoOutput() const = 0;

signals:
    void activeChanged(bool active);
    void cameraErrorOccurred(int error, const QString &errorString);
    void readyForCaptureChanged(bool ready);
    void imageSaved(int id, const QString &fileName);
    void imageCaptured(int id, const QImage &image);
    void captureErrorOccurred(int id, int error, const QString &errorString);
    void recorderDurationChanged(qint64 duration);
    void recorderErrorChanged();
};
