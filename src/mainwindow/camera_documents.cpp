// Print documents filed into the current client's folder.
#include "mainwindow/Camera.h"

#include "app/core/Clock.h"
#include "documents/core/TextDocumentFiles.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

QString Camera::getClientTimePath(QString clientFolder)
{
    return clientFolder + QLatin1Char('/') + printDocumentFileName(Clock::now());
}

void Camera::saveDocument(QString path, QTextDocument *document)
{
    QString error;
    if (writeTextDocument(path, document, QByteArrayLiteral("odf"), &error))
        qDebug() << tr("Wrote \"%1\"").arg(QDir::toNativeSeparators(path));
    else
        qDebug() << tr("Could not write to file \"%1\"").arg(QDir::toNativeSeparators(path)) << error;
}

void Camera::saveDocumentFromTextedit(QString fileName, QTextDocument *dokument)
{
    qDebug() << "filename from textedit" << fileName;
    if (fileName.isEmpty() || fileName.startsWith(QLatin1String(":/")))
        return;
    // Refused client names (and no client) give no folder: nothing leaves the clients folder.
    const QString folder = getAndCreateClientFolder();
    if (folder.isEmpty())
        return;
    const QString target = folder + QLatin1Char('/') + QFileInfo(fileName).fileName();
    QString error;
    if (writeTextDocument(target, dokument, QByteArray(), &error))
        qDebug() << "camera rechnung speichern geglückt";
    else
        qDebug() << "camera rechnung schreiben fehlgeschlagen" << error;
}
