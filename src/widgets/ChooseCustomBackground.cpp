/*
 * Lets the user pick a background, either a picture or a plain colour, along with a font colour,
 * and shows samples of the choice. Setters can fill in earlier values before the dialog is used.
 * Each side has its own button box: accepting the picture side first stores the shown picture, and
 * both sides then emit the same signal, whose first argument, "picture" or "color", tells which
 * was chosen. The dialog schedules its own deletion when a button box closes it, so it must be
 * created on the heap and not be used afterwards.
 */
#include "app/core/PictureIntake.h"
#include "app/core/PictureKind.h"
#include "app/ChosenPicture.h"
#include "widgets/ChooseCustomBackground.h"
#include "ui_ChooseCustomBackground.h"

#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"

#include <QDebug>
#include <QStandardPaths>

ChooseCustomBackground::ChooseCustomBackground(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ChooseCustomBackground)
{
    // Besides building the form, this connects the slots named on_object_signal by name. Renaming
    // such a slot or its form object breaks the connection without a compile error.
    ui->setupUi(this);
}

ChooseCustomBackground::~ChooseCustomBackground()
{
    // The form class is no QObject and has no parent, so it is deleted by hand; the widgets it
    // points to belong to the dialog.
    delete ui;
}

// The file name is fixed, so there is one stored background for the whole templates folder.
QString ChooseCustomBackground::backgroundPicturePath()
{
    return AppPaths::folder(AppPaths::Folder::Templates) + QStringLiteral("/background.png");
}

void ChooseCustomBackground::setBackgroundColor(const QColor &color)
{
    m_backgroundColour = color;
    restyleColourSample();
}

// Both sides share one font colour, so both samples have to be restyled.
void ChooseCustomBackground::setFontColor(const QColor &color)
{
    m_fontColour = color;
    restyleColourSample();
    restylePictureTextSample();
}

void ChooseCustomBackground::setBackgroundPicture(const QPixmap &picture)
{
    m_backgroundPicture = picture;
    showPicture(picture);
}

void ChooseCustomBackground::restyleColourSample()
{
    // The colours enter the style sheet as "#rrggbb", for example "background-color: #ffffff;
    // color: #000000;". This form carries no transparency.
    ui->label_showBackgroundColor->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2;").arg(m_backgroundColour.name(), m_fontColour.name()));
}

void ChooseCustomBackground::restylePictureTextSample()
{
    ui->label_showFontColorPicture->setStyleSheet(QStringLiteral("color: %1;").arg(m_fontColour.name()));
}

void ChooseCustomBackground::showPicture(const QPixmap &picture)
{
    ui->label_showBackground->clear();
    ui->label_showBackground->setPixmap(picture);
}

void ChooseCustomBackground::on_pushButton_loadBackground_clicked()
{
    const QString fileName = Prompt::openFileName(
        this, tr("Open File"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        PictureKind::fileDialogFilter());
    if (fileName.isEmpty())
        return;
    // A file that does not load leaves the earlier picture in place.
    const QPixmap picture = ChosenPicture::loadPixmap(this, fileName, PictureIntake::kLogoSide);
    // The check comes before the member and the sample are changed, so both keep the earlier
    // picture after a failed load.
    if (picture.isNull()) {
        qWarning() << "Could not load background picture:" << fileName;
        return;
    }
    m_backgroundPicture = picture;
    showPicture(picture);
}

void ChooseCustomBackground::on_pushButton_removeBackground_clicked()
{
    ui->label_showBackground->clear();
}

void ChooseCustomBackground::on_pushButton_chooseBackgroundColor_clicked()
{
    m_backgroundColour = Prompt::getColour(Qt::white, nullptr, QString());
    if (m_backgroundColour.isValid())
        restyleColourSample();
}

void ChooseCustomBackground::on_pushButton_chooseFontColor_clicked()
{
    m_fontColour = Prompt::getColour(Qt::white, nullptr, QString());
    if (m_fontColour.isValid())
        restyleColourSample();
}

void ChooseCustomBackground::on_pushButton_chooseFontColorPictureSide_clicked()
{
    m_fontColour = Prompt::getColour(Qt::white, nullptr, QString());
    if (m_fontColour.isValid())
        restylePictureTextSample();
}

// Takes the picture from the sample label, not from the member. With an empty label it returns
// before creating the folder or writing anything.
void ChooseCustomBackground::writeShownPicture()
{
    const QPixmap shown = ui->label_showBackground->pixmap();
    if (shown.isNull())
        return;
    // The folder has to exist before the picture is stored in it.
    AppPaths::ensureFolder(AppPaths::Folder::Templates);
    const QString path = backgroundPicturePath();
    const QString failure =
        PictureIntake::store(path, shown.toImage(), PictureIntake::kLogoSide, PictureIntake::Format::Png);
    // An empty string means success; otherwise it is the message shown to the user. Nothing is
    // returned, so the caller goes on after a failure too.
    if (!failure.isEmpty()) {
        qWarning() << "Could not open file for writing:" << path << failure;
        Prompt::warning(this, tr("Fehler"), failure);
    }
}

// The picture is written before the signal, so after a successful save a receiver can already find
// it on disk. Deletion waits for the event loop, which keeps the dialog alive while directly
// connected receivers run.
void ChooseCustomBackground::on_buttonBox_accepted()
{
    writeShownPicture();
    emit signal_datenVonCustomBgAnCameraUebergeben(QStringLiteral("picture"), m_backgroundPicture,
                                                    m_backgroundColour, m_fontColour);
    close();
    deleteLater();
}

void ChooseCustomBackground::on_buttonBox_rejected()
{
    close();
    deleteLater();
}

// Writes no file; the picture is still passed along, and the word "color" tells the receiver which
// side was accepted.
void ChooseCustomBackground::on_buttonBox_Color_accepted()
{
    emit signal_datenVonCustomBgAnCameraUebergeben(QStringLiteral("color"), m_backgroundPicture,
                                                    m_backgroundColour, m_fontColour);
    accept();
    deleteLater();
}

// Emits no data signal, so receivers of the choice hear nothing of a cancelled dialog.
void ChooseCustomBackground::on_buttonBox_Color_rejected()
{
    reject();
    deleteLater();
}
