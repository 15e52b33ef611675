#pragma once

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QString>

// The caption of the logo watermark that an empty template's first picture brings: a free text
// drawn faint and small in a corner, seen rather than read.
inline constexpr char kLogoWatermarkCaption[] = "QiVO - Devoraredozediz";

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

    // The caption of the logo watermark, drawn faint.
    bool isLogoWatermarkCaption() const
    {
        return !imageOnly && opacity < 1.0 && text == QLatin1String(kLogoWatermarkCaption);
    }
};
