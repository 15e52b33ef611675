/*
 * Hands out camera sessions through one process-wide factory slot: create() calls what
 * setFactory() stored there, or builds a QtCameraSession while the slot is empty.
 */
#include "capture/CameraSession.h"

#include "capture/QtCameraSession.h"

namespace {
CameraSession::Factory &installedFactory()
{
    // Constructed on first use, so it is ready however early a caller comes.
    static CameraSession::Factory factory;
    return factory;
}
} // namespace

CameraSession::CameraSession(QObject *parent)
    : QObject(parent)
{
}

CameraSession *CameraSession::create(QObject *parent)
{
    if (installedFactory())
        return installedFactory()(parent);
    return new QtCameraSession(parent);
}

CameraSession::Factory CameraSession::setFactory(Factory factory)
{
    Factory previous = std::move(installedFactory());
    installedFactory() = std::move(factory);
    return previous;
}
