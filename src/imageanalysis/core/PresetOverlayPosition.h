#pragma once

#include <QPointF>

// The stored scene position of one region's database overlay in an analysis preset.
struct PresetOverlayPosition
{
    int region = -1;  // region index
    QPointF pos;

    friend bool operator==(const PresetOverlayPosition &, const PresetOverlayPosition &) = default;
};
