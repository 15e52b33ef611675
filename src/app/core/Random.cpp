/*
 * Draws come from a replacement function if one is set, else from a seeded generator, else from
 * Qt's global one. The choice is made anew at each call, from two overrides shared by the whole
 * process.
 */
#include "app/core/Random.h"

#include <optional>

namespace {
std::optional<QRandomGenerator> &seeded()
{
    static std::optional<QRandomGenerator> g;
    return g;
}

std::function<quint32()> &drawSource()
{
    static std::function<quint32()> source;
    return source;
}

// The generator's bounded draw: (draw * bound) >> 32.
quint32 scaledDraw(quint32 bound)
{
    // A draw of 0x80000000 with bound 10 gives 5, as the 64-bit product keeps its upper half.
    return quint32((quint64(drawSource()()) * bound) >> 32);
}
} // namespace

QRandomGenerator &Random::generator()
{
    return seeded() ? *seeded() : *QRandomGenerator::global();
}

quint32 Random::generate()
{
    return drawSource() ? drawSource()() : generator().generate();
}

int Random::bounded(int highest)
{
    // An empty range takes no draw, so a repeating series does not move on.
    if (highest <= 0)
        return 0;
    return drawSource() ? int(scaledDraw(quint32(highest))) : int(generator().bounded(highest));
}

int Random::bounded(int lowest, int highest)
{
    if (highest <= lowest)
        return lowest;
    return drawSource() ? lowest + int(scaledDraw(quint32(highest - lowest))) : int(generator().bounded(lowest, highest));
}

quint32 Random::bounded32(quint32 bound)
{
    return drawSource() ? scaledDraw(bound) : generator().bounded(bound);
}

double Random::generateDouble()
{
    return generator().generateDouble();
}

void Random::setSeed(quint32 seed)
{
    // Seeding again restarts the sequence.
    seeded().emplace(seed);
}

void Random::setSource(std::function<quint32()> source)
{
    drawSource() = std::move(source);
}

void Random::reset()
{
    seeded().reset();
    drawSource() = nullptr;
}
