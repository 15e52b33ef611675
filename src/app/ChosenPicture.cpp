/*
 * Runs PictureIntake's reading and encoding through WorkAside and turns the outcome into a
 * picture, a refusal or a failure text. The pixmap loader builds on the image loader, which builds
 * on the plain read and adds the messages. Reading and storing both hand the stop flag of their
 * WorkAside to the work, so a Cancel can reach it midway.
 */
#include "app/ChosenPicture.h"

#include "app/Prompt.h"
#include "app/WorkAside.h"
#include "app/core/FileWriting.h"

#include <QCoreApplication>

namespace ChosenPicture {

namespace {

QString pictureTr(const char *text)
{
    return QCoreApplication::translate("ChosenPicture", text);
}

} // namespace

PictureIntake::Picture read(QWidget *parent, const QString &path, int maxSide)
{
    PictureIntake::Picture picture;
    WorkAside aside(parent, pictureTr("Bild laden"), pictureTr("Das Bild wird gelesen …"));
    aside.run([&] { picture = PictureIntake::read(path, maxSide, &aside.stop); });
    // The stop flag outranks the result: a picture that was finished just as Cancel came is
    // dropped too, so callers see either a whole read or Cancelled.
    if (aside.stop.load()) {
        picture = PictureIntake::Picture();
        picture.refusal = PictureIntake::Refusal::Cancelled;
    }
    return picture;
}

QImage load(QWidget *parent, const QString &path, int maxSide, bool *refused)
{
    if (refused)
        *refused = false;
    if (path.isEmpty())
        return QImage();
    const PictureIntake::Picture picture = read(parent, path, maxSide);
    if (picture.refusal == PictureIntake::Refusal::Cancelled) {
        if (refused)
            *refused = true;
        return QImage();
    }
    // A file without a picture is told by a caller that has a message of its own for it.
    const bool callerTells = refused && picture.refusal == PictureIntake::Refusal::NoPicture;
    // When the caller tells the case itself, `refused` stays false and the null image is the only
    // sign. Without `refused` the message is shown here.
    if (picture.image.isNull() && !callerTells) {
        Prompt::warning(parent, pictureTr("Bild nicht geladen"), picture.reason);
        if (refused)
            *refused = true;
    }
    return picture.image;
}

QPixmap loadPixmap(QWidget *parent, const QString &path, int maxSide, bool *refused)
{
    return QPixmap::fromImage(load(parent, path, maxSide, refused));
}

QString store(QWidget *parent, const QString &path, const QImage &picture, int maxSide, PictureIntake::Format format,
              bool *cancelled, qint64 readerLimit)
{
    QString failure;
    WorkAside aside(parent, pictureTr("Bild speichern"), pictureTr("Das Bild wird gespeichert …"));
    aside.run([&] {
        const QByteArray bytes = PictureIntake::encode(picture, maxSide, format, &aside.stop);
        // Checked before the bytes are looked at, so that an encoding cut short by Cancel is not
        // reported as a failure to encode.
        if (aside.stop.load())
            return;
        aside.committed = true;
        // A Cancel from now on comes too late: the file is written whole or not at all.
        failure = bytes.isEmpty()
                      ? FileWriting::failureText(path, pictureTr("das Bild konnte nicht kodiert werden"))
                      : FileWriting::writeWithin(path, bytes, readerLimit);
    });
    // Judged by `committed`, not by the stop flag: a Cancel during the write still returns the
    // result of that write.
    const bool stopped = !aside.committed.load();
    if (cancelled)
        *cancelled = stopped;
    return stopped ? QString() : failure;
}

} // namespace ChosenPicture
