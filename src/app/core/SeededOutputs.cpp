#include "app/core/SeededOutputs.h"

#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace SeededOutputs {

namespace {

constexpr int kStateWords = 624;  // n of the 32-bit Mersenne Twister
constexpr int kShift = 397;       // m
// Outputs whose state words are all taken from the seeded state, before any regenerated word
// is needed again.
constexpr int kDirectOutputs = kStateWords - kShift;

// The seed sequence's generate() (std::seed_seq) over the state words of a twister, for one
// seed word. Step k of each pass reads word k, word k + p and the word step k - 1 wrote, and
// changes the words k + p and k + q (all modulo n); the steps run in stretches where those
// indices need no wrap, with the word written last kept in a register.
constexpr int kSeedT = 11;  // for 624 words
constexpr int kSeedP = (kStateWords - kSeedT) / 2;
constexpr int kSeedQ = kSeedP + kSeedT;

// Steps [from, to) of the first pass, the words k + dp and k + dq being the ones changed.
// `add` is what step k adds to its second number (k, counted up step by step).
template <typename W>
[[gnu::always_inline]] inline void firstPassSteps(W *b, int from, int to, int dp, int dq, W &previous, W &add)
{
    for (int k = from; k < to; ++k) {
        W x = b[k] ^ b[k + dp] ^ previous;
        x ^= x >> 27;
        const W r1 = x * 1664525u;
        const W r2 = r1 + add;
        add += 1u;
        b[k + dp] += r1;
        b[k + dq] += r2;
        b[k] = r2;
        previous = r2;
    }
}

template <typename W>
[[gnu::always_inline]] inline void secondPassSteps(W *b, int from, int to, int dp, int dq, W &previous, W &index)
{
    for (int k = from; k < to; ++k) {
        W x = b[k] + b[k + dp] + previous;
        x ^= x >> 27;
        const W r3 = x * 1566083941u;
        const W r4 = r3 - index;
        index += 1u;
        b[k + dp] ^= r3;
        b[k + dq] ^= r4;
        b[k] = r4;
        previous = r4;
    }
}

// Seeds `L` twisters side by side and writes the first perSeed outputs of the first `valid`
// of them. W is one 32-bit word (L = 1) or a vector of L of them; every operation is the
// same in each lane, so a vector register seeds L twisters for the price of one.
//
// The seeded state is what std::seed_seq{seed} gives the twister: the seed sequence's
// generate() over 624 words, then the all-zero guard of the engine. Output i (i below
// kDirectOutputs) is the regenerated word i, tempered. perSeed is at most kDirectOutputs.
template <typename W, int L>
[[gnu::always_inline]] inline void seedLanes(const quint32 *seeds, int valid, int perSeed, quint32 *outputs, W *b)
{
    constexpr int n = kStateWords;
    constexpr int p = kSeedP;
    constexpr int q = kSeedQ;
    quint32 lanes[L];
    std::fill_n(lanes, L, seeds[valid - 1]);
    std::copy_n(seeds, valid, lanes);
    W seed;
    std::memcpy(&seed, lanes, sizeof seed);

    const W fill = W{} + 0x8b8b8b8bu;
    for (int k = 0; k < n; ++k)
        b[k] = fill;
    // One seed word: the first step adds the word count 1, the second 1 plus the seed, every
    // later step k its index.
    W previous = b[n - 1];
    W add = W{} + 1u;
    firstPassSteps(b, 0, 1, p, q, previous, add);
    add = seed + 1u;
    firstPassSteps(b, 1, 2, p, q, previous, add);
    add = W{} + 2u;
    firstPassSteps(b, 2, n - q, p, q, previous, add);
    firstPassSteps(b, n - q, n - p, p, q - n, previous, add);
    firstPassSteps(b, n - p, n, p - n, q - n, previous, add);

    // Output i reads the final words i, i + 1 and i + kShift. A word j below p is last changed
    // by step j + n - p, any other by step j; so no step after i + kShift changes them and the
    // second pass stops after the last output's step.
    const int steps = perSeed + kShift;
    previous = b[n - 1];
    W index = W{};
    secondPassSteps(b, 0, std::min(steps, n - q), p, q, previous, index);
    secondPassSteps(b, n - q, std::min(steps, n - p), p, q - n, previous, index);
    secondPassSteps(b, n - p, steps, p - n, q - n, previous, index);
    // The engine's guard against an all-zero state can only apply when the first two words
    // look zero; such a lane (about one seed in 2^33) is left to the generator itself, as the
    // words after the last step needed are not final.
    quint32 first[L], second[L];
    std::memcpy(first, &b[0], sizeof first);
    std::memcpy(second, &b[1], sizeof second);
    bool guarded[L] = {};
    for (int l = 0; l < valid; ++l)
        guarded[l] = (first[l] & 0x80000000u) == 0 && second[l] == 0;
    for (int i = 0; i < perSeed; ++i) {
        const W y = (b[i] & 0x80000000u) | (b[i + 1] & 0x7fffffffu);
        W z = b[i + kShift] ^ (y >> 1) ^ ((W{} - (y & 1u)) & 0x9908b0dfu);
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        z ^= z >> 18;
        std::memcpy(lanes, &z, sizeof lanes);
        for (int l = 0; l < valid; ++l)
            outputs[qsizetype(l) * perSeed + i] = lanes[l];
    }
    for (int l = 0; l < valid; ++l) {
        if (guarded[l]) {
            QRandomGenerator generator(seeds[l]);
            for (int i = 0; i < perSeed; ++i)
                outputs[qsizetype(l) * perSeed + i] = generator.generate();
        }
    }
}

void seedOne(const quint32 *seeds, int valid, int perSeed, quint32 *outputs)
{
    quint32 state[kStateWords];
    seedLanes<quint32, 1>(seeds, valid, perSeed, outputs, state);
}

#if defined(__GNUC__) && defined(__x86_64__)
#define QIVO_SEEDED_VECTORS 1
using Lanes8 = quint32 __attribute__((vector_size(32)));
using Lanes16 = quint32 __attribute__((vector_size(64)));

__attribute__((target("avx2"))) void seedEight(const quint32 *seeds, int valid, int perSeed, quint32 *outputs)
{
    Lanes8 state[kStateWords];
    seedLanes<Lanes8, 8>(seeds, valid, perSeed, outputs, state);
}

__attribute__((target("avx512f"))) void seedSixteen(const quint32 *seeds, int valid, int perSeed, quint32 *outputs)
{
    Lanes16 state[kStateWords];
    seedLanes<Lanes16, 16>(seeds, valid, perSeed, outputs, state);
}

int widestLanes()
{
    static const int widest = __builtin_cpu_supports("avx512f") ? 16 : __builtin_cpu_supports("avx2") ? 8 : 1;
    return widest;
}
#else
int widestLanes()
{
    return 1;
}
#endif

std::atomic<int> laneLimit{0};

} // namespace

