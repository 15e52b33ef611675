#include "app/core/PictureWholeness.h"

#include <QByteArray>
#include <QIODevice>

#include <cstring>
#include <iterator>
#include <utility>

namespace PictureWholeness {

namespace {

enum class Verdict { Whole, Cut };

// Reads a random-access device forward in blocks from where the walk began; positions are
// counted from there. One block is reused for the whole walk.
class Bytes
{
public:
    Bytes(QIODevice *device, qint64 start)
        : m_device(device)
        , m_start(start)
        , m_size(device->size() - start)
        , m_block(kBlock, Qt::Uninitialized)
    {
    }

    qint64 size() const { return m_size; }
    qint64 pos() const { return m_base + m_at; }

    // The next byte, or -1 at the end.
    int get()
    {
        if (m_at >= m_filled && !fill())
            return -1;
        return quint8(m_block.at(m_at++));
    }

    // Big- or little-endian numbers of two and four bytes; -1 past the end.
    qint64 number(int bytes, bool bigEndian)
    {
        qint64 value = 0;
        for (int i = 0; i < bytes; ++i) {
            const int b = get();
            if (b < 0)
                return -1;
            value = bigEndian ? (value << 8) | b : value | (qint64(b) << (8 * i));
        }
        return value;
    }

    // Moves `count` bytes on; false when that lies past the end.
    bool skip(qint64 count)
    {
        const qint64 target = pos() + count;
        if (count < 0 || target > m_size)
            return false;
        if (target <= m_base + m_filled) {
            m_at = int(target - m_base);
            return true;
        }
        m_base = target;
        m_at = 0;
        m_filled = 0;
        return m_device->seek(m_start + target);
    }

    // Moves on to the next 0xFF byte and takes it; false when there is none.
    bool takeNextFF()
    {
        for (;;) {
            if (m_at >= m_filled && !fill())
                return false;
            const char *from = m_block.constData() + m_at;
            const void *found = std::memchr(from, 0xFF, size_t(m_filled - m_at));
            if (found) {
                m_at += int(static_cast<const char *>(found) - from) + 1;
                return true;
            }
            m_at = m_filled;
        }
    }

private:
    bool fill()
    {
        m_base += m_filled;
        m_at = 0;
        m_filled = int(qMax<qint64>(0, m_device->read(m_block.data(), kBlock)));
        return m_filled > 0;
    }

