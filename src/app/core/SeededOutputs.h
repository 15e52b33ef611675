#pragma once

#include <QList>
#include <QtGlobal>

// The first outputs of a QRandomGenerator seeded with one 32-bit word, that is of a 32-bit
// Mersenne Twister (std::mt19937) seeded through std::seed_seq. The analysis seeds a fresh
// generator for every value it takes and uses one or a few of its outputs; the generator
// itself copies its whole state and regenerates all of it before the first output, which
// costs several times what these outputs need.
namespace SeededOutputs {

// The first output of QRandomGenerator(seed).
quint32 first(quint32 seed);
// The first `count` outputs of QRandomGenerator(seed), in order (none for count < 1).
QList<quint32> first(quint32 seed, int count);

// For each of `seedCount` seeds the first `perSeed` outputs of QRandomGenerator(seed), written
// to `outputs` seed after seed (seedCount * perSeed words). Many seeds are seeded side by side
// in the lanes of the processor's vector registers, which costs about what one seed costs.
void firstOfEach(const quint32 *seeds, qsizetype seedCount, int perSeed, quint32 *outputs);

// Tests: the most seeds firstOfEach() seeds side by side (1, 8 or 16; the processor may
// allow fewer); 0 restores the widest the processor allows.
void setLaneLimit(int lanes);
// The lane count firstOfEach() uses now.
int lanes();

} // namespace SeededOutputs
