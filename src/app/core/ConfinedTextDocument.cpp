#include "app/core/ConfinedTextDocument.h"

#include "app/core/AppPaths.h"
#include "app/core/DataFilePath.h"
#include "app/core/SafeFileNames.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

// A refused or unreadable picture. It must not be null: Qt loads a picture by its name itself
// when the document gives it none.
QImage blankPicture()
{
    QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    return blank;
}

// "data:[<type>][;base64],<data>"
QByteArray dataUrlBytes(const QUrl &name)
{
    const QByteArray encoded = name.toEncoded();
    const qsizetype comma = encoded.indexOf(',');
    if (comma < 0)
        return QByteArray();
    const QByteArray header = encoded.left(comma);
    const QByteArray payload = QByteArray::fromPercentEncoding(encoded.mid(comma + 1));
    if (header.endsWith(";base64"))
        return QByteArray::fromBase64(payload);
    return payload;
}

bool isInside(const QString &canonicalPath, const QString &canonicalFolder)
{
    return !canonicalFolder.isEmpty() && canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}

} // namespace

ConfinedTextDocument::ConfinedTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

QTextDocument *ConfinedTextDocument::cloneOf(const QTextDocument *source, QObject *parent)
{
    if (!source)
        return nullptr;
    // Qt's clone takes the pictures added to the source along; with a document as its parent it
    // asks that parent for every other resource and reads no file itself.
    return source->clone(new ConfinedTextDocument(parent));
}

QString ConfinedTextDocument::readablePath(const QUrl &name)
{
    QString path;
    const QString scheme = name.scheme().toLower();
    if (scheme == QLatin1String("qrc"))
        return QLatin1Char(':') + name.path();
    if (scheme == QLatin1String("file"))
        path = name.toLocalFile();
    else if (scheme.isEmpty())
        path = name.path();
    else
        return QString();
    if (path.startsWith(QLatin1String(":/")))
        return path;
    if (path.isEmpty())
        return QString();
    const QString dataFolder = QFileInfo(AppPaths::dataFolder()).canonicalFilePath();
    if (QDir::isRelativePath(path))
        path = QDir(AppPaths::dataFolder()).filePath(path);
    const QFileInfo named(QDir::cleanPath(path));
    // Links are followed before the place is judged; only a regular file is read (a FIFO or a
    // device would block or never end), and only below the size limit of named pictures.
    const QString canonical = named.canonicalFilePath();
    if (canonical.isEmpty() || !isInside(canonical, dataFolder))
        return QString();
    return DataFilePath::loadable(canonical, QString());
}

void ConfinedTextDocument::clear()
{
    m_loaded.clear();
    QTextDocument::clear();
}

QVariant ConfinedTextDocument::loadResource(int type, const QUrl &name)
{
    const auto known = m_loaded.constFind(name);
    if (known != m_loaded.cend())
        return known.value();

    bool found = false;
    QByteArray bytes;
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        bytes = dataUrlBytes(name);
        found = true;
    } else if (const QString path = readablePath(name); !path.isEmpty()) {
        // Opened without waiting, read up to the limit: a FIFO or a file grown since is refused.
        DataFilePath::ReadFailure failure = DataFilePath::ReadFailure::None;
        bytes = DataFilePath::readWhole(path, DataFilePath::kSizeLimit, &failure);
        found = failure == DataFilePath::ReadFailure::None;
    } else {
        qWarning().noquote() << "Resource not loaded (outside the data folder, no regular file or too large):"
                             << SafeFileNames::printable(name.toString().left(300));
    }

    QVariant result;
    switch (type) {
    case ImageResource: {
        QImage picture;
        if (found)
            picture.loadFromData(bytes);
        result = picture.isNull() ? blankPicture() : picture;
        break;
    }
    case StyleSheetResource:
        result = QString::fromUtf8(bytes);
        break;
    default:
        result = bytes;
        break;
    }
    m_loaded.insert(name, result);
    return result;
}
