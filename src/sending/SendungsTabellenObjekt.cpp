#include "sending/SendungsTabellenObjekt.h"

#include "app/core/Clock.h"
#include "imageanalysis/core/TextContrast.h"
#include "sending/core/RowTicker.h"

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QVBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>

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

void startIfIdle(RowTicker *timer, int interval)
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
    statusTimer = new RowTicker(this);
    animationTimer = new RowTicker(this);
    animationTimer->setGate([this] { return isOnScreen(); });
    connect(statusTimer, &RowTicker::timeout, this, &SendungsTabellenObjekt::checkMyStatus);
    connect(animationTimer, &RowTicker::timeout, this, &SendungsTabellenObjekt::createMultiASCI);
    barFrames = QStringLiteral("▁▃▄▅▆▇█▇▆▅▄▃");
    resetSpinner();
    frameIndex = 0;
    statusInterval = 1000;
}

namespace {

// Space between the row's edges and its spinner and text.
constexpr int kRowSideMargin = 6;
constexpr int kRowTopMargin = 3;

// The narrowest the state text may be; it wraps onto further lines within that width.
constexpr int kRowTextMinimumWidth = 150;

} // namespace

void SendungsTabellenObjekt::buildRowWidgets()
{
    // The spinner (or the final icon) over the state text, which wraps onto a second line: the
    // row is narrow, so the whole send list fits the main window's default width.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kRowSideMargin, kRowTopMargin, kRowSideMargin, kRowTopMargin);
    layout->setSpacing(0);

    iconLabel = new QLabel(this);
    // The spinner turns several times a second in every row in view: plain text in a fixed
    // box, so a frame neither parses markup nor lays out the row again.
    iconLabel->setTextFormat(Qt::PlainText);
    iconLabel->setAlignment(Qt::AlignCenter);
    QFont spinnerFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    spinnerFont.setPointSize(12);
    spinnerFont.setBold(true);
    iconLabel->setFont(spinnerFont);
    iconLabel->setStyleSheet(m_textColour);
    // Its box follows the type the label is drawn in, which the theme's style sheet may set
    // over the font above and which another font size changes.
    iconLabel->installEventFilter(this);
    fitSpinnerToType();
    layout->addWidget(iconLabel, 0, Qt::AlignHCenter);

    textLabel = new QLabel(this);
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setWordWrap(true);
    textLabel->setMinimumWidth(kRowTextMinimumWidth);
    textLabel->setStyleSheet(m_textColour);
    layout->addWidget(textLabel, 1);
}

void SendungsTabellenObjekt::fitSpinnerToType()
{
    const QFontMetrics metrics = iconLabel->fontMetrics();
    const QSize need(qMax(metrics.horizontalAdvance(QStringLiteral("▸▹▹▹▹▹▹▹")) + 4, 18), qMax(metrics.height(), 18));
    if (iconLabel->size() != need || iconLabel->minimumSize() != need || iconLabel->maximumSize() != need)
        iconLabel->setFixedSize(need);
}

bool SendungsTabellenObjekt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == iconLabel
        && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
            || event->type() == QEvent::Polish))
        fitSpinnerToType();
    return QWidget::eventFilter(watched, event);
}

QStringList SendungsTabellenObjekt::stateTexts()
{
    QStringList texts{tr("Waiting for start "), tr("Waiting for staffel start"), tr("Transfer in progress... "),
                      tr("Finished"), tr("Aborted"), tr("Saved"), tr("Time unreadable")};
    // Figures differ in width: "100%" may be narrower than "88%".
    for (const char *percent : {"100%", "88%", "00%"})
        for (const QString &running : {tr("Transfer active... "), tr("Relay broadcast "), tr("Copying process running ")})
            texts << running + QLatin1String(percent);
    return texts;
}

QSize SendungsTabellenObjekt::neededSize(QWidget *host)
{
    // Made where the rows live, it gets the type they get.
    SendungsTabellenObjekt probe(host);
    probe.hide();
    // With the see-through background the send list gives its rows, which brings the style
    // sheet's type to the row.
    probe.setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);"));
    probe.ensurePolished();
    probe.textLabel->ensurePolished();
    const QFontMetrics metrics = probe.textLabel->fontMetrics();
    const QStringList texts = stateTexts();
    // As wide as the widest word of any state text, so no word is broken, and no narrower than
    // the text's minimum or the spinner.
    int textWidth = kRowTextMinimumWidth;
    for (const QString &text : texts) {
        for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            textWidth = qMax(textWidth, metrics.horizontalAdvance(word) + 2);
    }
    textWidth = qMax(textWidth, probe.iconLabel->width());
    // As high as the spinner and the state text that wraps onto the most lines.
    int textHeight = metrics.height();
    for (const QString &text : texts) {
        const QRect shown = metrics.boundingRect(QRect(0, 0, textWidth, 10000), Qt::AlignCenter | Qt::TextWordWrap, text);
        textHeight = qMax(textHeight, shown.height());
    }
    return {textWidth + 2 * kRowSideMargin, probe.iconLabel->height() + textHeight + 2 * kRowTopMargin + 2};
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

