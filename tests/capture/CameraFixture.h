#pragma once

#include "FakeCamera.h"
#include "MainWindowFixture.h"
#include "TestHome.h"

#include "capture/core/CameraPermission.h"
#include "capture/core/StillFiles.h"
#include "mainwindow/Camera.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <memory>

// Main windows with a fake camera for the camera tests.
namespace CameraFixture {

inline CameraDeviceInfo dev(const char *id, const char *description)
{
    return FakeCameraSession::device(id, QString::fromUtf8(description));
}

// One camera "Kamera A", the platform's default.
inline void oneCamera(FakeCameraSession *session)
{
    session->inputs = {dev("cam-a", "Kamera A")};
    session->platformDefault = session->inputs.first();
}

// Runs what the window scheduled at its start (the permission check, which starts the camera).
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

inline std::unique_ptr<Camera> startWindow()
{
    auto camera = constructMainWindow();
    settle();
    return camera;
}

inline FakeCameraSession *fakeOf(Camera *camera)
{
    return qobject_cast<FakeCameraSession *>(camera->cameraSession());
}

// The device actions in the camera menu, by text.
inline QStringList deviceActionTexts(Camera *camera)
{
    QStringList texts;
    if (!camera->cameraDeviceActions())
        return texts;
    const QList<QAction *> menu = camera->findChild<QMenu *>(QStringLiteral("menuFile"))->actions();
    for (QAction *action : menu) {
        if (action->actionGroup() == camera->cameraDeviceActions())
            texts << action->text();
    }
    return texts;
}

// The texts of the device actions that carry a check mark, joined by ",".
inline QString checkedDeviceText(Camera *camera)
{
    QStringList checked;
    if (camera->cameraDeviceActions()) {
        for (QAction *action : camera->cameraDeviceActions()->actions()) {
            if (action->isChecked())
                checked << action->text();
        }
    }
    return checked.join(QLatin1Char(','));
}

inline QStringList stillFiles()
{
    return QDir(StillFiles::stillFolder()).entryList(QDir::Files, QDir::Name);
}

// A fresh home with no stills left from earlier test functions.
inline void resetHome()
{
    TestHome::reset();
    QDir(StillFiles::stillFolder()).removeRecursively();
    CameraPermission::clearOverride();
}

} // namespace CameraFixture
