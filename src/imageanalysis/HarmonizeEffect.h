#pragma once

#include "imageanalysis/core/HarmonizeChannel.h"

#include <QGraphicsEffect>
#include <QList>
#include <QPixmap>
#include <QSize>

#include <array>

class QTimer;

// The animated picture effect of a harmonization run: six random channels whose treatments
// rise and fall along their waves and fade out over the run. A timer advances the channels;
// every step repaints the picture and emits tick(). The pass ends by itself when the run time
// is over (or, with autoFinish, once every channel has faded after half the run) and then emits
// finished(); stop() ends it silently. Time is read from the program's clock.
class HarmonizeEffect : public QGraphicsEffect
{
    Q_OBJECT

public:
    HarmonizeEffect(qint64 durationMs, QObject *parent = nullptr, int intervalMs = 50, int detail = 300);
    ~HarmonizeEffect() override;

    void start();
    void stop();
    double progress() const;
    qint64 elapsedMs() const;

    const QList<HarmonizeChannel> &channels() const { return m_channels; }
    bool isRunning() const { return m_running; }
    qint64 durationMs() const { return m_durationMs; }
    int intervalMs() const { return m_intervalMs; }
    int detail() const { return m_detail; }
    int tickCount() const { return m_tickCount; }

    // Off while a video is recorded: the pass then always lasts the whole run time.
    bool autoFinish = true;

signals:
    void tick();
    void finished();

public slots:
    void onTick();

protected:
    void draw(QPainter *painter) override;

private:
    void rebuildColorLayers(const QPixmap &source);

    QList<HarmonizeChannel> m_channels;
    QTimer *m_timer = nullptr;
    qint64 m_startedAtMs = 0;
    qint64 m_durationMs = 0;
    bool m_running = false;
    double m_progressValue = 0.0;
    std::array<QPixmap, 3> m_layers;  // red, green, blue
    QSize m_cachedSourceSize;
    int m_tickCount = 0;
    int m_intervalMs = 50;
    int m_detail = 300;
};
