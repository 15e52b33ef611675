#pragma once

#include <QColor>
#include <QString>

// A named group of regions of an image template. Ids are positive and unique within the
// template; -1 means no id yet (see RadbildData::addRegionGroup).
struct RegionGroup
{
    int id = -1;
    QString name;
    QColor color = QColor(0, 120, 215);
};
