/*
 * Builds the camera window in code and reports to its owner by signals alone: it takes no picture
 * itself and connects no camera to the video widget. The owner attaches its stream to videoWidget
 * and listens for the photo request and for the closing.
 */
#include "capture/ExtraKamera.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace {
const char *const kPhotoButtonStyle =
    "QPushButton {  border: 3px solid;  border-color: transparent;  border-radius: 6px;  border-style: outset;  "
    "color: #40493b;  background-color: #D0F0C0;}QPushButton:hover {  border: 3px solid;  border-radius: 6px;  "
    "border-color: transparent;  background-color: #b0e0b0;  margin: 0px;}";
} // namespace

ExtraKamera::ExtraKamera()
    : QWidget(nullptr)
{
    setWindowTitle(tr("Foto aufnehmen"));
    setStyleSheet(QStringLiteral("background: #333333;"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::Dialog, true);

    videoWidget = new QVideoWidget(this);
    videoWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    photoButton = new QPushButton(tr("Foto aufnehmen"), this);
    photoButton->setMinimumSize(150, 75);
    // The window's style sheet also applies to its children, so the button needs its own colours.
    photoButton->setStyleSheet(QString::fromLatin1(kPhotoButtonStyle));
    // The photo is requested before the window closes.
    connect(photoButton, &QPushButton::clicked, this, &ExtraKamera::fotoAnfordern);
    // Qt calls slots in the order they were connected, so this connect has to stay after the one
    // that requests the photo.
    connect(photoButton, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(videoWidget);
    layout->addWidget(photoButton, 0, Qt::AlignCenter);
    layout->setContentsMargins(30, 30, 30, 30);
    layout->setSpacing(30);

    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(available.width() / 3, available.height() / 3);
        // Centred on the whole screen, not on the available area. With 1920 x 1080 and 1920 x 1040
        // available, the window is 640 x 346 and its top left corner lands at (640, 367).
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
    show();
}

// Reached through the photo button as well as the window's own close control, so the signal alone
// doesn't tell whether a photo was requested.
void ExtraKamera::closeEvent(QCloseEvent *event)
{
    emit extraCameraWirdGeschlossen();
    QWidget::closeEvent(event);
}
