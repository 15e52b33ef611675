#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

// The records of the colour and symbol systems. A step covers the closed percent range
// `von`..`bis`; a value belongs to the first step in list order that holds it. Steps are kept
// in file order and never sorted or checked for gaps and overlaps.

// One colour step: the percent range it covers, its colour and its text.
struct ColorSystemEntry
{
    double von = 0;
    double bis = 100;
    QColor color = QColor(0, 255, 0);
    QString description;

    friend bool operator==(const ColorSystemEntry &, const ColorSystemEntry &) = default;
};

// One symbol step. `imagePath` is a resource path (":/...") or a file path; `imageData` holds
// the embedded picture as its Base64 text, unchanged from the file, and is decoded only when
// the symbol is drawn.
struct SymbolSystemEntry
{
    double von = 0;
    double bis = 100;
    QString imagePath;
    QByteArray imageData;
    QString description;

    friend bool operator==(const SymbolSystemEntry &, const SymbolSystemEntry &) = default;
};

// One system as read from its file. `type` is "color" or "symbol" (empty until a file was
// read); `harmonizeTargetNorm` is the reference value within 0..100, 50 for a bipolar system.
// A file of the old combined form holds both step lists.
struct SavedSystem
{
    QString name;
    QString type;
    double harmonizeTargetNorm = 100.0;
    QList<ColorSystemEntry> colorEntries;
    QList<SymbolSystemEntry> symbolEntries;

    friend bool operator==(const SavedSystem &, const SavedSystem &) = default;
};

// One row of the listing of the systems folder, read without the steps.
struct SavedSystemInfo
{
    QString filePath;
    QString name;
    QString type;
    double harmonizeTargetNorm = 100.0;

    friend bool operator==(const SavedSystemInfo &, const SavedSystemInfo &) = default;
};
