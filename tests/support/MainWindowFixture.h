#pragma once

#include <QList>
#include <QString>

#include <memory>

class Camera;
class QObject;
class QWidget;
struct KlientStruct;

// Builds the main window as at a start, answering whatever its construction asks (first-start
// installation messages and the like), so tests of other behaviour need not script them.
// Unless a camera session factory is installed (FakeCameraInstall), the window's camera has no
// video input, whatever cameras the machine has.
// It returns once the window has also built what it builds after its first paint.
std::unique_ptr<Camera> constructMainWindow();
// Waits until the window has built what it builds after its first paint and its start has
// asked what it asks; false on a timeout.
bool waitForConstruction(Camera *camera);
// Stores the settings key "isFirstStartAfterInstallation" as false, so windows built afterwards
// install no first data set and start on the data folder the test prepared.
void skipFirstDataSet();

// Makes the client the main window's current client, as the client window does, and answers
// the "Klient ausgewählt" confirmation that follows with OK.
void chooseClient(Camera *camera, const KlientStruct &client);

// The main form's objects of that name. The feature windows placed in the form's containers
// bring forms of their own whose object names repeat the main form's; they are left out.
QList<QObject *> formObjects(Camera *camera, const QString &name);
QObject *formObject(Camera *camera, const QString &name);

// Whether the widget, drawn alone, shows anything: its picture holds more than one colour.
bool drawsSomething(QWidget *widget);
