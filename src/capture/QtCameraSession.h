#pragma once

#include "capture/CameraSession.h"

#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QPointer>

#include <memory>

class QCamera;
class QMediaRecorder;

// The camera pipeline on Qt Multimedia: QCamera, QImageCapture and QMediaRecorder joined by
// one QMediaCaptureSession that feeds one QVideoWidget. The capture session is made with the
// first camera: without a camera nothing of the media backend's pipeline is built (which on
// some systems only complains on the terminal).
class QtCameraSession : public CameraSession
{
    Q_OBJECT

public:
    explicit QtCameraSession(QObject *parent = nullptr);
    ~QtCameraSession() override;

    QList<CameraDeviceInfo> videoInputs() const override;
    CameraDeviceInfo defaultVideoInput() const override;

    void setCameraDevice(const CameraDeviceInfo &device) override;
    bool hasCamera() const override { return m_camera != nullptr; }
    bool isActive() const override;
    void setActive(bool active) override;
    QString cameraErrorString() const override;
    void setExposureCompensation(float ev) override;

    bool hasImageCapture() const override { return m_imageCapture != nullptr; }
    bool isReadyForCapture() const override;
    int captureToFile(const QString &path) override;
    int capture() override;
    QString captureErrorString() const override;
    QImageCapture *imageCapture() const override { return m_imageCapture; }

    bool hasRecorder() const override { return m_recorder != nullptr; }
    QString recorderErrorString() const override;
    void startRecorder() override;
    void stopRecorder() override;
    void pauseRecorder() override;

    void setVideoOutput(QObject *output) override;
    QObject *videoOutput() const override { return m_output.data(); }

private:
    void removeCamera();

    std::unique_ptr<QMediaCaptureSession> m_session;
    QCamera *m_camera = nullptr;
    QImageCapture *m_imageCapture = nullptr;
    QMediaRecorder *m_recorder = nullptr;
    QPointer<QObject> m_output;
};
