#include "imageanalysis/core/ImageSeededValues.h"

#include "app/core/Random.h"
#include "app/core/SeededOutputs.h"
#include "databases/core/ReadingThreads.h"

#include <QImage>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace {

// The sum of the three low bytes of `count` 32-bit pixels: red, green and blue, with alpha
// left out.
quint64 colourSum(const QRgb *pixels, int count)
{
    quint64 sum = 0;
    int x = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    // Four pixels at a time: the alpha bytes masked out, the other bytes summed per half.
    const __m128i colour = _mm_set1_epi32(0x00ffffff);
    const __m128i zero = _mm_setzero_si128();
    __m128i total = zero;
    for (; x + 4 <= count; x += 4) {
        const __m128i four = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels + x)), colour);
        total = _mm_add_epi64(total, _mm_sad_epu8(four, zero));
    }
    sum = quint64(_mm_cvtsi128_si64(total)) + quint64(_mm_cvtsi128_si64(_mm_unpackhi_epi64(total, total)));
#endif
    for (; x < count; ++x)
        sum += (pixels[x] & 0xff) + ((pixels[x] >> 8) & 0xff) + ((pixels[x] >> 16) & 0xff);
    return sum;
}

// Red + green + blue of the pixels 1..width-2 of the rows [begin, end), as QImage::pixel()
// gives them.
quint64 bandColourSum(const QImage &image, int begin, int end)
{
    const int width = image.width();
    quint64 sum = 0;
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
#endif
        // pixel() gives these words as they are stored, or with red and blue swapped; either
        // way the colours are the three low bytes of the word.
        for (int y = begin; y < end; ++y)
            sum += colourSum(reinterpret_cast<const QRgb *>(image.constScanLine(y)) + 1, width - 2);
        break;
    default:
        for (int y = begin; y < end; ++y) {
            for (int x = 1; x <= width - 2; ++x) {
                const QRgb p = image.pixel(x, y);
                sum += quint32(qRed(p)) + quint32(qGreen(p)) + quint32(qBlue(p));
            }
        }
        break;
    }
    return sum;
}

} // namespace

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

    // Each pixel of a band adds the running offset and its red, green and blue, and the
    // offset counts up by one per pixel; so a band of n pixels adds n times the offset, the
    // steps 0 + 1 + ... + n-1 and its colours (all modulo 2^32). The next band starts from a
    // new offset.
    QList<quint32> sums(count);
    int row = 0;
    for (int i = 0; i < count; ++i) {
        quint32 sum = draw(bound);
        const int bandEnd = row + bandHeight < height ? row + bandHeight : height;
        if (bandEnd > row) {
            const quint64 n = quint64(bandEnd - row) * quint64(width - 2);
            sum += quint32(n * offset + n * (n - 1) / 2 + bandColourSum(image, row, bandEnd));
        }
        sums[i] = sum;
        offset = draw(bound);
        row += bandHeight;
    }

    // Each sum seeds a twister whose first output is the value; the seeding is the costly part
    // and is spread over the reading threads.
    QList<quint32> outputs(count);
    constexpr int kValuesPerPart = 256;
    const int parts = qMin(ReadingThreads::count(), (count + kValuesPerPart - 1) / kValuesPerPart);
    ReadingThreads::forEachPart(parts, [&](int part) {
        const qsizetype begin = qint64(count) * part / parts;
        const qsizetype end = qint64(count) * (part + 1) / parts;
        SeededOutputs::firstOfEach(sums.constData() + begin, end - begin, 1, outputs.data() + begin);
    });
    QList<int> values(count);
    for (int i = 0; i < count; ++i)
        values[i] = int(outputs.at(i));
    return values;
}
