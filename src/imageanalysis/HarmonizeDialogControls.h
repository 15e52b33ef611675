#pragma once

#include <QPixmap>

#include <functional>

class Camera;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QString;
class QToolButton;
class QWidget;

// Controls of the harmonization dialogs that the dialogs bind to their own widgets.

// The main window among the widget and its ancestors; null when there is none.
Camera *mainWindowAbove(QWidget *widget);

// "Voraussichtliche Größe: ~ … MB (…)" for the chosen quality and duration. An immediate run
// lasts as long as the harmonization itself, so its minutes come from that box.
void updateVideoSizeEstimate(QAbstractButton *smallQuality, QLabel *estimate, bool immediateRun,
                             QSpinBox *harmonizeMinutes, QSpinBox *durationMinutes);

// The manual target's photo scaled into the preview label, or "Kein Foto geladen".
void updatePhotoPreviewLabel(QLabel *preview, const QPixmap &photo);

// The manual target dialog accepts a target with a photo and a text, as the target dialog
// needs both for the manual card.
void updateManualTargetAcceptButton(QAbstractButton *accept, QLineEdit *text, const QPixmap &photo);
void updateManualTargetAcceptButton(QAbstractButton *accept, QPlainTextEdit *text, const QPixmap &photo);

// "Foto laden…": a picture file chosen by the practitioner becomes the photo; a file that is
// not a picture is reported and the photo stays. `changed` runs after a new photo.
void loadPhotoFromFile(QWidget *dialog, QPixmap &photo, const std::function<void()> &changed);

// "Foto mit Kamera machen…": the main window's camera picker over the dialog; without a main
// window among the ancestors of the dialog or of the fallback widget the camera is reported as
// unavailable. A cancelled capture leaves the photo as it is.
void takePhotoWithCamera(QWidget *dialog, QWidget *fallback, QPixmap &photo, const std::function<void()> &changed);

// A small settings button laid over the right end of a check box, kept there when the box
// changes size. The box's sheet gets room for it; the button takes the given sheet.
QToolButton *placeSettingsOverlayButton(const QString &checkBoxSheet, const QString &buttonSheet, QCheckBox *checkBox,
                                        const QString &toolTip);
