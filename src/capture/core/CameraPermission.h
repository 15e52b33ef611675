#pragma once

#include <functional>

class QObject;

// The platform's camera permission. Qt before 6.5 has no permission API; there access counts
// as granted. Tests can put the answers of the check and of the request in place of the
// platform's.
namespace CameraPermission {

// The values of Qt::PermissionStatus.
enum class Status { Undetermined = 0, Granted = 1, Denied = 2 };

Status check();

// Asks the user; `done` runs later, on the event loop, with the answer, unless `context` is
// gone by then.
void request(QObject *context, std::function<void(Status)> done);

// Tests: `checked` is what check() returns and `answer` what a request answers, until
// clearOverride().
void setOverride(Status checked, Status answer = Status::Denied);
void clearOverride();

} // namespace CameraPermission
