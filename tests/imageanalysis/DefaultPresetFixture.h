#pragma once

#include "imageanalysis/core/AnalysePresetStore.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The analysis view applies the preset "Default" once per template, which changes symbol and
// font sizes, the selection mode, the value texts and the colour system. Tests of other
// features that expect the template's own display settings put a "Default.json" that cannot be
// read into the presets folder: while it cannot be loaded, no default preset is applied.
inline void disableDefaultAnalysePreset()
{
    QFile file(QDir(analysePresetFolder()).filePath(QStringLiteral("Default.json")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write("unlesbar") > 0);
}
