#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

// One colour step of a colour system: the percent range it covers, its colour and its text.
struct ColorSystemEntry
{
    double von = 0;
    double bis = 100;
    QColor color = QColor(0, 255, 0);
    QString description;
};

// One symbol step of a symbol system. `imageData` holds the embedded picture as its Base64
// text, unchanged from the file; it is decoded only when the symbol is drawn.
struct SymbolSystemEntry
{
    double von = 0;
    double bis = 100;
    QString imagePath;
    QByteArray imageData;
    QString description;
};