    static constexpr int kBlock = 64 * 1024;
    QIODevice *m_device;
    qint64 m_start;
    qint64 m_size;
    QByteArray m_block;
    int m_filled = 0;   // the bytes of m_block read
    qint64 m_base = 0;  // the position of m_block's first byte
    int m_at = 0;
};

bool isStandaloneMarker(int marker)
{
    // TEM, RST0-7 and SOI carry no length.
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// A JPEG walks from marker segment to marker segment; after each start of scan the entropy-coded
// data runs to the next marker that is no stuffed byte and no restart marker. The picture is
// whole when its end marker is reached.
Verdict jpeg(Bytes &bytes)
{
    bytes.skip(2);  // SOI
    int marker = -1;  // a marker already read by the scan of entropy-coded data
    for (;;) {
        if (marker < 0) {
            // Bytes that are no marker are stepped over, as the decoder does.
            if (!bytes.takeNextFF())
                return Verdict::Cut;
            do {
                marker = bytes.get();
            } while (marker == 0xFF);
            if (marker < 0)
                return Verdict::Cut;
        }
        const int current = std::exchange(marker, -1);
        if (current == 0xD9)
            return Verdict::Whole;
        if (current == 0x00 || isStandaloneMarker(current))
            continue;
        const qint64 length = bytes.number(2, true);
        if (length < 0)
            return Verdict::Cut;
        if (length < 2)
            return Verdict::Whole;  // damaged beyond following: the decoder tells
        if (!bytes.skip(length - 2))
            return Verdict::Cut;
        if (current != 0xDA)
            continue;
        // Entropy-coded data up to the next real marker.
        while (marker < 0) {
            if (!bytes.takeNextFF())
                return Verdict::Cut;
            int next = bytes.get();
            while (next == 0xFF)
                next = bytes.get();
            if (next < 0)
                return Verdict::Cut;
            if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7))
                marker = next;
        }
    }
}

// Chunk after chunk up to IEND.
Verdict png(Bytes &bytes)
{
    bytes.skip(8);
    for (;;) {
        const qint64 length = bytes.number(4, true);
        if (length < 0)
            return Verdict::Cut;
        QByteArray type(4, Qt::Uninitialized);
        for (char &c : type) {
            const int b = bytes.get();
            if (b < 0)
                return Verdict::Cut;
            c = char(b);
        }
        // The end chunk whole, its check sum included.
        if (type == "IEND")
            return bytes.skip(length + 4) ? Verdict::Whole : Verdict::Cut;
        if (length > 0x7FFFFFFF)
            return Verdict::Whole;
        if (!bytes.skip(length + 4))
            return Verdict::Cut;
    }
}

// Data sub-blocks up to their empty block.
bool gifSubBlocks(Bytes &bytes)
{
    for (;;) {
        const int size = bytes.get();
        if (size < 0)
            return false;
        if (size == 0)
            return true;
        if (!bytes.skip(size))
            return false;
    }
}

Verdict gif(Bytes &bytes)
{
    bytes.skip(10);
    const int flags = bytes.get();
    if (flags < 0 || !bytes.skip(2))
        return Verdict::Cut;
    if ((flags & 0x80) && !bytes.skip(3 * (2 << (flags & 7))))
        return Verdict::Cut;
    for (;;) {
        switch (bytes.get()) {
        case -1:
            return Verdict::Cut;
        case 0x3B:
            return Verdict::Whole;
        case 0x21:
            if (bytes.get() < 0 || !gifSubBlocks(bytes))
                return Verdict::Cut;
            break;
        case 0x2C: {
            if (!bytes.skip(8))
                return Verdict::Cut;
            const int local = bytes.get();
            if (local < 0 || ((local & 0x80) && !bytes.skip(3 * (2 << (local & 7)))))
                return Verdict::Cut;
            if (bytes.get() < 0 || !gifSubBlocks(bytes))
                return Verdict::Cut;
            break;
        }
        default:
            return Verdict::Whole;  // damaged: the decoder tells
        }
    }
}

// The RIFF container notes its size.
Verdict webp(Bytes &bytes)
{
    bytes.skip(4);
    const qint64 riffSize = bytes.number(4, false);
    return riffSize >= 0 && 8 + riffSize > bytes.size() ? Verdict::Cut : Verdict::Whole;
}

// The pixels begin at the noted offset and take their rows, or the noted size when compressed.
Verdict bmp(Bytes &bytes)
{
    bytes.skip(10);
    const qint64 offset = bytes.number(4, false);
    const qint64 headerSize = bytes.number(4, false);
    if (offset < 0 || headerSize < 0)
        return Verdict::Cut;
    if (headerSize < 40)
        return Verdict::Whole;  // the old OS/2 header: left to the decoder
    const qint64 width = qint32(bytes.number(4, false));
    const qint64 height = qint32(bytes.number(4, false));
    bytes.skip(2);
    const qint64 bitsPerPixel = bytes.number(2, false);
    const qint64 compression = bytes.number(4, false);
    const qint64 imageSize = bytes.number(4, false);
    if (imageSize < 0)
        return Verdict::Cut;
    qint64 pixelBytes = 0;
    if (compression == 0 || compression == 3 || compression == 6)
        pixelBytes = (width * bitsPerPixel + 31) / 32 * 4 * qAbs(height);
    else
        pixelBytes = imageSize;
    if (width <= 0 || bitsPerPixel <= 0 || pixelBytes < 0)
        return Verdict::Whole;
    return offset + pixelBytes > bytes.size() ? Verdict::Cut : Verdict::Whole;
}

// The first directory lies where the header says; its strips or tiles end within the file.
Verdict tiff(QIODevice *device, qint64 start, qint64 size)
{
    const auto at = [&](qint64 pos, int count) -> QByteArray {
        if (pos < 0 || pos + count > size || !device->seek(start + pos))
            return QByteArray();
        const QByteArray read = device->read(count);
        return read.size() == count ? read : QByteArray();
    };
    const QByteArray header = at(0, 8);
    if (header.isEmpty())
        return Verdict::Cut;
    const bool big = header.at(0) == 'M';
    const auto value = [big](const QByteArray &bytes, int from, int count) {
        quint32 result = 0;
        for (int i = 0; i < count; ++i) {
            const quint32 b = quint8(bytes.at(from + (big ? i : count - 1 - i)));
            result = (result << 8) | b;
        }
        return result;
    };
    if (value(header, 2, 2) != 42)
        return Verdict::Whole;  // BigTIFF and others: the decoder tells
    const qint64 directory = value(header, 4, 4);
    const QByteArray countBytes = at(directory, 2);
    if (countBytes.isEmpty())
        return Verdict::Cut;
    const int entries = int(value(countBytes, 0, 2));
    if (entries == 0)
        return Verdict::Whole;
    const QByteArray table = at(directory + 2, entries * 12);
    if (table.isEmpty())
        return Verdict::Cut;
    // The next directory's offset follows the entries.
    if (at(directory + 2 + qint64(entries) * 12, 4).isEmpty())
        return Verdict::Cut;
    // The size of one value of each field type (BYTE, ASCII, SHORT, LONG, RATIONAL, ... IFD).
    const auto typeSize = [](int type) {
        static constexpr int sizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
        return type > 0 && type < int(std::size(sizes)) ? sizes[type] : 0;
    };
    // The values of a tag of SHORT or LONG numbers, inside the entry or where it points.
    const auto numbers = [&](int entry) -> QList<qint64> {
        const int type = int(value(table, entry * 12 + 2, 2));
        const qint64 count = value(table, entry * 12 + 4, 4);
        const int width = type == 3 ? 2 : type == 4 ? 4 : 0;
        if (width == 0 || count <= 0 || count > 1000000)
            return {};
        QByteArray data = table.mid(entry * 12 + 8, 4);
        if (count * width > 4) {
            data = at(value(table, entry * 12 + 8, 4), int(count * width));
            if (data.isEmpty())
                return {qint64(-1)};  // the list itself lies past the end
        }
        QList<qint64> list;
        for (qint64 i = 0; i < count; ++i)
            list.append(value(data, int(i * width), width));
        return list;
    };
    QList<qint64> offsets;
    QList<qint64> counts;
    for (int entry = 0; entry < entries; ++entry) {
        const quint32 tag = value(table, entry * 12, 2);
        // A value too large for its entry lies elsewhere in the file, and within it.
        const qint64 bytes = qint64(typeSize(int(value(table, entry * 12 + 2, 2)))) * value(table, entry * 12 + 4, 4);
        if (bytes > 4 && value(table, entry * 12 + 8, 4) + bytes > size)
            return Verdict::Cut;
        if (tag == 273 || tag == 324)
            offsets = numbers(entry);
        else if (tag == 279 || tag == 325)
            counts = numbers(entry);
    }
    if (offsets.contains(-1) || counts.contains(-1))
        return Verdict::Cut;
    for (int i = 0; i < offsets.size() && i < counts.size(); ++i) {
        if (offsets.at(i) + counts.at(i) > size)
            return Verdict::Cut;
    }
    return Verdict::Whole;
}

} // namespace

bool isCut(QIODevice *device)
{
    if (!device || device->isSequential() || !device->isReadable())
        return false;
    const qint64 start = device->pos();
    const QByteArray head = device->peek(12);
    Verdict verdict = Verdict::Whole;
    Bytes bytes(device, start);
    if (head.startsWith("\xFF\xD8\xFF"))
        verdict = jpeg(bytes);
    else if (head.startsWith("\x89PNG\r\n\x1A\n"))
        verdict = png(bytes);
    else if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        verdict = gif(bytes);
    else if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        verdict = webp(bytes);
    else if (head.startsWith("BM"))
        verdict = bmp(bytes);
    else if (head.startsWith("II*") || head.startsWith(QByteArray::fromRawData("MM\x00*", 4)))
        verdict = tiff(device, start, device->size() - start);
    device->seek(start);
    return verdict == Verdict::Cut;
}

} // namespace PictureWholeness
