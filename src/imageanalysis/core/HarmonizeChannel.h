#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <array>

// One row of the fixed table of effect channels: the treatment's kind, its four-letter code,
// the colour the head-up display shows for it, the share of the run it may stay active and
// its strength.
struct HarmonizeChannelTemplate
{
    int kind;
    const char *code;
    QColor color;
    double durationRatioMin;
    double durationRatioMax;
    double amplitude;
};

// One active channel of a harmonization pass.
struct HarmonizeChannel
{
    int kind = 0;
    QString levelName;
    QColor color;
    int waveForm = 0;  // 0 sine, 1 falling sawtooth, 2 triangle
    double frequency = 1.0;
    double phase = 0.0;
    double durationRatio = 1.0;
    double amplitude = 1.0;
    double value = 0.0;
};

namespace HarmonizeChannels {

constexpr int kChannelCount = 6;
// A channel below this strength paints nothing and counts as faded.
constexpr double kActiveThreshold = 0.005;

const std::array<HarmonizeChannelTemplate, 16> &channelTable();
// The display names of the six channel slots.
const std::array<const char *, kChannelCount> &levelNames();
QString waveName(int waveForm);

// The strength of `channel` at progress t in 0..1: a wave under an envelope falling to 0 at
// the channel's durationRatio.
double channelStrengthAt(const HarmonizeChannel &channel, double t);

// Six channels of six different table rows, with random wave, frequency, phase and duration,
// drawn from the program's random generator; logged through qDebug.
QList<HarmonizeChannel> randomizeChannels();

int clampIntervalMs(int intervalMs);  // 33..200
int clampDetail(int detail);          // 120..500

// The strength factor applied to a channel's value before its per-pixel filter (kinds 7..14);
// 0 for the overlay kinds.
double filterFactor(int kind);
bool isFilterKind(int kind);

} // namespace HarmonizeChannels
