#pragma once

#include <QImage>

// A photo-like picture for the benchmarks: a gradient under noise in every channel, so that it
// compresses as a camera's JPEG does. The same seed gives the same picture.
inline QImage noisyPicture(int width, int height, int noise, quint32 seed = 7)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = seed;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int n = int(state % unsigned(noise));
            line[x] = qRgb((x * 200 / width + n) & 0xff, (y * 200 / height + n) & 0xff, (100 + n) & 0xff);
        }
    }
    return image;
}
