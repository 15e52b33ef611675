#include "app/core/SeededOutputs.h"

#include <QRandomGenerator>

#include <array>

namespace SeededOutputs {

namespace {

constexpr int kStateWords = 624;  // n of the 32-bit Mersenne Twister
constexpr int kShift = 397;       // m
// Outputs whose state words are all taken from the seeded state, before any regenerated word
// is needed again.
constexpr int kDirectOutputs = kStateWords - kShift;

using State = std::array<quint32, kStateWords>;

// The state std::seed_seq{seed} gives the twister: the seed sequence's generate() over 624
// words, then the all-zero guard of the engine.
void seedState(quint32 seed, State &b)
{
    constexpr int t = 11;  // for 624 words
    constexpr int p = (kStateWords - t) / 2;
    constexpr int q = p + t;
    const auto wrap = [](int i) { return i >= kStateWords ? i - kStateWords : i; };
    const auto mix = [](quint32 x) { return x ^ (x >> 27); };
    b.fill(0x8b8b8b8bu);
    for (int k = 0; k < kStateWords; ++k) {
        const int kp = wrap(k + p);
        const int kq = wrap(k + q);
        const quint32 r1 = 1664525u * mix(b[k] ^ b[kp] ^ b[k == 0 ? kStateWords - 1 : k - 1]);
        // One seed word: the first step adds the word count, the second the seed.
        const quint32 r2 = r1 + (k == 0 ? 1u : k == 1 ? 1u + seed : quint32(k));
        b[kp] += r1;
        b[kq] += r2;
        b[k] = r2;
    }
    for (int k = 0; k < kStateWords; ++k) {
        const int kp = wrap(k + p);
        const int kq = wrap(k + q);
        const quint32 r3 = 1566083941u * mix(b[k] + b[kp] + b[k == 0 ? kStateWords - 1 : k - 1]);
        const quint32 r4 = r3 - quint32(k);
        b[kp] ^= r3;
        b[kq] ^= r4;
        b[k] = r4;
    }
    bool zero = (b[0] & 0x80000000u) == 0;
    for (int i = 1; zero && i < kStateWords; ++i)
        zero = b[i] == 0;
    if (zero)
        b[0] = 0x80000000u;
}

// Output i (i < kDirectOutputs) of the twister in the seeded state b: the regenerated word i,
// tempered.
quint32 output(const State &b, int i)
{
    const quint32 y = (b[i] & 0x80000000u) | (b[i + 1] & 0x7fffffffu);
    quint32 z = b[i + kShift] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
    z ^= z >> 11;
    z ^= (z << 7) & 0x9d2c5680u;
    z ^= (z << 15) & 0xefc60000u;
    z ^= z >> 18;
    return z;
}

} // namespace

quint32 first(quint32 seed)
{
    State state;
    seedState(seed, state);
    return output(state, 0);
}

QList<quint32> first(quint32 seed, int count)
{
    QList<quint32> outputs;
    if (count < 1)
        return outputs;
    outputs.reserve(count);
    if (count > kDirectOutputs) {
        QRandomGenerator generator(seed);
        for (int i = 0; i < count; ++i)
            outputs.append(generator.generate());
        return outputs;
    }
    State state;
    seedState(seed, state);
    for (int i = 0; i < count; ++i)
        outputs.append(output(state, i));
    return outputs;
}

} // namespace SeededOutputs
