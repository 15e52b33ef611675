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

// Seeds `L` twisters side by side and writes the first perSeed outputs of the first `valid`
// of them. W is one 32-bit word (L = 1) or a vector of L of them; every operation is the
// same in each lane, so a vector register seeds L twisters for the price of one.
//
// The seeded state is what std::seed_seq{seed} gives the twister: the seed sequence's
// generate() over 624 words, then the all-zero guard of the engine. Output i (i below
// kDirectOutputs) is the regenerated word i, tempered.
template <typename W, int L>
[[gnu::always_inline]] inline void seedLanes(const quint32 *seeds, int valid, int perSeed, quint32 *outputs, W *b)
{
    constexpr int t = 11;  // for 624 words
    constexpr int p = (kStateWords - t) / 2;
    constexpr int q = p + t;
    const auto wrap = [](int i) { return i >= kStateWords ? i - kStateWords : i; };
    quint32 lanes[L];
    std::fill_n(lanes, L, seeds[valid - 1]);
    std::copy_n(seeds, valid, lanes);
    W seed;
    std::memcpy(&seed, lanes, sizeof seed);

    const W fill = W{} + 0x8b8b8b8bu;
    for (int k = 0; k < kStateWords; ++k)
        b[k] = fill;
    for (int k = 0; k < kStateWords; ++k) {
        const int kp = wrap(k + p);
        const int kq = wrap(k + q);
        W x = b[k] ^ b[kp] ^ b[k == 0 ? kStateWords - 1 : k - 1];
        x ^= x >> 27;
        const W r1 = x * 1664525u;
        // One seed word: the first step adds the word count, the second the seed.
        const W r2 = k == 1 ? r1 + 1u + seed : r1 + quint32(k == 0 ? 1 : k);
        b[kp] += r1;
        b[kq] += r2;
        b[k] = r2;
    }
    for (int k = 0; k < kStateWords; ++k) {
        const int kp = wrap(k + p);
        const int kq = wrap(k + q);
        W x = b[k] + b[kp] + b[k == 0 ? kStateWords - 1 : k - 1];
        x ^= x >> 27;
        const W r3 = x * 1566083941u;
        const W r4 = r3 - quint32(k);
        b[kp] ^= r3;
        b[kq] ^= r4;
        b[k] = r4;
    }
    // The engine's guard against an all-zero state; a lane can only need it when its first
    // two words already look zero.
    quint32 first[L], second[L];
    std::memcpy(first, &b[0], sizeof first);
    std::memcpy(second, &b[1], sizeof second);
    for (int l = 0; l < valid; ++l) {
        if ((first[l] & 0x80000000u) != 0 || second[l] != 0)
            continue;
        bool zero = true;
        for (int i = 2; zero && i < kStateWords; ++i) {
            std::memcpy(lanes, &b[i], sizeof lanes);
            zero = lanes[l] == 0;
        }
        if (zero) {
            first[l] = 0x80000000u;
            std::memcpy(&b[0], first, sizeof first);
        }
    }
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
