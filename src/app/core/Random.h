#pragma once

#include <QRandomGenerator>

#include <functional>

// The program's one source of random draws (potencies, rates, picks). By default it is
// QRandomGenerator::global(); tests seed it so draws are reproducible. The cipher of the
// mobile sendings keeps its own securely seeded generator and does not use this seam.
namespace Random {

QRandomGenerator &generator();
quint32 generate();
int bounded(int highest);              // [0, highest)
int bounded(int lowest, int highest);  // [lowest, highest)
double generateDouble();               // [0, 1)
// 0..bound-1: one 32-bit draw times bound, its upper 32 bits.
quint32 bounded32(quint32 bound);

// Tests: use a generator seeded with `seed` until reset() is called.
void setSeed(quint32 seed);
// Tests: take the 32-bit draws of generate(), bounded() and bounded32() from `source` (a
// repeating series, say) until reset() is called; generator() and generateDouble() keep theirs.
void setSource(std::function<quint32()> source);
void reset();

} // namespace Random
