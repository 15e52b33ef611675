#pragma once

#include <QPen>

// The two pens of a database overlay's leader line: the white halo drawn beneath it, then the
// line itself.
struct DbLayerOverlayPens
{
    QPen haloPen;
    QPen linePen;
};