bool SendungsTabellenObjekt::isOnScreen() const
{
    // Asked for every running row several times a second: the geometry against the parent's
    // rectangle (the list's viewport) is enough, where the visible region would look at every
    // other cell of the list.
    const QWidget *parent = parentWidget();
    return isVisible() && (!parent || geometry().intersects(parent->rect())) && !window()->isMinimized();
}

void SendungsTabellenObjekt::setBackground(int red, int green, int blue)
{
    // A style sheet set again re-polishes the row and its labels: only a new colour is set.
    const QString sheet = QStringLiteral("background: rgb(%1,%2,%3);").arg(red).arg(green).arg(blue);
    if (styleSheet() == sheet)
        return;
    setStyleSheet(sheet);
    // White stays where it stands out (3:1); on the light colours the theme's dark text does.
    m_textColour = QStringLiteral("color: %1;").arg(textColourOnFill(QColor(red, green, blue)).name());
    setReadableTextColour();
}

void SendungsTabellenObjekt::setReadableTextColour()
{
    if (textLabel->styleSheet() != m_textColour)
        textLabel->setStyleSheet(m_textColour);
    if (iconLabel->styleSheet() != m_textColour)
        iconLabel->setStyleSheet(m_textColour);
}

void SendungsTabellenObjekt::setStateText(const QString &text)
{
    if (textLabel->text() == text)
        return;
    textLabel->setText(text);
    // Screen readers read the state with the row's name.
    setAccessibleDescription(text);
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
    if (iconLabel->pixmap().cacheKey() != icon.cacheKey() || iconLabel->pixmap().isNull())
        iconLabel->setPixmap(icon);
}

void SendungsTabellenObjekt::startSpinner(int interval)
{
    if (animationTimer->isActive())
        return;
    // The spinner shows from the start, not only from its first turn on: its place above the
    // state text stays filled.
    iconLabel->setText(spinnerFrames.value(frameIndex));
    animationTimer->start(interval);
}

void SendungsTabellenObjekt::resetSpinner()
{
    static const QList<QString> frames = {QStringLiteral("▹▹▹▹▹▹▹▹"), QStringLiteral("▸▹▹▹▹▹▹▹"), QStringLiteral("▹▸▹▹▹▹▹▹"),
                     QStringLiteral("▹▹▸▹▹▹▹▹"), QStringLiteral("▹▹▹▸▹▹▹▹"), QStringLiteral("▹▹▹▹▸▹▹▹"),
                     QStringLiteral("▹▹▹▹▹▸▹▹"), QStringLiteral("▹▹▹▹▹▹▸▹"), QStringLiteral("▹▹▹▹▹▹▹▸")};
    spinnerFrames = frames;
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
    if (timeUnreadable) {
        zeitUnlesbar();
        return;
    }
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
    setReadableTextColour();
    resetSpinner();
    frameIndex = 0;
    startSpinner(80);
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
        startSpinner(120);
    }
}

void SendungsTabellenObjekt::staffelSendung()
{
    if (staffelStart.isValid() && now.secsTo(staffelStart) > 0) {
        waiting = true;
        setzeFarbeNachTyp();
        setStateText(tr("Waiting for staffel start"));
        setReadableTextColour();
        resetSpinner();
        startSpinner(120);
        return;
    }
    waiting = false;
    setzeFarbeNachTyp();
    setStateText(tr("Relay broadcast ") + percentText());
    resetSpinner();
    startSpinner(120);
    emitProgress(0, totalSeconds, elapsedSeconds);
}

void SendungsTabellenObjekt::dauerSendung()
{
    setStateText(tr("Transfer in progress... "));
    resetSpinner();
    startSpinner(120);
}

void SendungsTabellenObjekt::kopieSendung()
{
    setStateText(tr("Copying process running ") + percentText());
    resetSpinner();
    startSpinner(120);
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

void SendungsTabellenObjekt::zeitUnlesbar()
{
    // Left as it is: neither waiting, running nor over, and the file is not touched.
    active = false;
    waiting = false;
    statusTimer->stop();
    animationTimer->stop();
    setBackground(231, 229, 229);
    setStateText(tr("Time unreadable"));
    iconLabel->clear();
    emitProgress(0, 1, 0);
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
    // The spinner in a size that fits the list's 35 px rows beside the state text.
    iconLabel->setText(spinnerText);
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
    // A frame a shade darker than the face, so that a light button stands out from a light
    // dialog; a button that cannot be chosen is grey, not the colour of the others.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; font-size: 13px; font-weight: bold; "
                                         "border: 1px solid %3; border-radius: 5px; height: 40px; padding: 5px 10px; } "
                                         "QPushButton:hover { background-color: %2; } "
                                         "QPushButton:disabled { background-color: #ececec; border-color: #c4c4c4; "
                                         "color: #767676; }")
                              .arg(colour.name(), colour.darker(150).name(), colour.darker(170).name()));
    return button;
}
