/*
 * Builds the modal camera dialog and runs the button handshake for one still. A click on the
 * capture button locks it and emits captureRequested(); the picture itself is taken by whoever
 * listens, and the button stays locked until resetCaptureButton() is called. Cancelling goes
 * straight to QDialog::reject(). Size and position are worked out anew at each showing.
 */
#include "capture/CameraPickerDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace {
const char *const kCancelStyle =
    "QPushButton {  border: 1.5px solid #d0d7de; border-radius: 6px;  background-color: #ffffff; color: #24292f;  "
    "min-height: 36px; padding: 6px 20px;}QPushButton:hover { background-color: #f6f8fa; }";
const char *const kCaptureStyle =
    "QPushButton {  border: 3px solid transparent; border-radius: 6px;  color: #40493b; background-color: #D0F0C0;  "
    "font-weight: bold; min-height: 36px; padding: 6px 28px;}QPushButton:hover { background-color: #b0e0b0; }"
    "QPushButton:disabled { background-color: #eaeaea; color: #8c959f; }";
} // namespace

CameraPickerDialog::CameraPickerDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Kamera – Bild aufnehmen"));
    setWindowFlags(Qt::Dialog);
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog { background: #f6f8fa; color: #24292f; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->setContentsMargins(24, 24, 24, 24);

    hintLabel = new QLabel(tr("Kamera auf das Motiv richten und Aufnehmen drücken."), this);
    hintLabel->setWordWrap(true);
    hintLabel->setStyleSheet(QStringLiteral("background: transparent; font-size: 13px; color: #24292f;"));
    layout->addWidget(hintLabel);

    videoWidget = new QVideoWidget(this);
    videoWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    videoWidget->setMinimumSize(400, 300);
    videoWidget->setStyleSheet(QStringLiteral("QVideoWidget { background-color: #1a1a1a; border-radius: 10px; }"));
    // The stretch of 1 gives the preview all the spare height; the hint and the button row keep
    // their own.
    layout->addWidget(videoWidget, 1);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    cancelButton = new QPushButton(tr("Abbrechen"), this);
    cancelButton->setStyleSheet(QString::fromLatin1(kCancelStyle));
    captureButton = new QPushButton(tr("Aufnehmen"), this);
    captureButton->setStyleSheet(QString::fromLatin1(kCaptureStyle));
    row->addWidget(cancelButton);
    row->addStretch();
    row->addWidget(captureButton);
    layout->addLayout(row);

    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(captureButton, &QPushButton::clicked, this, &CameraPickerDialog::onCaptureClicked);
}

CameraPickerDialog::~CameraPickerDialog() = default;

// Counterpart of onCaptureClicked(): without this call after a capture, a dialog that stays in use
// would accept no second one.
void CameraPickerDialog::resetCaptureButton()
{
    captureButton->setEnabled(true);
    captureButton->setText(tr("Aufnehmen"));
}

// The button is locked before the signal goes out, so a second click cannot ask for another still,
// and a directly connected receiver may call resetCaptureButton() without its effect being
// overwritten here.
void CameraPickerDialog::onCaptureClicked()
{
    captureButton->setEnabled(false);
    captureButton->setText(tr("Aufnehmen …"));
    emit captureRequested();
}

void CameraPickerDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // Multiplying first matters, as 2 / 5 alone is 0 in integers. An available area of 1280 x
        // 720 gives 512 x 480; 1920 x 1040 would give 768 x 693 and is capped to 560 x 480.
        resize(qMin(available.width() * 2 / 5, 560), qMin(available.height() * 2 / 3, 480));
        // size() is read back because the layout's minimum can make the dialog larger than the
        // size asked for.
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}
