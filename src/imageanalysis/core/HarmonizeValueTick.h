#pragma once

#include <QList>

// One value step of a harmonization: every region value moves from its analysed (raw) value
// towards the target in proportion to the run's progress p (0..1). Values are permille 0..1000;
// −1 (no value) stays −1. `mapped` is extended with 0 to the length of `raw`; the raw values
// are never changed.
void harmonizeMapValues(const QList<int> &raw, QList<int> *mapped, double p, int targetPermille);
