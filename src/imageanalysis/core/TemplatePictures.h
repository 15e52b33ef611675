#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QList>
#include <QMutex>

#include <atomic>

struct RadbildData;

// The pictures a template holds as Base64 text (its background, its free pictures), decoded once
// and kept at the width the views draw them at, so that building the views again (a template
// opened, a preset applied, the view switched) decodes nothing. Many pictures are decoded at once
// on the threads of a pool. Safe to use from any thread.
class TemplatePictures
{
public:
    struct Request
    {
        QByteArray imageData;  // Base64 text of the picture file
        int width = 0;         // 0: the picture as it is
    };

    TemplatePictures();

    // The picture held in `imageData`, as it is (`width` 0) or `width` pixels wide with its
    // height in proportion (at least 1 pixel); null when it holds no picture. Decoded on first use.
    QImage picture(const QByteArray &imageData, int width = 0);

    // Decodes what is not held yet of `requests`, several at once, and returns when all are done
    // or `stop` (may be null) was set.
    void prepare(const QList<Request> &requests, const std::atomic_bool *stop = nullptr);

    // Decodes what the views of `data` draw: its background as it is and each free picture at the
    // width it is drawn at on that background. Returns early once `stop` (may be null) is set.
    void prepareTemplate(const RadbildData &data, const std::atomic_bool *stop = nullptr);

    // The width a free picture of `imageWidth` scene pixels is drawn at in a scene of the picture
    // size `sceneSize`, as the views draw it.
    static int drawnWidth(int imageWidth, const QSizeF &sceneSize);

private:
    struct Key
    {
        QByteArray imageData;
        int width = 0;
        bool operator==(const Key &other) const { return width == other.width && imageData == other.imageData; }
    };
    friend size_t qHash(const Key &key, size_t seed) { return qHash(key.imageData, seed) ^ size_t(key.width); }

    static QImage decode(const QByteArray &imageData, int width);
    bool holds(const Key &key);
    void keep(const Key &key, const QImage &image);

    QMutex m_lock;
    QCache<Key, QImage> m_pictures;
};
