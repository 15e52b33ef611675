#include "sending/SendungsTabellenObjekt.h"

#include "app/core/Clock.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QTimer>

#include <limits>

namespace {

const char kRowFinishedIcon[] = ":/resources/images/check-mark.png";
const char kRowAbortedIcon[] = ":/resources/images/cancel-cross.png";
const char kRowSavedIcon[] = ":/resources/images/file-tick.png";
const char kRowUploadedIcon[] = ":/resources/images/cloud-computing.png";

const QString kSofort = QStringLiteral("Sofort-Sendung");
const QString kStaffel = QStringLiteral("Staffel-Sendung");
const QString kDauer = QStringLiteral("Dauer-Sendung");
const QString kKopie = QStringLiteral("Kopie");

// Seconds from `from` to `to`; 0 when either is invalid.
qint64 rowSecondsBetween(const QDateTime &from, const QDateTime &to)
{
    return from.isValid() && to.isValid() ? from.secsTo(to) : 0;
}

void startIfIdle(QTimer *timer, int interval)
{
    if (!timer->isActive())
        timer->start(interval);
}

} // namespace

SendungsTabellenObjekt::SendungsTabellenObjekt(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    buildRowWidgets();
    statusTimer = new QTimer(this);
    animationTimer = new QTimer(this);
    connect(statusTimer, &QTimer::timeout, this, &SendungsTabellenObjekt::checkMyStatus);
    connect(animationTimer, &QTimer::timeout, this, &SendungsTabellenObjekt::createMultiASCI);
    barFrames = QStringLiteral("▁▃▄▅▆▇█▇▆▅▄▃");
    resetSpinner();
    frameIndex = 0;
    statusInterval = 1000;
}

void SendungsTabellenObjekt::buildRowWidgets()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignCenter);

    auto *iconHost = new QWidget(this);
    auto *iconLayout = new QHBoxLayout(iconHost);
    iconLayout->setContentsMargins(12, 3, 6, 3);
    iconLayout->setSpacing(0);
    iconLayout->setAlignment(Qt::AlignCenter);
    iconLabel = new QLabel(iconHost);
    iconLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    iconLabel->setAlignment(Qt::AlignCenter);
    iconLabel->setFont(QFont(QStringLiteral("Inter"), 24, QFont::Bold));
    iconLabel->setStyleSheet(QStringLiteral("color: white;"));
    iconLayout->addWidget(iconLabel);
    layout->addWidget(iconHost);

    textLabel = new QLabel(this);
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setWordWrap(true);
    textLabel->setMinimumWidth(150);
    textLabel->setStyleSheet(QStringLiteral("color: white;"));
    layout->addWidget(textLabel);
}

qint64 SendungsTabellenObjekt::percentOf(qint64 elapsed, qint64 total)
{
    return total <= 0 ? 0 : elapsed * 100 / total;
}

QString SendungsTabellenObjekt::percentText() const
{
    return QString::number(percentOf(elapsedSeconds, totalSeconds)) + QLatin1Char('%');
}

void SendungsTabellenObjekt::emitProgress(qint64 minimum, qint64 maximum, qint64 value)
{
    // The signal carries ints: a span beyond their range is scaled down, keeping the ratio.
    constexpr qint64 limit = std::numeric_limits<int>::max();
    const qint64 largest = qMax(qMax(qAbs(minimum), qAbs(maximum)), qAbs(value));
    if (largest > limit) {
        const qint64 divisor = largest / limit + 1;
        minimum /= divisor;
        maximum /= divisor;
        value /= divisor;
    }
    emit signal_aktualisiereProgressBar(nameSendung, int(minimum), int(maximum), int(value));
}

void SendungsTabellenObjekt::setBackground(int red, int green, int blue)
{
    setStyleSheet(QStringLiteral("background: rgb(%1,%2,%3);").arg(red).arg(green).arg(blue));
}

void SendungsTabellenObjekt::setStateText(const QString &text)
{
    textLabel->setText(text);
}

void SendungsTabellenObjekt::setFinalIcon(const QString &resource)
{
    // Every tick of a finished row shows its icon again: it is scaled once and then shared.
    const QString key = QStringLiteral("qivo-sendung-state-icon:") + resource;
    QPixmap icon;
    if (!QPixmapCache::find(key, &icon)) {
        icon = QPixmap(resource);
        if (!icon.isNull())
            icon = icon.scaled(18, 18, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, icon);
    }
    iconLabel->setPixmap(icon);
}

void SendungsTabellenObjekt::resetSpinner()
{
    spinnerFrames = {QStringLiteral("▹▹▹▹▹▹▹▹"), QStringLiteral("▸▹▹▹▹▹▹▹"), QStringLiteral("▹▸▹▹▹▹▹▹"),
                     QStringLiteral("▹▹▸▹▹▹▹▹"), QStringLiteral("▹▹▹▸▹▹▹▹"), QStringLiteral("▹▹▹▹▸▹▹▹"),
                     QStringLiteral("▹▹▹▹▹▸▹▹"), QStringLiteral("▹▹▹▹▹▹▸▹"), QStringLiteral("▹▹▹▹▹▹▹▸")};
}

void SendungsTabellenObjekt::setzeFarbeNachTyp()
{
    if (waiting)
        setBackground(0, 175, 185);
    else if (typ == kSofort)
        setBackground(240, 113, 103);
    else if (typ == kStaffel)
        setBackground(255, 155, 66);
    else if (typ == kDauer)
        setBackground(173, 122, 153);
    else if (typ == kKopie)
        setBackground(91, 192, 235);
    else
        setBackground(231, 229, 229);
}

