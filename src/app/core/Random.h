#pragma once

#include <QRandomGenerator>

// The program's one source of random draws (potencies, rates, picks). By default it is
// QRandomGenerator::global(); tests seed it so draws are reproducible. The cipher of the
// mobile sendings keeps its own securely seeded generator and does not use this seam.
namespace Random {

QRandomGenerator &generator();
quint32 generate();
int bounded(int highest);              // [0, highest)
int bounded(int lowest, int highest);  // [lowest, highest)
double generateDouble();               // [0, 1)

// Tests: use a generator seeded with `seed` until reset() is called.
void setSeed(quint32 seed);
void reset();

} // namespace Random
