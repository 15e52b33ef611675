/*
 * Computes one step of the region values from the untouched raw list, so rounding never builds up
 * from step to step.
 */
#include "imageanalysis/core/HarmonizeValueTick.h"

#include <algorithm>

void harmonizeMapValues(const QList<int> &raw, QList<int> *mapped, double p, int targetPermille)
{
    if (!mapped)
        return;
    while (mapped->size() < raw.size())
        mapped->append(0);
    for (int i = 0; i < raw.size(); ++i) {
        if (raw.at(i) == -1) {
            (*mapped)[i] = -1;
            continue;
        }
        const double r = double(quint32(raw.at(i)) % 1001u);
        // Raw 200, target 800 and p 0.5 give 500; fractions are cut off.
        const double x = std::clamp(r + (targetPermille - r) * p, 0.0, 1000.0);
        (*mapped)[i] = int(x);
    }
}
