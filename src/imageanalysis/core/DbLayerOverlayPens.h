#pragma once

#include <QPen>

// The two pens of a database overlay: the box outline and the leader line.
struct DbLayerOverlayPens
{
    QPen framePen;
    QPen linePen;
};
