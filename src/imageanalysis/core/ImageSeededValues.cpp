#include "imageanalysis/core/ImageSeededValues.h"

#include "app/core/Random.h"
#include "app/core/SeededOutputs.h"
#include "databases/core/ReadingThreads.h"

#include <QImage>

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

    // The sums take the draws in their order, on this thread; seeding a twister per sum is
    // the costly part and is spread over the reading threads.
    QList<quint32> sums;
    sums.reserve(count);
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
        sums.append(sum);
        offset = draw(bound);
        row += bandHeight;
    }

    QList<int> values(count);
    constexpr int kValuesPerPart = 256;
    const int parts = qMin(ReadingThreads::count(), (count + kValuesPerPart - 1) / kValuesPerPart);
    ReadingThreads::forEachPart(parts, [&](int part) {
        const int begin = int(qint64(count) * part / parts);
        const int end = int(qint64(count) * (part + 1) / parts);
        for (int i = begin; i < end; ++i)
            values[i] = int(SeededOutputs::first(sums.at(i)));
    });
    return values;
}