void SendungsTabellenObjekt::checkMyStatus()
{
    now = Clock::now();
    totalSeconds = rowSecondsBetween(progressStart, endeSendung);
    elapsedSeconds = rowSecondsBetween(progressStart, now);
    setzeFarbeNachTyp();

    if (rowSecondsBetween(now, endeSendung) <= 0) {
        statusBeendet();
    } else {
        active = true;
        waiting = false;
        startIfIdle(statusTimer, statusInterval);
        if (typ == kSofort) {
            if (rowSecondsBetween(now, progressStart) > 0)
                warten();
            if (rowSecondsBetween(now, progressStart) <= 0)
                sofortInSendung();
        }
        if (typ != kDauer)
            emitProgress(0, totalSeconds, elapsedSeconds);
        if (typ == kStaffel)
            staffelSendung();
        if (typ == kDauer)
            dauerSendung();
        else if (typ == kKopie)
            kopieSendung();
    }

    if (typ == QLatin1String("Sicherung"))
        typSicherung();
    if (typ == QLatin1String("Datei"))
        typDatei();
    if (typ == QLatin1String("Upload"))
        typUpload();
}

void SendungsTabellenObjekt::warten()
{
    active = true;
    waiting = true;
    setStateText(tr("Waiting for start "));
    textLabel->setStyleSheet(QStringLiteral("color: white;"));
    resetSpinner();
    frameIndex = 0;
    startIfIdle(animationTimer, 80);
    startIfIdle(statusTimer, statusInterval);
    emitProgress(0, 1, 0);
}

void SendungsTabellenObjekt::sofortInSendung()
{
    active = true;
    waiting = false;
    emitProgress(0, totalSeconds, elapsedSeconds);
    startIfIdle(statusTimer, statusInterval);
    if (typ != kDauer)
        emitProgress(0, totalSeconds, elapsedSeconds);
    if (typ == kSofort) {
        setStateText(tr("Transfer active... ") + percentText());
        resetSpinner();
        frameIndex = 0;
        startIfIdle(animationTimer, 120);
    }
}

void SendungsTabellenObjekt::staffelSendung()
{
    if (staffelStart.isValid() && now.secsTo(staffelStart) > 0) {
        waiting = true;
        setzeFarbeNachTyp();
        setStateText(tr("Waiting for staffel start"));
        textLabel->setStyleSheet(QStringLiteral("color: white;"));
        resetSpinner();
        startIfIdle(animationTimer, 120);
        return;
    }
    waiting = false;
    setzeFarbeNachTyp();
    setStateText(tr("Relay broadcast ") + percentText());
    resetSpinner();
    startIfIdle(animationTimer, 120);
    emitProgress(0, totalSeconds, elapsedSeconds);
}

void SendungsTabellenObjekt::dauerSendung()
{
    setStateText(tr("Transfer in progress... "));
    resetSpinner();
    startIfIdle(animationTimer, 120);
}

void SendungsTabellenObjekt::kopieSendung()
{
    setStateText(tr("Copying process running ") + percentText());
    resetSpinner();
    startIfIdle(animationTimer, 120);
}

void SendungsTabellenObjekt::statusBeendet()
{
    active = false;
    waiting = false;
    statusTimer->stop();
    animationTimer->stop();
    if (status != QLatin1String("Aborted")) {
        setBackground(117, 142, 79);
        setStateText(tr("Finished"));
        setFinalIcon(QString::fromLatin1(kRowFinishedIcon));
    } else {
        setBackground(167, 160, 160);
        setStateText(tr("Aborted"));
        setFinalIcon(QString::fromLatin1(kRowAbortedIcon));
    }
    emitProgress(0, 1, 0);
    emit signal_disableStopButtonInTabelle(stopButton);
}

void SendungsTabellenObjekt::typSicherung()
{
    setBackground(255, 188, 66);
    setStateText(tr("Saved"));
    animationTimer->stop();
    setFinalIcon(QString::fromLatin1(kRowSavedIcon));
    emit signal_disableStopButtonInTabelle(stopButton);
}

void SendungsTabellenObjekt::typDatei()
{
    typSicherung();
}

void SendungsTabellenObjekt::typUpload()
{
    setBackground(57, 147, 221);
    setStateText(tr("Finished"));
    animationTimer->stop();
    setFinalIcon(QString::fromLatin1(kRowUploadedIcon));
    emit signal_disableStopButtonInTabelle(stopButton);
}

void SendungsTabellenObjekt::stopSendung()
{
    active = false;
    waiting = false;
    statusTimer->stop();
    animationTimer->stop();
    setFinalIcon(QString::fromLatin1(kRowAbortedIcon));
    setStateText(tr("Aborted"));
    setBackground(167, 160, 160);
    emitProgress(0, 1, 0);
    emit signal_disableStopButtonInTabelle(stopButton);
}

void SendungsTabellenObjekt::createMultiASCI()
{
    frameIndex = frameIndex < spinnerFrames.size() - 1 ? frameIndex + 1 : 0;
    spinnerText = spinnerFrames.value(frameIndex);
    iconLabel->setText(QStringLiteral("<pre style='font-size:24pt;'>") + spinnerText + QStringLiteral("</pre>"));
}

QString SendungsTabellenObjekt::createASCI()
{
    frameIndex = frameIndex == barFrames.size() - 1 ? 0 : frameIndex + 1;
    barText = QLatin1Char(' ') + barFrames.mid(frameIndex, 1);
    return barText;
}

QPushButton *createColoredButton(const QString &text, const QColor &colour)
{
    auto *button = new QPushButton(text);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; font-size: 13px; font-weight: bold; "
                                         "border-radius: 5px; height: 40px; padding: 5px 10px; } "
                                         "QPushButton:hover { background-color: %2; }")
                              .arg(colour.name(), colour.darker(150).name()));
    return button;
}
