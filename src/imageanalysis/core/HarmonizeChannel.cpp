/*
 * Picks the six random channels of a harmonization pass and computes how strong each one is at a
 * given progress. randomizeChannels shuffles the rows of the fixed table, copies the first six
 * into channels, fills in random wave values and takes the starting strength from
 * channelStrengthAt. The same function gives the strength for any later progress from the
 * channel's fields alone, without further random draws.
 */
#include "imageanalysis/core/HarmonizeChannel.h"

#include "app/core/Random.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace HarmonizeChannels {

namespace {

// A 32-bit draw scaled into [0, n).
quint32 boundedDraw(quint32 n)
{
    // Multiplying and keeping the upper half maps the draw without a division: for n = 3 a draw of
    // 2^31 gives 1.5, cut to 1. The 64-bit product cannot overflow.
    return quint32((quint64(Random::generate()) * n) >> 32);
}

// The upper 53 bits of a 64-bit draw as a double in [0, 1).
double uniformDraw()
{
    return double(Random::generator().generate64() >> 11) * 0x1.0p-53;
}

} // namespace

const std::array<HarmonizeChannelTemplate, 16> &channelTable()
{
    // The rows are not sorted by kind, so a row index must not be used as a kind. The last three
    // numbers are the shortest and longest share of the run, then the amplitude.
    static const std::array<HarmonizeChannelTemplate, 16> table{{
        {9, "NGTV", QColor(255, 120, 0), 0.10, 0.40, 1.00},
        {3, "BRIG", QColor(255, 200, 60), 0.15, 0.50, 0.90},
        {2, "NOIS", QColor(220, 220, 60), 0.20, 0.55, 0.95},
        {12, "POST", QColor(255, 60, 180), 0.10, 0.50, 1.00},
        {16, "EDGE", QColor(60, 255, 220), 0.15, 0.55, 0.95},
        {4, "CHRM", QColor(190, 100, 255), 0.35, 0.75, 1.00},
        {11, "SWAP", QColor(100, 200, 255), 0.30, 0.70, 1.00},
        {1, "BLUR", QColor(80, 160, 255), 0.30, 0.70, 0.95},
        {0, "TINT", QColor(220, 60, 60), 0.40, 0.80, 1.00},
        {7, "PIXL", QColor(200, 150, 255), 0.20, 0.65, 0.95},
        {14, "SHRP", QColor(180, 255, 100), 0.25, 0.65, 0.90},
        {13, "EMBS", QColor(200, 160, 80), 0.35, 0.70, 0.90},
        {8, "THRM", QColor(255, 160, 0), 0.50, 1.00, 1.00},
        {10, "DSAT", QColor(160, 200, 160), 0.65, 1.00, 0.95},
        {5, "VIGN", QColor(100, 180, 100), 0.60, 1.00, 1.00},
        {15, "GLOW", QColor(255, 240, 120), 0.55, 1.00, 1.00},
    }};
    return table;
}

const std::array<const char *, kChannelCount> &levelNames()
{
    static const std::array<const char *, kChannelCount> names{
        "Strukturelle Ebene", "Biochemische Ebene", "Rhythmische Ebene",
        "Mentale Ebene", "Emotionale Ebene", "Seelische Ebene"};
    return names;
}

QString waveName(int waveForm)
{
    switch (waveForm) {
    case 0: return QStringLiteral("Sine");
    case 1: return QStringLiteral("Sawtooth");
    case 2: return QStringLiteral("Triangle");
    default: return QString();
    }
}

