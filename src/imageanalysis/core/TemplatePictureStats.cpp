/*
 * Caches two stages, the decoded picture and the statistics sampled from it. picture() compares
 * the template's picture fields with the kept ones and raises a generation number whenever it
 * decodes. regionStats() calls picture() first and compares that number with the one it sampled
 * at, which tells it whether old statistics still belong to the current picture.
 */
#include "imageanalysis/core/TemplatePictureStats.h"

#include "app/core/DataFilePath.h"
#include "imageanalysis/core/ImageGuidedGrouping.h"
#include "imageanalysis/core/RadbildData.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

bool templatePictureSameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Byte arrays share their buffer when copied, so an unchanged template usually matches by
    // pointer and the long comparison is skipped.
    return a.constData() == b.constData() || std::memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

QImage decodeTemplatePicture(const QByteArray &imageData, const QString &imagePath,
                             const QString &baseFolder)
{
    // Embedded data decides alone: if it does not decode, the result is null and the path is not
    // tried.
    if (!imageData.isEmpty())
        return QImage::fromData(QByteArray::fromBase64(imageData));
    if (imagePath.isEmpty())
        return QImage();

    return DataFilePath::readPicture(imagePath, baseFolder);
}

QImage TemplatePictureStats::picture(const RadbildData &templateData, const QString &baseFolder)
{
    // The path is compared as text, so a file changed on disk under the same path is not noticed
    // until clear() or another input change.
    if (m_decoded && templatePictureSameBytes(m_imageData, templateData.imageData)
        && m_imagePath == templateData.imagePath && m_baseFolder == baseFolder) {
        return m_picture;
    }
    m_imageData = templateData.imageData;
    m_imagePath = templateData.imagePath;
    m_baseFolder = baseFolder;
    m_picture = decodeTemplatePicture(m_imageData, m_imagePath, m_baseFolder);
    // pixel() is cheapest on 32-bit pictures.
    if (!m_picture.isNull() && m_picture.format() != QImage::Format_ARGB32
        && m_picture.format() != QImage::Format_RGB32) {
        m_picture = m_picture.convertToFormat(QImage::Format_ARGB32);
    }
    // Set for a null picture too, so a failed decode is not repeated for the same inputs.
    m_decoded = true;
    ++m_pictureGeneration;
    return m_picture;
}

const QList<RegionImageStats> *TemplatePictureStats::regionStats(const RadbildData &templateData,
                                                                  const QString &baseFolder)
{
    const QImage image = picture(templateData, baseFolder);
    if (image.isNull())
        return nullptr;

    // Holds what the comparison looks at. Symbol sizes are limited first, so a change from 250 to
    // 300 is no change: both become 200.
    QList<RegionShape> shapes;
    shapes.reserve(templateData.regions.size());
    for (const RegionData &region : templateData.regions) {
        // A segment is sampled by its corners alone.
        const double size = region.type == 0 ? std::clamp(region.symbolSize, 1.0, 200.0) : 0.0;
        shapes.append(RegionShape{region.type, region.geometry, size});
    }
    // A new picture makes the old statistics useless, so the whole list is sampled afresh.
    if (!m_sampled || m_sampledGeneration != m_pictureGeneration) {
        m_stats = groupingRegionStats(image, templateData.regions);
    } else if (shapes != m_sampledShapes) {
        // Only the regions that were added or changed are sampled again.
        m_stats.resize(shapes.size());
        // Regions are matched by position. Moving the third of five samples index 2 alone, while
        // deleting the first of four shifts the rest and may sample three again.
        for (qsizetype i = 0; i < shapes.size(); ++i) {
            if (i >= m_sampledShapes.size() || shapes.at(i) != m_sampledShapes.at(i))
                m_stats[i] = groupingRegionStat(image, templateData.regions.at(i));
        }
    }
    m_sampledShapes = shapes;
    m_sampledGeneration = m_pictureGeneration;
    m_sampled = true;
    return &m_stats;
}

// Resetting the generation to 0 is harmless because m_decoded and m_sampled fall back to false
// with it, which forces both stages to run.
void TemplatePictureStats::clear()
{
    *this = TemplatePictureStats();
}
