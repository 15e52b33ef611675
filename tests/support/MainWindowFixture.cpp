#include "MainWindowFixture.h"

#include "FakeCamera.h"
#include "ScriptedPrompts.h"

#include "app/core/AppPaths.h"
#include "mainwindow/Camera.h"

#include <QImage>
#include <QSettings>
#include <QTest>
#include <QWidget>

namespace {
bool insideFeatureWindow(const QObject *object, const QObject *camera)
{
    for (const QObject *p = object->parent(); p && p != camera; p = p->parent()) {
        if (p->parent() && p->parent()->objectName().startsWith(QLatin1String("widget_container")))
            return true;
    }
    return false;
}
} // namespace

bool waitForConstruction(Camera *camera)
{
    // The window builds its client window, trees and camera session after its first paint; the
    // start's questions (the first start's notices among them) come once it stands.
    return camera->isStartSettled()
        || QTest::qWaitFor([camera] { return camera->isStartSettled(); }, 5 * 60 * 1000);
}

std::unique_ptr<Camera> constructMainWindow()
{
    ScriptedPrompts construction;
    construction.setLenient(true);
    // Unless a test chose a camera, the window gets one without any video input, so no test
    // depends on the cameras of the machine it runs on.
    CameraSession::Factory installed = CameraSession::setFactory({});
    if (installed) {
        CameraSession::setFactory(installed);
        auto camera = std::make_unique<Camera>();
        waitForConstruction(camera.get());
        return camera;
    }
    CameraSession::setFactory([](QObject *parent) { return static_cast<CameraSession *>(new FakeCameraSession(parent)); });
    auto camera = std::make_unique<Camera>();
    waitForConstruction(camera.get());
    CameraSession::setFactory({});
    return camera;
}

void skipFirstDataSet()
{
    QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Camera/isFirstStartAfterInstallation"), false);
}

void chooseClient(Camera *camera, const KlientStruct &client)
{
    ScriptedPrompts confirmation;
    confirmation.expectMessageChoosing(QStringLiteral("wurde als aktueller Klient gewählt."), QStringLiteral("OK"));
    camera->onKlientAktuellUpdated(client);
}

QList<QObject *> formObjects(Camera *camera, const QString &name)
{
    QList<QObject *> found = camera->findChildren<QObject *>(name);
    found.removeIf([camera](const QObject *o) { return insideFeatureWindow(o, camera); });
    return found;
}

QObject *formObject(Camera *camera, const QString &name)
{
    const QList<QObject *> found = formObjects(camera, name);
    return found.size() == 1 ? found.first() : nullptr;
}

bool drawsSomething(QWidget *widget)
{
    const QImage picture = widget->grab().toImage();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != picture.pixel(0, 0))
                return true;
        }
    }
    return false;
}
