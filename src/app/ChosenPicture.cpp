#include "app/ChosenPicture.h"

#include "app/Prompt.h"
#include "app/core/BackgroundWork.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QProgressDialog>

#include <memory>

namespace ChosenPicture {

namespace {

// Keeps the practitioner's input away from every window while a picture is read, so that no
// second action starts meanwhile; painting, timers and the rest go on.
class InputHold : public QObject
{
public:
    InputHold() { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
};

// A read that lasts longer than this shows the progress box.
constexpr int kProgressDelayMs = 400;

} // namespace

PictureIntake::Picture read(QWidget *parent, const QString &path, int maxSide)
{
    PictureIntake::Picture picture;
    InputHold hold;
    QElapsedTimer elapsed;
    elapsed.start();
    QPointer<QWidget> owner(parent);
    std::unique_ptr<QProgressDialog> progress;
    BackgroundWork::run([&picture, path, maxSide] { picture = PictureIntake::read(path, maxSide); },
                        [&](bool finished) {
                            if (!finished && !progress && elapsed.elapsed() >= kProgressDelayMs) {
                                progress = std::make_unique<QProgressDialog>(
                                    QCoreApplication::translate("ChosenPicture", "Das Bild wird gelesen …"),
                                    QString(), 0, 0, owner ? owner->window() : nullptr);
                                progress->setWindowTitle(QCoreApplication::translate("ChosenPicture", "Bild laden"));
                                progress->setCancelButton(nullptr);
                                progress->setWindowModality(Qt::WindowModal);
                                progress->setMinimumDuration(0);
                                progress->show();
                            }
                            return true;
                        });
    return picture;
}

QImage load(QWidget *parent, const QString &path, int maxSide, bool *refused)
{
    if (refused)
        *refused = false;
    if (path.isEmpty())
        return QImage();
    const PictureIntake::Picture picture = read(parent, path, maxSide);
    // A file without a picture is told by a caller that has a message of its own for it.
    const bool callerTells = refused && picture.refusal == PictureIntake::Refusal::NoPicture;
    if (picture.image.isNull() && !callerTells) {
        Prompt::warning(parent, QCoreApplication::translate("ChosenPicture", "Bild nicht geladen"), picture.reason);
        if (refused)
            *refused = true;
    }
    return picture.image;
}

QPixmap loadPixmap(QWidget *parent, const QString &path, int maxSide, bool *refused)
{
    return QPixmap::fromImage(load(parent, path, maxSide, refused));
}

} // namespace ChosenPicture
