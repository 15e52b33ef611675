#include "app/core/Random.h"

#include <optional>

namespace {
std::optional<QRandomGenerator> &seeded()
{
    static std::optional<QRandomGenerator> g;
    return g;
}
} // namespace

QRandomGenerator &Random::generator()
{
    return seeded() ? *seeded() : *QRandomGenerator::global();
}

quint32 Random::generate()
{
    return generator().generate();
}

int Random::bounded(int highest)
{
    return highest <= 0 ? 0 : int(generator().bounded(highest));
}

int Random::bounded(int lowest, int highest)
{
    return highest <= lowest ? lowest : int(generator().bounded(lowest, highest));
}

double Random::generateDouble()
{
    return generator().generateDouble();
}

void Random::setSeed(quint32 seed)
{
    seeded().emplace(seed);
}

void Random::reset()
{
    seeded().reset();
}
