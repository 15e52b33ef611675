/*
 * Turns a template's file name into a path in the templates folder, reads the file and gives it
 * back as text or picture. A failed text read yields an empty text.
 */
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
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(path(fileName), DataFilePath::kRecordSizeLimit, &failure);
    if (failure != DataFilePath::ReadFailure::None)
        return false;
    *text = decodeTemplateText(bytes);
    return true;
}

QString readText(const char *fileName)
{
    QString text;
    // The result can be dropped here: a failed read has cleared the text, so the caller gets an
    // empty one.
    readText(fileName, &text);
    return text;
}

QPixmap loadLogo(QString *refusal)
{
    return QPixmap::fromImage(DataFilePath::readPicture(path(kLogo), QString(), false, refusal));
}

} // namespace PrintTemplates