double channelStrengthAt(const HarmonizeChannel &channel, double t)
{
    // Leaving here also keeps a durationRatio of 0 out of the division below, as long as t is not
    // negative.
    if (t >= channel.durationRatio)
        return 0.0;
    // Progress within the channel's own active time, so frequency counts waves over that time and
    // not over the whole run.
    const double x = t / channel.durationRatio;
    double w = 0.0;
    if (channel.waveForm == 0) {
        w = 0.5 + 0.5 * std::sin(2.0 * M_PI * channel.frequency * x + channel.phase);
    } else if (channel.waveForm == 1 || channel.waveForm == 2) {
        // Position within the current wave. fmod keeps the sign of its input, so a negative phase
        // is brought back into 0..1 by the next step.
        double a = std::fmod(channel.frequency * x + channel.phase / (2.0 * M_PI), 1.0);
        if (a < 0)
            a += 1.0;
        if (channel.waveForm == 1)
            w = 1.0 - a;
        else
            w = a < 0.5 ? 2.0 * a : 2.0 - 2.0 * a;
    }
    // The 0.15 keeps some strength in the trough of the wave, so only the falling envelope brings
    // the channel to 0. A sine with amplitude 1, frequency 2, phase 0 and durationRatio 0.5 has x
    // = 0.5 and w = 0.5 at t = 0.25, giving 0.5 * 0.575 = 0.2875.
    return (1.0 - x) * channel.amplitude * (0.15 + 0.85 * w);
}

QList<HarmonizeChannel> randomizeChannels()
{
    std::array<int, 16> rows;
    std::iota(rows.begin(), rows.end(), 0);
    // A Fisher-Yates shuffle: each place swaps with a random one at or below it. Since rows holds
    // each index once, the six channels taken from its front come from different rows.
    for (int i = 15; i >= 1; --i)
        std::swap(rows[size_t(i)], rows[boundedDraw(quint32(i + 1))]);

    QList<HarmonizeChannel> channels(kChannelCount);
    qDebug() << "[HarmonizeEffect] Gewählte Kanäle:";
    for (int i = 0; i < kChannelCount; ++i) {
        const HarmonizeChannelTemplate &row = channelTable()[size_t(rows[size_t(i)])];
        HarmonizeChannel &channel = channels[i];
        channel.kind = row.kind;
        channel.color = row.color;
        channel.amplitude = row.amplitude;
        channel.levelName = QString::fromUtf8(levelNames()[size_t(i)]);
        channel.waveForm = int(boundedDraw(3));
        channel.frequency = 2.0 + 18.0 * uniformDraw();
        channel.phase = 2.0 * M_PI * uniformDraw();
        // A point between the row's limits: for 0.10 and 0.40 a draw of 0.5 gives 0.25.
        channel.durationRatio = row.durationRatioMin
            + (row.durationRatioMax - row.durationRatioMin) * uniformDraw();
        // This needs the wave, frequency, phase, duration and amplitude set above. At t = 0 the
        // envelope is still full, so a sine with phase 0 starts at 0.575 of its amplitude.
        channel.value = channelStrengthAt(channel, 0.0);
        qDebug() << "  CH" << i << row.code << "| Welle:" << waveName(channel.waveForm)
                 << "| Freq:" << QString::number(channel.frequency, 'f', 1)
                 << "| DurationRatio:" << QString::number(channel.durationRatio, 'f', 2)
                 << "| StartValue:" << QString::number(channel.value, 'f', 3);
    }
    return channels;
}

int clampIntervalMs(int intervalMs)
{
    // The limits correspond to about 30 and 5 steps per second.
    return std::clamp(intervalMs, 33, 200);
}

int clampDetail(int detail)
{
    return std::clamp(detail, 120, 500);
}

double filterFactor(int kind)
{
    // The cases must cover the same kinds as isFilterKind; a kind added only there would get
    // factor 0. A channel of kind 9 with value 0.5 gets 0.5 * 0.82 = 0.41.
    switch (kind) {
    case 7: return 1.0;
    case 8: return 0.92;
    case 9: return 0.82;
    case 10: return 0.94;
    case 11: return 0.82;
    case 12: return 1.0;
    case 13: return 0.85;
    case 14: return 0.8;
    default: return 0.0;
    }
}

bool isFilterKind(int kind)
{
    return kind >= 7 && kind <= 14;
}

} // namespace HarmonizeChannels
