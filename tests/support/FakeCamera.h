#pragma once

#include "capture/CameraSession.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

// A camera session without hardware: it lists the inputs it is given, becomes active and ready
// when started (unless told otherwise), and "saves" its fixture picture for every still. Its
// stills end on the event loop by themselves, or when deliverCaptures() is called.
class FakeCameraSession : public CameraSession
{
    Q_OBJECT

public:
    explicit FakeCameraSession(QObject *parent = nullptr);

    static CameraDeviceInfo device(const char *id, const QString &description);

    // What the platform reports.
    QList<CameraDeviceInfo> inputs;
    CameraDeviceInfo platformDefault;
    // A started camera becomes active at once; otherwise it stays inactive until reportActive().
    bool startsActive = true;
    // The picture every still saves (JPEG for files).
    QImage still;
    // Stills end by themselves on the event loop; otherwise only deliverCaptures() ends them.
    bool autoDeliver = true;
    // Non-empty: a still cannot start, with this error text.
    QString refuseCapture;
    // Non-empty: a started still ends with this error instead of a picture.
    QString failCapture;

    // What happened.
    int camerasCreated = 0;
    int stillsStarted = 0;
    int recordingsStarted = 0;
    QList<QObject *> outputHistory;

    // Ends every still under way.
    void deliverCaptures();
    int pendingCaptures() const { return int(m_pending.size()); }
    // The camera reports active (late start) and its capture ready.
    void reportActive();
    // The camera reports an error.
    void reportError(const QString &text);

    QList<CameraDeviceInfo> videoInputs() const override { return inputs; }
    CameraDeviceInfo defaultVideoInput() const override { return platformDefault; }
    void setCameraDevice(const CameraDeviceInfo &device) override;
    bool hasCamera() const override { return m_hasCamera; }
    bool isActive() const override { return m_active; }
    void setActive(bool active) override;
    QString cameraErrorString() const override { return m_cameraError; }
    void setExposureCompensation(float ev) override { m_exposure = ev; }
    bool hasImageCapture() const override { return m_hasCapture; }
    bool isReadyForCapture() const override { return m_ready; }
    int captureToFile(const QString &path) override;
    int capture() override;
    QString captureErrorString() const override { return m_captureError; }
    bool hasRecorder() const override { return m_hasCapture; }
    QString recorderErrorString() const override { return QString(); }
    void startRecorder() override { ++recordingsStarted; }
    void stopRecorder() override {}
    void pauseRecorder() override {}
    void setVideoOutput(QObject *output) override;
    QObject *videoOutput() const override { return m_output.data(); }

    const CameraDeviceInfo &cameraDevice() const { return m_device; }

private:
    struct Pending
    {
        int id = 0;
        QString path;  // empty for a still kept in memory
    };
    int start(const QString &path);
    void setReady(bool ready);

    bool m_hasCamera = false;
    bool m_hasCapture = false;
    bool m_active = false;
    bool m_ready = false;
    float m_exposure = 0;
    int m_nextId = 0;
    QString m_cameraError;
    QString m_captureError;
    CameraDeviceInfo m_device;
    QPointer<QObject> m_output;
    QList<Pending> m_pending;
};

// While it lives, main windows get a FakeCameraSession; `configure` runs on each new one.
class FakeCameraInstall
{
public:
    explicit FakeCameraInstall(std::function<void(FakeCameraSession *)> configure = {});
    ~FakeCameraInstall();
    FakeCameraInstall(const FakeCameraInstall &) = delete;
    FakeCameraInstall &operator=(const FakeCameraInstall &) = delete;

    // The session made last.
    FakeCameraSession *session() const { return m_last.data(); }

private:
    CameraSession::Factory m_previous;
    QPointer<FakeCameraSession> m_last;
};
