/*
 * Decodes Base64 pictures and keeps them in a cache limited by pixel memory, keyed by the text and
 * the requested width. picture() serves one request on the calling thread, while prepare() fills
 * the cache ahead of time on several threads. Both decode outside the lock and hold it just for
 * cache access. prepareTemplate() has to load the background first, since its size determines the
 * widths of the free pictures.
 */
#include "imageanalysis/core/TemplatePictures.h"

#include "imageanalysis/core/EditorDrawing.h"
#include "imageanalysis/core/RadbildData.h"

#include <QBuffer>
#include <QImageReader>
#include <QMutexLocker>
#include <QRectF>
#include <QThreadPool>

#include <algorithm>

namespace {

// The pictures kept, counted in KiB of pixels: a background of 2048 px (12 MiB) and a few hundred
// free pictures at the size they are drawn.
constexpr int kKeptKiB = 48 * 1024;

int costOf(const QImage &image)
{
    // At least 1, so that tiny pictures count against the limit: 16 x 8 pixels at 32 bits are 512
    // bytes, which would round down to 0.
    return std::max(1, int(image.sizeInBytes() / 1024));
}

} // namespace

TemplatePictures::TemplatePictures()
{
    m_pictures.setMaxCost(kKeptKiB);
}

// prepareTemplate() puts this result into its cache keys, so a view finds the prepared picture
// only if it asks for the same width.
int TemplatePictures::drawnWidth(int imageWidth, const QSizeF &sceneSize)
{
    return scaledPenWidth(imageWidth, QRectF(QPointF(0, 0), sceneSize));
}

QImage TemplatePictures::decode(const QByteArray &imageData, int width)
{
    QByteArray bytes = QByteArray::fromBase64(imageData);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // The height follows in proportion: 2000 x 1500 at width 400 becomes 400 x 300. Without a
    // known size the scaling is left to the end of the function.
    if (width > 0 && size.isValid() && size.width() > 0) {
        // A JPEG is decoded straight at that size; other kinds are scaled smoothly after.
        reader.setScaledSize(QSize(width, std::max(1, int(double(size.height()) * width / size.width()))));
    }
    QImage image = reader.read();
    if (image.isNull() || width <= 0 || image.width() == width)
        return image;
    const int height = std::max(1, int(double(image.height()) * width / image.width()));
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool TemplatePictures::holds(const Key &key)
{
    const QMutexLocker lock(&m_lock);
    return m_pictures.contains(key);
}

void TemplatePictures::keep(const Key &key, const QImage &image)
{
    const QMutexLocker lock(&m_lock);
    // The cache owns the new image and deletes it at once if it exceeds the whole limit. A 4096 x
    // 4096 picture at 32 bits takes 64 MiB, so it is not kept and is decoded on each request.
    m_pictures.insert(key, new QImage(image), costOf(image));
}

QImage TemplatePictures::picture(const QByteArray &imageData, int width)
{
    if (imageData.isEmpty())
        return QImage();
    // Negative widths become 0, so they share the entry of the unscaled picture.
    const Key key{imageData, std::max(0, width)};
    {
        // The image is copied while locked, because another thread's insert may evict the held
        // one. The lock ends before decoding, so two threads may decode the same picture; the
        // later insert then replaces the earlier.
        const QMutexLocker lock(&m_lock);
        if (const QImage *held = m_pictures.object(key))
            return *held;
    }
    const QImage image = decode(imageData, key.width);
    if (!image.isNull())
        keep(key, image);
    return image;
}

void TemplatePictures::prepare(const QList<Request> &requests, const std::atomic_bool *stop)
{
    QList<Key> missing;
    for (const Request &request : requests) {
        const Key key{request.imageData, std::max(0, request.width)};
        // Repeated requests are dropped here, otherwise two tasks would decode the same picture.
        if (!key.imageData.isEmpty() && !holds(key) && !missing.contains(key))
            missing.append(key);
    }
    if (missing.isEmpty())
        return;
    // A pool of its own lets waitForDone() wait for these tasks alone.
    QThreadPool pool;
    for (const Key &key : std::as_const(missing)) {
        pool.start([this, key, stop] {
            // Checked as a task starts: waiting tasks then end at once, but a decode already
            // running finishes and is kept.
            if (stop && stop->load())
                return;
            const QImage image = decode(key.imageData, key.width);
            if (!image.isNull())
                keep(key, image);
        });
    }
    // The tasks use this object and `stop`, so the function must not return before they end.
    pool.waitForDone();
}

void TemplatePictures::prepareTemplate(const RadbildData &data, const std::atomic_bool *stop)
{
    // The free pictures' width follows the background's size.
    const QImage background = picture(data.imageData);
    if (background.isNull() || (stop && stop->load()))
        return;
    QList<Request> requests;
    for (const FreeTextData &free : data.freeTexts) {
        if (!free.imageData.isEmpty())
            requests.append({free.imageData, drawnWidth(free.imageWidth, background.size())});
    }
    prepare(requests, stop);
}
