#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The named colour palettes the client window offers.
struct ClientColorPalette
{
    QString name;
    QList<QColor> colors;
};

// "No color palette" (no colours), "Vintage", "Cold", "Warm", "SummerParadise", "RainbowPastel".
QList<ClientColorPalette> clientColorPalettes();
