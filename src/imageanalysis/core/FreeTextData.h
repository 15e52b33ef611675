#pragma once

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QString>

// A free text, a free picture or a picture with text on the template.
struct FreeTextData
{
    QString text;
    QPointF scenePos;
    int fontSize = 20;
    QColor labelColor;
    QColor backgroundColor;
    double rotation = 0.0;  // degrees
    QByteArray imageData;   // Base64 text of a PNG file; empty for a plain text
    int imageWidth = 200;   // scene pixels
    bool imageBeforeText = true;
    bool imageOnly = false;
    double opacity = 1.0;
};
