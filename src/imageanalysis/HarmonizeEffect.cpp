/*
 * Runs one timed pass over a set of channels and paints their treatments over the source picture.
 * Timer ticks turn clock time into a progress between 0 and 1, store the strengths in the channels
 * and request a repaint; draw() then works from these stored values, so repaints between two ticks
 * look alike. The running flag gates both: without it ticks do nothing and the source is drawn
 * untouched.
 */
#include "imageanalysis/HarmonizeEffect.h"

#include "app/core/Clock.h"
#include "imageanalysis/core/HarmonizeEffectFilters.h"

#include <QDebug>
#include <QPainter>
#include <QTimer>

#include <algorithm>

HarmonizeEffect::HarmonizeEffect(qint64 durationMs, QObject *parent, int intervalMs, int detail)
    : QGraphicsEffect(parent)
    , m_timer(new QTimer(this))
    , m_durationMs(durationMs)
    , m_intervalMs(HarmonizeChannels::clampIntervalMs(intervalMs))
    , m_detail(HarmonizeChannels::clampDetail(detail))
{
    m_timer->setInterval(m_intervalMs);
    connect(m_timer, &QTimer::timeout, this, &HarmonizeEffect::onTick);
}

HarmonizeEffect::~HarmonizeEffect()
{
    m_timer->stop();
}

void HarmonizeEffect::start()
{
    // A restart during a pass drops the old one without finished().
    if (m_running) {
        m_running = false;
        m_timer->stop();
        update();
    }
    m_tickCount = 0;
    m_channels = HarmonizeChannels::randomizeChannels();
    // An invalid size matches no real source, so the first draw of the pass builds fresh colour
    // layers.
    m_cachedSourceSize = QSize();
    m_progressValue = 0.0;
    m_running = true;
    m_startedAtMs = Clock::currentMSecsSinceEpoch();
    m_timer->start();
    update();
}

void HarmonizeEffect::stop()
{
    m_running = false;
    m_timer->stop();
    update();
}

qint64 HarmonizeEffect::elapsedMs() const
{
    return m_running ? Clock::currentMSecsSinceEpoch() - m_startedAtMs : 0;
}

double HarmonizeEffect::progress() const
{
    if (!m_running)
        return 0.0;
    const qint64 elapsed = elapsedMs();
    // Avoids the division by zero: a zero duration counts as complete as soon as one millisecond
    // has passed.
    if (m_durationMs == 0)
        return elapsed > 0 ? 1.0 : 0.0;
    // 15000 ms of 60000 give 0.25; a clock set back during the pass gives 0 instead of a negative
    // value.
    return std::clamp(double(elapsed) / double(m_durationMs), 0.0, 1.0);
}

void HarmonizeEffect::onTick()
{
    if (!m_running)
        return;
    const double t = progress();
    m_progressValue = t;
    // Stays true for an empty channel list, which is why the early end below also asks for
    // channels.
    bool allFaded = true;
    for (HarmonizeChannel &channel : m_channels) {
        channel.value = HarmonizeChannels::channelStrengthAt(channel, t);
        allFaded = allFaded && channel.value < HarmonizeChannels::kActiveThreshold;
    }
    ++m_tickCount;
    // Logs on ticks 1, 101, 201 and so on, about every five seconds at 50 ms.
    if (!m_channels.isEmpty() && m_tickCount % 100 == 1) {
        qDebug() << "[HarmonizeEffect] t=" << QString::number(t, 'f', 3) << " | Aktive Kanäle:";
        for (const HarmonizeChannel &channel : std::as_const(m_channels)) {
            qDebug() << "   " << channel.levelName << "v=" << QString::number(channel.value, 'f', 3)
                     << (channel.value >= HarmonizeChannels::kActiveThreshold ? "  AKTIV" : "  (inaktiv)");
        }
    }
    update();
    emit tick();
    const bool fadedEarly = !m_channels.isEmpty() && autoFinish && allFaded && t > 0.5;
    if (t >= 1.0 || fadedEarly) {
        // Cleared before finished() goes out, so that a receiver sees the effect idle and may call
        // start() again.
        m_running = false;
        m_timer->stop();
        update();
        emit finished();
    }
}

void HarmonizeEffect::rebuildColorLayers(const QPixmap &source)
{
    m_cachedSourceSize = source.size();
    m_layers = HarmonizeFilters::buildColorLayers(source);
}

void HarmonizeEffect::draw(QPainter *painter)
{
    if (!m_running) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull()) {
        drawSource(painter);
        return;
    }
    if (source.size() != m_cachedSourceSize)
        rebuildColorLayers(source);

    painter->save();
    painter->setClipRect(QRect(offset, source.size()), Qt::ReplaceClip);
    painter->setClipping(true);
    QPixmap working = source;
    // Filters are chained, each working on the result of the one before, so the channel order
    // shapes the picture.
    for (const HarmonizeChannel &channel : std::as_const(m_channels)) {
        if (channel.value >= HarmonizeChannels::kActiveThreshold && HarmonizeChannels::isFilterKind(channel.kind)) {
            working = HarmonizeFilters::applyFilter(channel.kind, working,
                                                    channel.value * HarmonizeChannels::filterFactor(channel.kind), m_detail);
        }
    }
    // The filtered picture goes down before the overlays, which it would otherwise cover.
    painter->drawPixmap(offset, working);
    const QRect rect(offset, working.size());
    for (const HarmonizeChannel &channel : std::as_const(m_channels)) {
        if (channel.value >= HarmonizeChannels::kActiveThreshold && !HarmonizeChannels::isFilterKind(channel.kind))
            HarmonizeFilters::paintChannelOverlay(painter, working, offset, rect, channel, m_progressValue, m_detail, m_layers);
    }
    painter->restore();
}
