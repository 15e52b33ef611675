// The picture a radionic analysis evaluates when it does not use the live camera (a file or
// the client's profile picture), the focus picture, and the magic-wand still.
#include "app/ChosenPicture.h"
#include "app/core/PictureKind.h"
#include "app/core/PictureIntake.h"
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "app/StoredFileNotice.h"
#include "app/core/Clock.h"
#include "app/core/DataFilePath.h"
#include "app/core/GlobalValues.h"
#include "capture/CameraSession.h"
#include "capture/core/StillFiles.h"
#include "clients/PictureLabelFit.h"
#include "clients/core/ClientFolders.h"
#include "mainwindow/CameraForm.h"

#include <QButtonGroup>
#include <QDir>
#include <QPainter>
#include <QStandardPaths>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QtMath>

namespace {

QString choosePicture(QWidget *parent)
{
    return Prompt::openFileName(parent, Camera::tr("Open File"),
                                QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                PictureKind::fileDialogFilter());
}

// The smallest preview of the analysis picture in the picture mode.
constexpr QSize kAnalysisPreviewMinimum(180, 140);

QPixmap scaledInto(const QPixmap &picture, const QLabel *label)
{
    return picture.scaled(label->width(), label->height(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void Camera::on_pushButton_loadAnalysisPicture_clicked()
{
    const QString path = choosePicture(this);
    if (path.isEmpty())
        return;
    bool refused = false;
    const QPixmap picture = ChosenPicture::loadPixmap(this, path, PictureIntake::kPhotoSide, &refused);
    if (refused)
        return;
    // The preview follows its label's size from now on.
    PictureLabelFit::show(ui->label_analysePicture, picture);
    pathOfPictureInLiveModus = path;
    analysisPictureChosen = true;
}

void Camera::on_pushButton_useClientPictureForAnalysis_clicked()
{
    if (currentClient.nachname.trimmed().isEmpty() && currentClient.vorname.trimmed().isEmpty()) {
        Prompt::warning(this, tr("Kein Klient gewählt"),
                        tr("Für das Klientenbild muss ein Klient ausgewählt sein.\nBitte wählen Sie zuerst einen "
                           "Klienten aus."));
        return;
    }
    QString error;
    const QString path = ClientFolders::clientFilePath(currentClient.nachname, currentClient.vorname,
                                                       ClientFolders::profilePictureFileName(), &error);
    if (path.isEmpty()) {
        Prompt::warning(this, tr("Client picture"), tr("The client's picture cannot be used:\n%1").arg(error));
        return;
    }
    // Without a picture of its own the client shows a placeholder, which is no analysis picture.
    // A stored picture that is refused was named when the client was chosen: it is named once.
    QString refusal;
    const QPixmap picture = QPixmap::fromImage(DataFilePath::readPicture(path, QString(), false, &refusal));
    if (picture.isNull() && !refusal.isEmpty()) {
        StoredFileNotice::tell(this, refusal);
        return;
    }
    if (picture.isNull()) {
        Prompt::warning(this, tr("Klientenbild"),
                        tr("Für %1 %2 ist kein Klientenbild hinterlegt.\n\nBitte laden Sie ein Bild von der "
                           "Festplatte oder legen Sie im Klientenfenster ein Klientenbild an.")
                            .arg(currentClient.vorname, currentClient.nachname));
        return;
    }
    PictureLabelFit::show(ui->label_analysePicture, picture);
    pathOfPictureInLiveModus = path;
    analysisPictureChosen = true;
}

void Camera::arrangeAnalysisPicturePage()
{
    // The picture mode shares the configuration tab's narrow half with the client's name and the
    // chosen databases: its buttons stand one below the other above the preview, each as wide as
    // its text needs, and the preview takes the whole width below them.
    ui->horizontalLayout_14->setDirection(QBoxLayout::TopToBottom);
    ui->horizontalLayout_14->setContentsMargins(0, 0, 0, 0);
    ui->horizontalLayout_14->setSpacing(12);
    ui->horizontalLayout_14->setAlignment(ui->verticalLayout_19, Qt::AlignHCenter);
    ui->horizontalLayout_14->setStretchFactor(ui->label_analysePicture, 1);
    // The spacers that centred the buttons beside the preview would only add spacing.
    for (QSpacerItem *spacer : {ui->verticalSpacer_9, ui->verticalSpacer_10}) {
        ui->verticalLayout_19->removeItem(spacer);
        delete spacer;
    }
    ui->verticalSpacer_9 = nullptr;
    ui->verticalSpacer_10 = nullptr;
    ui->verticalLayout_19->setSpacing(6);
    for (QPushButton *button : {ui->pushButton_loadAnalysisPicture, ui->pushButton_useClientPictureForAnalysis,
                                ui->pushButton_removePictureAnalysis})
        button->setMinimumWidth(0);
    // The preview keeps a size to judge the picture by; the margins around the half give it room.
    ui->label_analysePicture->setMinimumSize(kAnalysisPreviewMinimum);
    // The pages' own needs rule the page stack's height (the form's fixed minimum is lower).
    ui->stackedWidget_viewFinder_Picture->setMinimumHeight(0);
    ui->horizontalLayout_20->setContentsMargins(24, 24, 24, 24);
    ui->verticalLayout_16->setContentsMargins(12, 12, 12, 12);
    ui->verticalLayout_16->setSpacing(12);
    // On a low window the picture and its buttons keep their room: the list of chosen databases
    // below the client's name scrolls in what is left, a few lines at least. It shrinks to them,
    // never below: a list whose height the layout ignored was given none, took its few lines
    // all the same and lay over the client's lines above it (the place of birth under the first
    // database).
    QTextEdit *databases = ui->textEdit_choosenDatabasesConfiguration;
    databases->setSizePolicy(databases->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    // It asks for the height of the names it holds, not for a list's usual height.
    databases->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The client's lines and the names take the column's whole width (the spacers beside them
    // left long names a list three quarters as wide).
    for (QSpacerItem *spacer : {ui->horizontalSpacer_15, ui->horizontalSpacer_16})
        spacer->changeSize(0, 20, QSizePolicy::Minimum, QSizePolicy::Minimum);
    ui->horizontalLayout_24->setStretch(0, 0);
    ui->horizontalLayout_24->setStretch(2, 0);
    ui->horizontalLayout_24->invalidate();
    // One name a line, whole: a name wider than the list scrolls sideways. The bar for that
    // has its room below the few lines, which stay whole above it.
    databases->setLineWrapMode(QTextEdit::NoWrap);
    databases->setMinimumHeight(3 * databases->fontMetrics().lineSpacing() + 2 * databases->frameWidth()
                                + 2 * qCeil(databases->document()->documentMargin())
                                + databases->horizontalScrollBar()->sizeHint().height());
    // The analysis button keeps its whole text in the narrow half: the spacers beside it centre
    // it in what it leaves and ask for no room of their own.
    for (QSpacerItem *spacer : {ui->horizontalSpacer_17, ui->horizontalSpacer_18})
        spacer->changeSize(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    ui->horizontalLayout->invalidate();
}

void Camera::on_pushButton_removePictureAnalysis_clicked()
{
    // The picture is forgotten; the form's small placeholder shows as it is.
    PictureLabelFit::show(ui->label_analysePicture, QPixmap());
    ui->label_analysePicture->setPixmap(QPixmap(QStringLiteral(":/resources/images/image_grau_klein.png")));
    pathOfPictureInLiveModus.clear();
    analysisPictureChosen = false;
}

void Camera::on_pushButton_loadFocusPicture_clicked()
{
    Prompt::information(this, tr("Info"),
                        tr("The image that can be loaded here is the focus image.\n\nIt is used to direct the user to "
                           "the target of the analysis.\n\nTo analyze an image of an object or a client, use the image "
                           "mode at the top of the bar."));
    const QString path = choosePicture(this);
    if (path.isEmpty())
        return;
    bool refused = false;
    const QPixmap picture = ChosenPicture::loadPixmap(this, path, PictureIntake::kPhotoSide, &refused);
    if (refused)
        return;
    ui->label_focusBild->clear();
    ui->pushButton_deleteFocusPicture->setVisible(true);
    ui->label_focusBild->show();
    ui->label_focusBild->setPixmap(scaledInto(picture, ui->label_focusBild));
}

void Camera::on_toolButton_autoDetection_clicked()
{
    if (!captureSession->hasImageCapture() || !captureSession->isReadyForCapture() || !captureSession->hasCamera()
        || !captureSession->isActive())
        return;
    GlobalValues::captureMode() = QStringLiteral("zauberstab");
    isCapturingImage = true;
    const QString folder = StillFiles::stillFolder();
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + StillFiles::stillFileName(Clock::now(), QStringLiteral("_zauberstab.jpg"));
    if (captureSession->captureToFile(path) == -1) {
        isCapturingImage = false;
        // The magic wand's request ends without a still.
        resetCaptureModeForActiveForm();
        Prompt::warning(this, tr("Image Capture Error"), captureSession->captureErrorString());
        if (exitPendingAfterCapture)
            QTimer::singleShot(0, this, [this] { close(); });
    }
}

void Camera::buttonGroupLiveOrPicturePressed(QAbstractButton *button)
{
    Q_UNUSED(button)
    switch (liveOrPictureButtonGroup->checkedId()) {
    case 0:
        ui->toolButton_liveVideoAnalyze->setChecked(true);
        ui->toolButton_pictureAnalyze->setChecked(false);
        liveVideoMode = true;
        ui->stackedWidget_viewFinder_Picture->setCurrentIndex(0);
        break;
    case 1:
        ui->toolButton_liveVideoAnalyze->setChecked(false);
        ui->toolButton_pictureAnalyze->setChecked(true);
        liveVideoMode = false;
        ui->stackedWidget_viewFinder_Picture->setCurrentIndex(1);
        break;
    default:
        break;
    }
}

void Camera::openAnalyseAreaForBildanalyseWithoutClientGuard()
{
    if (!ui || !ui->stackedWidget_main || !ui->toolButton_Analyse)
        return;
    ui->stackedWidget_main->setCurrentIndex(0);
    for (auto it = sidebarNormalIcons.cbegin(); it != sidebarNormalIcons.cend(); ++it) {
        if (it.key() != ui->toolButton_Analyse)
            it.key()->setIcon(it.value());
    }
    if (sidebarSelectedIconFiles.contains(ui->toolButton_Analyse))
        ui->toolButton_Analyse->setIcon(sidebarSelectedIcon(ui->toolButton_Analyse));
    if (m_sidebarButtons && m_sidebarButtons->button(0))
        m_sidebarButtons->button(0)->setChecked(true);
    switchViewfinders();
}

QPixmap Camera::overlayPixmapWithColor(const QPixmap &picture, const QColor &color)
{
    QPixmap result(picture.size());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawPixmap(0, 0, picture);
    // No outline: the tint covers every pixel, the edges too.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(color.red(), color.green(), color.blue(), 128));
    painter.drawRect(0, 0, picture.width(), picture.height());
    painter.end();
    return result;
}
