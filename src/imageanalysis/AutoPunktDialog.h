#pragma once

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPolygonF>

#include <memory>

class QBoxLayout;
class QComboBox;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;
class RadionicPolygonEditor;

// "Punkte automatisch platzieren": analysis points for the current picture, three ways.
// Tab 0 asks the main window for a radionic placement over the whole picture or a drawn
// polygon (radionicPlacementRequested, then the dialog closes as Rejected); tabs 1 and 2
// compute a grid or detected points, preview them, and "Als Punkte übernehmen" closes the
// dialog as Accepted with those points in acceptedPoints(). All points and polygons are pixel
// coordinates of the picture given to the constructor.
class AutoPunktDialog : public QDialog
{
    Q_OBJECT

public:
    AutoPunktDialog(const QImage &image, QWidget *parent, int defaultPointCount);
    ~AutoPunktDialog() override;

    // The points of the last preview, set when "Als Punkte übernehmen" closed the dialog.
    const QList<QPointF> &acceptedPoints() const { return acceptedPointList; }
    const QList<QPointF> &foundPoints() const { return foundPointList; }
    const RadionicPolygonEditor *polygonEditor() const { return polygon.get(); }

signals:
    void radionicPlacementRequested(QPolygonF roi, bool wholeImage, int pointCount);

public slots:
    void onSettingsChanged();
    void onUpdatePreview();
    void onAccept();
    void onRadionicScopeChanged();
    void onRadionicClearPolygon();
    void onRadionicOpenCamera();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void prepareDetectionImage();
    void buildWidgets(int defaultPointCount);
    QWidget *buildRadionicTab(int defaultPointCount);
    QWidget *buildGridTab();
    QWidget *buildDetectionTab();
    void resetRadionicScene();

    QList<QPointF> computeGridPoints() const;
    QList<QPointF> detectFeaturePoints() const;
    void showPreviewResult(const QList<QPointF> &points);

    void scheduleRadionicViewFit();
    void fitRadionicView();
    void updateTabLayout();
    void updateRadionicPointHint();
    void showAutoPointsHint();

    QImage sourceImage;
    QImage detectionImage;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    QList<QPointF> acceptedPointList;
    QList<QPointF> foundPointList;

    QBoxLayout *mainLayout = nullptr;
    QLabel *previewLabel = nullptr;
    QLabel *statusLabel = nullptr;
    QScrollArea *previewScroll = nullptr;
    QTabWidget *tabWidget = nullptr;
    QPushButton *acceptButton = nullptr;
    QPushButton *refreshButton = nullptr;
    QSpinBox *gridSpacingSpin = nullptr;
    QSpinBox *gridOffsetXSpin = nullptr;
    QSpinBox *gridOffsetYSpin = nullptr;
    QComboBox *methodCombo = nullptr;
    QSlider *sensitivitySlider = nullptr;
    QLabel *sensitivityValueLabel = nullptr;
    QSpinBox *blockSizeSpin = nullptr;
    QSpinBox *minDistanceSpin = nullptr;
    QTimer *previewTimer = nullptr;
    QRadioButton *wholeImageRadio = nullptr;
    QRadioButton *drawRegionRadio = nullptr;
    QLabel *radionicHintLabel = nullptr;
    QSpinBox *pointCountSpin = nullptr;
    QGraphicsScene *radionicScene = nullptr;
    QGraphicsView *radionicView = nullptr;
    QPushButton *clearPolygonButton = nullptr;
    QPushButton *radionicCameraButton = nullptr;

    std::unique_ptr<RadionicPolygonEditor> polygon;
};