int lanes()
{
    const int limit = laneLimit.load(std::memory_order_relaxed);
    const int widest = widestLanes();
    return limit > 0 ? std::min(limit, widest) : widest;
}

void setLaneLimit(int lanes)
{
    laneLimit.store(lanes, std::memory_order_relaxed);
}

quint32 first(quint32 seed)
{
    quint32 output = 0;
    seedOne(&seed, 1, 1, &output);
    return output;
}

QList<quint32> first(quint32 seed, int count)
{
    QList<quint32> outputs;
    if (count < 1)
        return outputs;
    outputs.resize(count);
    firstOfEach(&seed, 1, count, outputs.data());
    return outputs;
}

void firstOfEach(const quint32 *seeds, qsizetype seedCount, int perSeed, quint32 *outputs)
{
    if (perSeed < 1 || seedCount < 1)
        return;
    if (perSeed > kDirectOutputs) {
        for (qsizetype s = 0; s < seedCount; ++s) {
            QRandomGenerator generator(seeds[s]);
            generator.generate(outputs + s * perSeed, outputs + (s + 1) * perSeed);
        }
        return;
    }
    const int width = seedCount == 1 ? 1 : lanes();
    for (qsizetype s = 0; s < seedCount; s += width) {
        const int valid = int(std::min<qsizetype>(width, seedCount - s));
        quint32 *out = outputs + s * perSeed;
#ifdef QIVO_SEEDED_VECTORS
        if (width == 16) {
            seedSixteen(seeds + s, valid, perSeed, out);
            continue;
        }
        if (width == 8) {
            seedEight(seeds + s, valid, perSeed, out);
            continue;
        }
#endif
        seedOne(seeds + s, valid, perSeed, out);
    }
}

} // namespace SeededOutputs
