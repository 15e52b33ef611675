/*
 * Answers permission checks and requests from one of three sources: an override if set, else Qt's
 * permission API, else a fixed "granted". Both functions test the override first, so the platform
 * isn't asked while one is set.
 */
#include "capture/core/CameraPermission.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#include <QPermissions>
#if QT_CONFIG(permissions)
// Defined only when Qt is new enough and was built with the permissions feature; the code below
// tests this macro alone.
#define QIVO_HAS_PERMISSIONS 1
#endif
#endif

#include <optional>

namespace {

// Two values, so a check can give Undetermined and the request that follows Granted.
struct Override
{
    CameraPermission::Status checked;
    CameraPermission::Status answer;
};

std::optional<Override> &overrideValue()
{
    static std::optional<Override> value;
    return value;
}

// A zero timer runs `done` from the event loop, never inside request(), and Qt drops it if
// `context` is destroyed first.
void answerLater(QObject *context, std::function<void(CameraPermission::Status)> done,
                 CameraPermission::Status status)
{
    QTimer::singleShot(0, context, [done = std::move(done), status] { done(status); });
}

} // namespace

CameraPermission::Status CameraPermission::check()
{
    if (overrideValue())
        return overrideValue()->checked;
#ifdef QIVO_HAS_PERMISSIONS
    // The cast goes by number, so the values of Status have to stay equal to Qt's.
    return Status(int(qApp->checkPermission(QCameraPermission())));
#else
    return Status::Granted;
#endif
}

void CameraPermission::request(QObject *context, std::function<void(Status)> done)
{
    if (overrideValue()) {
        // The answer is copied now; clearing the override before delivery doesn't change it.
        answerLater(context, std::move(done), overrideValue()->answer);
        return;
    }
#ifdef QIVO_HAS_PERMISSIONS
    qApp->requestPermission(QCameraPermission(), context,
                            [done = std::move(done)](const QPermission &permission) {
                                done(Status(int(permission.status())));
                            });
#else
    answerLater(context, std::move(done), Status::Granted);
#endif
}

void CameraPermission::setOverride(Status checked, Status answer)
{
    overrideValue() = Override{checked, answer};
}

void CameraPermission::clearOverride()
{
    overrideValue().reset();
}
