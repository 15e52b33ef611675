/*
 * Gives harmonize dialogs their shared behaviour for video size estimate, photo preview, photo
 * intake and a settings button on a check box. The functions keep no state: the caller passes in
 * its widgets and its photo. File and camera intake overwrite that photo only once a new picture
 * is there and then call `changed`, where the caller can refresh what depends on it.
 */
#include "imageanalysis/HarmonizeDialogControls.h"

#include "app/ChosenPicture.h"
#include "app/core/PictureKind.h"
#include "app/Prompt.h"
#include "imageanalysis/RightOverlayButtonFilter.h"
#include "imageanalysis/core/HarmonizeDialogRules.h"
#include "mainwindow/Camera.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Free functions have no tr() of their own, so the context is named here. A text that has no
// translation in this context comes back unchanged.
QString harmonizeText(const char *text)
{
    return QCoreApplication::translate("BildanalyseModul", text);
}

} // namespace

// Starts at the widget itself and climbs the QObject parents, which also leads from a dialog to
// the window it was given as parent. A null widget gives null.
Camera *mainWindowAbove(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent()) {
        if (auto *camera = qobject_cast<Camera *>(object))
            return camera;
    }
    return nullptr;
}

void updateVideoSizeEstimate(QAbstractButton *smallQuality, QLabel *estimate, bool immediateRun,
                             QSpinBox *harmonizeMinutes, QSpinBox *durationMinutes)
{
    if (!estimate)
        return;
    // An immediate run is measured by its own minutes box, any other by the duration box. A
    // missing box counts as 1 minute, a missing quality button as not small.
    QSpinBox *minutesBox = immediateRun ? harmonizeMinutes : durationMinutes;
    const int minutes = minutesBox ? minutesBox->value() : 1;
    const bool small = smallQuality && smallQuality->isChecked();
    estimate->setText(harmonizeText("Voraussichtliche Größe: ~ %1 MB (%2)")
                          .arg(harmonizeVideoSizeText(minutes, small),
                               harmonizeText("Näherung; abhängig vom Bildinhalt")));
}

void updatePhotoPreviewLabel(QLabel *preview, const QPixmap &photo)
{
    if (!preview)
        return;
    if (photo.isNull()) {
        preview->setPixmap(QPixmap());
        preview->setText(harmonizeText("Kein Foto geladen"));
        return;
    }
    preview->setText(QString());
    // A label without usable contents area falls back to its whole size. The photo keeps its
    // proportions: 400 x 300 in a room of 200 x 200 becomes 200 x 150.
    QSize room = preview->contentsRect().size();
    if (room.isEmpty())
        room = preview->size();
    preview->setPixmap(photo.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Accepting needs both a photo and a text that is more than blanks; "   " trims to nothing and
// keeps the button off, as does a missing text field.
void updateManualTargetAcceptButton(QAbstractButton *accept, QLineEdit *text, const QPixmap &photo)
{
    if (!accept)
        return;
    accept->setEnabled(!photo.isNull() && text && !text->text().trimmed().isEmpty());
}

// The same rule for a text field of several lines.
void updateManualTargetAcceptButton(QAbstractButton *accept, QPlainTextEdit *text, const QPixmap &photo)
{
    if (!accept)
        return;
    accept->setEnabled(!photo.isNull() && text && !text->toPlainText().trimmed().isEmpty());
}

void loadPhotoFromFile(QWidget *dialog, QPixmap &photo, const std::function<void()> &changed)
{
    const QString path = Prompt::openFileName(
        dialog, harmonizeText("Foto laden"), QString(),
        PictureKind::fileDialogFilter());
    if (path.isEmpty())
        return;
    bool refused = false;
    // Loaded into a variable of its own, so a failure leaves the caller's photo as it was. With
    // `refused` set, no further message is shown here.
    const QPixmap loaded = ChosenPicture::loadPixmap(dialog, path, PictureIntake::kPhotoSide, &refused);
    if (loaded.isNull()) {
        if (!refused)
            Prompt::warning(dialog, harmonizeText("Fehler"),
                            harmonizeText("Bilddatei konnte nicht geladen werden:\n%1").arg(path));
        return;
    }
    photo = loaded;
    if (changed)
        changed();
}

void takePhotoWithCamera(QWidget *dialog, QWidget *fallback, QPixmap &photo, const std::function<void()> &changed)
{
    // The dialog's own parents are searched first; `fallback` helps when the dialog does not hang
    // below the main window.
    Camera *camera = mainWindowAbove(dialog);
    if (!camera)
        camera = mainWindowAbove(fallback);
    if (!camera) {
        Prompt::warning(dialog, harmonizeText("Kamera"), harmonizeText("Kamera ist derzeit nicht verfügbar."));
        return;
    }
    const QPixmap captured = camera->capturePixmapWithCameraPicker(dialog);
    // Without a captured picture the old photo stays, and no message is shown here.
    if (captured.isNull())
        return;
    photo = captured;
    if (changed)
        changed();
}

QToolButton *placeSettingsOverlayButton(const QString &checkBoxSheet, const QString &buttonSheet, QCheckBox *checkBox,
                                        const QString &toolTip)
{
    if (!checkBox)
        return nullptr;
    // The padding keeps 22 pixels free at the right edge for the 18 pixel button, so the box's
    // text does not run under it.
    checkBox->setStyleSheet(checkBoxSheet + QStringLiteral(" QCheckBox { padding-right: 22px; }"));
    // As a child of the check box the button is shown, hidden and deleted together with it.
    auto *button = new QToolButton(checkBox);
    button->setIcon(QIcon(QStringLiteral(":/icons/settings.png")));
    button->setIconSize(QSize(14, 14));
    button->setFixedSize(18, 18);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // Tab reaches it after its box, as every other button.
    button->setFocusPolicy(Qt::TabFocus);
    button->setToolTip(toolTip);
    // A gear alone: a screen reader names it by what it opens.
    button->setAccessibleName(toolTip);
    button->setStyleSheet(buttonSheet);
    // The button has a fixed size but gets no position in this function; the filter is given both
    // widgets and sees the check box's events.
    checkBox->installEventFilter(new RightOverlayButtonFilter(checkBox, button, checkBox));
    button->raise();
    return button;
}
