#include "documents/core/PrintTemplates.h"

#include "app/core/AppPaths.h"
#include "app/core/DataFilePath.h"
#include "sending/core/HtmlBytes.h"

#include <QFile>

QString decodeTemplateText(const QByteArray &bytes)
{
    return decodeHtmlBytes(bytes);
}

namespace PrintTemplates {

QString folder()
{
    return AppPaths::folder(AppPaths::Folder::Templates);
}

QString path(const char *fileName)
{
    return folder() + QLatin1Char('/') + QLatin1String(fileName);
}

bool readText(const char *fileName, QString *text)
{
    text->clear();
    QFile file(path(fileName));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    *text = decodeTemplateText(file.readAll());
    return true;
}

QString readText(const char *fileName)
{
    QString text;
    readText(fileName, &text);
    return text;
}

QPixmap loadLogo()
{
    return QPixmap::fromImage(DataFilePath::readPicture(path(kLogo)));
}

} // namespace PrintTemplates
