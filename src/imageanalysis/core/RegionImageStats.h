#pragma once

struct RegionData;
class QImage;

// How a region looks in the template picture: the mean colour of its pixels and how much their
// luminance varies. A default record (not `valid`) stands for a region that was not sampled.
struct RegionImageStats
{
    double meanR = 0.5;  // 0..1
    double meanG = 0.5;
    double meanB = 0.5;
    double texture = 0.0;  // standard deviation of Y = 0.299 R + 0.587 G + 0.114 B
    bool valid = false;

    // 0.85 times the squared colour distance plus 0.15 times the squared texture difference.
    double distanceTo(const RegionImageStats &other) const;
};

// Samples the picture under the region on a grid of about `sampleBudget` points: the bounding
// rectangle of a segment (the polygon's inside), or a disc of radius max(symbolSize / 2, 8)
// around a point. A region too small to hit a grid point takes every grid point of its
// rectangle. The default record for a region without enough geometry (a point region without
// point, a segment below three corners), a null picture or a rectangle outside the picture.
RegionImageStats computeRegionImageStats(const QImage &picture, const RegionData &region,
                                         int sampleBudget = 400);
