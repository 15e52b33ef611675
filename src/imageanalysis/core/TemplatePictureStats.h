#pragma once

#include "imageanalysis/core/RegionImageStats.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

struct RadbildData;

// The template picture: the embedded picture (`imageData`, the Base64 text of the picture
// file, format recognised from the data) when there is one, else the file `imagePath`. A file
// path must name a resource (":/") or a regular file below 32 MiB; a relative path is taken
// against `baseFolder` (the template file's folder) and does not load without one. Anything
// else gives a null picture.
QImage decodeTemplatePicture(const QByteArray &imageData, const QString &imagePath,
                             const QString &baseFolder = QString());

// Keeps the decoded template picture and the grouping statistics of its regions between runs
// of the value pipeline, so that moving an option slider neither decodes the picture nor
// samples the regions again. The owner keeps one per open template; each call compares the
// template with what it decoded or sampled last and redoes only what changed.
class TemplatePictureStats
{
public:
    // The template's picture (decodeTemplatePicture), decoded only when the embedded data, the
    // path or the base folder changed since the last call.
    QImage picture(const RadbildData &templateData, const QString &baseFolder = QString());

    // The grouping statistics of the template's regions (groupingRegionStats), or null when
    // the picture does not decode. Sampled again only when the picture changed or a region's
    // type, points or symbol size did. The pointer is valid until the next call or clear().
    const QList<RegionImageStats> *regionStats(const RadbildData &templateData,
                                               const QString &baseFolder = QString());

    // Forgets the picture and the statistics.
    void clear();

private:
    struct RegionShape
    {
        int type = 0;
        QList<QPointF> geometry;
        double symbolSize = 0;
        bool operator==(const RegionShape &other) const = default;
    };

    bool m_decoded = false;
    QByteArray m_imageData;
    QString m_imagePath;
    QString m_baseFolder;
    QImage m_picture;
    quint64 m_pictureGeneration = 0;

    bool m_sampled = false;
    quint64 m_sampledGeneration = 0;
    QList<RegionShape> m_sampledShapes;
    QList<RegionImageStats> m_stats;
};
