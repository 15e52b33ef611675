#pragma once

#include "imageanalysis/core/AnalysisDatabaseSummary.h"

#include <QDialog>
#include <QImage>
#include <QString>

class Camera;
class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVideoWidget;

// "Bildanalyse – Bildquelle": where the picture of an image analysis comes from, the live camera
// (page 0), a chosen picture (page 1) or a description of the object (page 2), with an optional
// focus text. Mode 0 serves the analysis of the image-analysis module ("Analyse"), mode 1 the
// radionic placement of points ("Daten erheben"). The opener lends the camera's video output to
// videoWidget and acts on the analyse signals, which come before the dialog closes.
class BildanalyseCaptureDialog : public QDialog
{
    Q_OBJECT

public:
    BildanalyseCaptureDialog(Camera *camera, QWidget *parent, int dialogMode);
    ~BildanalyseCaptureDialog() override;

    // Title, text and tooltip of the summary box for the module's display settings.
    struct SummaryTexts
    {
        QString title;
        QString text;
        QString toolTip;
    };
    static SummaryTexts summaryTexts(const AnalysisDatabaseSummary &summary);

    void setSourcePage(int page);
    int sourcePage() const { return currentPage; }
    int mode() const { return dialogMode; }

    // The focus text trimmed.
    QString fokusText() const;
    // The description drawn as a picture; null for a blank description.
    QImage descriptionImage() const;
    QString objectDescription() const;
    bool hasPicture() const { return !picture.isNull(); }
    const QImage &chosenPicture() const { return picture; }

    QVideoWidget *videoWidget = nullptr;
    QStackedWidget *pages = nullptr;
    QButtonGroup *sourceButtons = nullptr;
    QLabel *picturePreview = nullptr;
    QPlainTextEdit *descriptionEdit = nullptr;
    QPushButton *analyseButton = nullptr;
    QWidget *summaryBox = nullptr;
    QLabel *summaryTitleLabel = nullptr;
    QLabel *summaryTextLabel = nullptr;
    QLabel *summaryPreviewLabel = nullptr;
    QWidget *focusBox = nullptr;
    QToolButton *focusToggle = nullptr;
    QPlainTextEdit *focusEdit = nullptr;

signals:
    void analyseWithLiveRequested();
    void radionicPlacementLiveRequested();

public slots:
    void onKameraPage();
    void onPicturePage();
    void onTextPage();
    void onLoadPicture();
    void onUseClientPicture();
    void onRemovePicture();
    void onAnalyseClicked();
    void onFokusSectionToggled(bool expanded);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateAnalyseButtonState();
    void updateAnalysisSummary();
    void showPage(int page);
    void takePicture(const QImage &image);
    void showPicturePreview();

    int dialogMode = 0;
    int currentPage = 0;
    Camera *camera = nullptr;
    QImage picture;
};
