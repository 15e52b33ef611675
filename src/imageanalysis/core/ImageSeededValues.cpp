#include "imageanalysis/core/ImageSeededValues.h"

#include "app/core/Random.h"

#include <QImage>
#include <QRandomGenerator>

QList<int> generateImageSeededValues(const QImage &image, int count)
{
    return generateImageSeededValues(image, count, [](quint32 bound) { return Random::bounded32(bound); });
}

QList<int> generateImageSeededValues(const QImage &image, int count, const SeededValueDraw &draw)
{
    const int width = image.width();
    const int height = image.height();
    if (count < 1 || height < 1 || width < 2)
        return {};

    const quint32 bound = quint32(count) + 1;
    quint32 offset = draw(bound);
    const int bandHeight = qMax(1, height / count);

    QList<int> values;
    values.reserve(count);
    QRandomGenerator generator;
    int row = 0;
    for (int i = 0; i < count; ++i) {
        quint32 sum = draw(bound);
        const int bandEnd = row + bandHeight < height ? row + bandHeight : height;
        for (int y = row; y < bandEnd; ++y) {
            for (int x = 1; x <= width - 2; ++x) {
                const QRgb p = image.pixel(x, y);
                sum += offset + quint32(qRed(p)) + quint32(qGreen(p)) + quint32(qBlue(p));
                ++offset;
            }
        }
        generator.seed(sum);
        values.append(int(generator.generate()));
        offset = draw(bound);
        row += bandHeight;
    }
    return values;
}
