/*
 * Paints a system's steps, or a list of encoded pictures, side by side into a freshly made image.
 * Both system painters run the same way: make a white ground, load the file named by the listing
 * entry, let previewKind() choose between colour and symbol steps, then paint from left to right.
 * They differ in how steps become cells: one gives each step a cell, the other picks up to eight
 * samples first. The strip of encoded pictures reads no system file and crops its pictures to fill
 * their cells.
 */
#include "imageanalysis/core/SystemPreviewStrips.h"

#include "app/core/DataFilePath.h"
#include "imageanalysis/core/SymbolEntryImage.h"
#include "imageanalysis/core/SystemFile.h"

#include <QHash>
#include <QPainter>
#include <QSet>

#include <algorithm>

namespace {

enum class PreviewKind { None, Colour, Symbol };

// The declared type gives way only when its own list is empty and the other one is not. With both
// lists filled or both empty it stands, so an unreadable "color" file still counts as Colour and
// simply has nothing to paint.
PreviewKind previewKind(const QString &type, const SavedSystem &system)
{
    const bool hasColours = !system.colorEntries.isEmpty();
    const bool hasSymbols = !system.symbolEntries.isEmpty();
    if (type == QLatin1String("symbol"))
        return !hasSymbols && hasColours ? PreviewKind::Colour : PreviewKind::Symbol;
    if (type == QLatin1String("color"))
        return !hasColours && hasSymbols ? PreviewKind::Symbol : PreviewKind::Colour;
    // The comparison is exact, so a type such as "Color" ends here and leaves the strip white.
    return PreviewKind::None;
}

QImage whitePreviewGround(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The result fits inside the cell and usually falls short of it in one direction, so callers work
// out the centring offset from the returned size.
QImage scaledIntoCell(const QImage &picture, const QSize &cell)
{
    return picture.scaled(cell, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage systemPreviewImage(const SavedSystemInfo &info, const QSize &size)
{
    QImage image = whitePreviewGround(size);
    // An empty size gives a null image, which is returned before the file is read or a painter
    // opened on it.
    if (image.isNull())
        return image;
    // The listing entry carries no steps, so the file has to be loaded for them.
    const SavedSystem system = loadSystemFile(info.filePath);
    const int width = size.width();
    const int height = size.height();
    QPainter painter(&image);
    switch (previewKind(info.type, system)) {
    case PreviewKind::Colour: {
        // The lower bound of 1 keeps a system without steps from dividing by zero.
        const int cell = width / std::max<int>(int(system.colorEntries.size()), 1);
        int x = 0;
        for (const ColorSystemEntry &step : system.colorEntries) {
            if (x >= width)
                break;
            // The extra pixel hides part of the division's remainder. At width 100 with 3 steps
            // the cell is 33, and the last fill runs from 66 to 99, closing the strip. With 8
            // steps the cell is 12 and columns 97 to 99 stay white.
            painter.fillRect(QRect(x, 0, cell + 1, height), step.color);
            x += cell;
        }
        break;
    }
    case PreviewKind::Symbol: {
        const QSize cell(width / std::max<int>(int(system.symbolEntries.size()), 1), height);
        int x = 0;
        for (const SymbolSystemEntry &step : system.symbolEntries) {
            if (x >= width)
                break;
            const QImage picture = symbolEntryImage(step, cell, DataFilePath::folderOf(info.filePath));
            if (!picture.isNull()) {
                const QImage scaled = scaledIntoCell(picture, cell);
                painter.drawImage(QPoint(x + (cell.width() - scaled.width()) / 2, (height - scaled.height()) / 2), scaled);
            }
            // The position advances even when a picture is null, so a broken symbol leaves a gap
            // and the later ones keep their places.
            x += cell.width();
        }
        break;
    }
    case PreviewKind::None:
        break;
    }
    return image;
}

QImage compactSystemPreviewImage(const SavedSystemInfo &info, const QSize &size)
{
    QImage image = whitePreviewGround(size);
    if (image.isNull())
        return image;
    const SavedSystem system = loadSystemFile(info.filePath);
    const int width = size.width();
    const int height = size.height();
    QPainter painter(&image);
    switch (previewKind(info.type, system)) {
    case PreviewKind::Colour: {
        const int steps = int(system.colorEntries.size());
        // Must come before the division by the number of cells below.
        if (steps == 0)
            break;
        const int cells = std::min(steps, 8);
        const int cell = width / cells;
        for (int j = 0; j < cells; ++j) {
            // Spreads 8 samples over the steps with both ends included: 20 steps give the indexes
            // 0, 2, 5, 8, 10, 13, 16 and 19. Up to 8 steps are taken one to one.
            const int step = steps <= 8 ? j : j * (steps - 1) / 7;
            painter.fillRect(QRect(j * cell, 0, cell + 1, height), system.colorEntries.at(step).color);
        }
        break;
    }
    case PreviewKind::Symbol: {
        // Pictures are scaled for an eighth of the strip however many are found, because their
        // number is known only after the loop.
        const QSize cell(width / 8, height);
        QList<QImage> pictures;
        QSet<size_t> keys;
        for (const SymbolSystemEntry &step : system.symbolEntries) {
            // Counts pictures collected, not steps visited, so repeats and undecodable steps use
            // up none of the eight places.
            if (pictures.size() >= 8)
                break;
            // Combines the embedded data and the path, so two steps count as the same picture when
            // both fields agree.
            const size_t key = qHash(step.imageData, 0) ^ (2 * qHash(step.imagePath, 0));
            if (keys.contains(key))
                continue;
            const QImage picture = symbolEntryImage(step, cell, DataFilePath::folderOf(info.filePath));
            if (picture.isNull())
                continue;
            pictures.append(scaledIntoCell(picture, cell));
            keys.insert(key);
        }
        if (pictures.isEmpty())
            break;
        // Fewer pictures get wider slots but keep their size. At width 160 with 3 pictures the
        // slot is 53, and pictures 20 wide start at 16, 69 and 122.
        const int slot = width / int(pictures.size());
        for (int j = 0; j < pictures.size(); ++j) {
            const QImage &picture = pictures.at(j);
            painter.drawImage(QPoint(j * slot + (slot - picture.width()) / 2, (height - picture.height()) / 2), picture);
        }
        break;
    }
    case PreviewKind::None:
        break;
    }
    return image;
}

QImage makePreviewStripImage(const QList<QByteArray> &pictures, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(QColor(QStringLiteral("#e8f0fe")));
    // Pictures that later fail to decode are counted too, so their cells stay reserved.
    const int count = std::min<int>(int(pictures.size()), 6);
    if (count == 0)
        return image;
    const int cell = size.width() / count;
    const int height = size.height();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int j = 0; j < count; ++j) {
        QImage picture;
        if (!picture.loadFromData(pictures.at(j)))
            continue;
        // Scales until the cell is covered, then cuts the overhang equally on both sides. A 400 x
        // 300 picture for a 50 x 40 cell becomes 53 x 40, and the cut starts at column 1.
        const QImage scaled =
            picture.scaled(QSize(cell, height), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRect source((scaled.width() - cell) / 2, (scaled.height() - height) / 2, cell, height);
        painter.drawImage(QRect(j * cell, 0, cell, height), scaled, source);
    }
    return image;
}
