/*
 * Offers three ways to place points on an image: a radionic request for a drawn region or the
 * whole image, a regular grid, and detection of colours and shapes. On the grid and detection tabs
 * a changed setting restarts a short timer, which ends in onUpdatePreview(); that computes the
 * points, draws them and keeps them in foundPointList until onAccept() copies them to
 * acceptedPointList. The radionic tab computes no points: it emits radionicPlacementRequested and
 * closes the dialog as rejected. Mouse events of its view reach the polygon editor through
 * eventFilter(). The pages must be built before the signals are connected, since the connections
 * use their controls.
 */
#include "imageanalysis/AutoPunktDialog.h"
#include "widgets/OwnEventFilters.h"

#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/SettingsFile.h"
#include "imageanalysis/RadionicPolygonEditor.h"
#include "imageanalysis/core/AutoPointDetection.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Stored in the user's settings file, so a changed key would bring the hint back for everyone who
// has switched it off.
const char kAutoPunkteHintKey[] = "Bildanalyse/AutoPunkteHintSuppressed";

const QString kAutoPunktStatusStyle = QStringLiteral("font-weight: 600; color: #0969da; font-size: 13px;");

// The button styles are complete rules, so that callers can append further rules for the hover and
// disabled states to them.
const QString kAutoPunktWhiteButton = QStringLiteral(
    "QPushButton { background: white; border: 1.5px solid #d1d9e0; border-radius: 6px;  padding: 8px 14px; "
    "font-size: 13px; }");
const QString kAutoPunktPrimaryButton = QStringLiteral(
    "QPushButton { background: #0969da; color: white; border: none; border-radius: 6px;  padding: 8px 16px; "
    "font-size: 13px; font-weight: 600; }");

QString autoPunktDialogStyleSheet()
{
    return QStringLiteral(
        "QDialog { background: #f6f8fa; color: #24292f; }"
        "QLabel { color: #24292f; }"
        "QSpinBox { background-color: #ffffff; color: #24292f; border: 1px solid #d1d9e0; border-radius: 4px; "
        "padding: 4px 24px 4px 8px; min-height: 26px; selection-background-color: rgba(9, 105, 218, 0.2); }"
        "QSpinBox::up-button { subcontrol-origin: border; subcontrol-position: top right; width: 22px; "
        "border-left: 1px solid #d0d7de; border-bottom: 1px solid #d0d7de; border-top-right-radius: 4px; "
        "background-color: #f6f8fa; }"
        "QSpinBox::down-button { subcontrol-origin: border; subcontrol-position: bottom right; width: 22px; "
        "border-left: 1px solid #d0d7de; border-bottom-right-radius: 4px; background-color: #f6f8fa; }"
        "QSpinBox::up-arrow { width: 8px; height: 5px; image: url(:/icons/spin_up_qivo.svg); }"
        "QSpinBox::down-arrow { width: 8px; height: 5px; image: url(:/icons/spin_down_qivo.svg); }"
        "QSpinBox::up-button:hover, QSpinBox::down-button:hover { background-color: #eaeef2; }"
        "QSpinBox::up-button:pressed, QSpinBox::down-button:pressed { background-color: #d0d7de; }"
        "QSpinBox:focus { border-color: #0969da; border-width: 2px; }"
        "QComboBox { border: 1px solid #d1d9e0; border-radius: 4px; padding: 4px 8px; background: white; "
        "min-height: 26px; }"
        "QSlider::groove:horizontal { height: 4px; background: #d1d9e0; border-radius: 2px; }"
        "QSlider::handle:horizontal { width: 14px; height: 14px; background: #0969da; border-radius: 7px; "
        "margin: -5px 0; }"
        "QTabWidget::pane { border: 1px solid #d1d9e0; border-radius: 6px; background: white; padding: 8px; }"
        "QTabBar::tab { padding: 6px 14px; border: 1px solid #d1d9e0; border-bottom: none; "
        "border-radius: 4px 4px 0 0; background: #f6f8fa; }"
        "QTabBar::tab:selected { background: white; font-weight: 600; }"
        "QRadioButton { color: #24292f; font-size: 13px; spacing: 8px; }"
        "QRadioButton::indicator { width: 16px; height: 16px; min-width: 16px; min-height: 16px; max-width: 16px; "
        "max-height: 16px; border-radius: 8px; }"
        "QRadioButton::indicator:unchecked { image: url(:/icons/radio_unchecked_qivo.svg); border: none; "
        "background: transparent; }"
        "QRadioButton::indicator:checked { image: url(:/icons/radio_checked_qivo.svg); border: none; "
        "background: transparent; }"
        "QRadioButton::indicator:disabled { image: url(:/icons/radio_unchecked_qivo.svg); border: none; "
        "background: transparent; }");
}

// A spin box wide enough for its widest value: max(88, advance of the sample + 68) pixels.
QSpinBox *autoPunktSpinBox(const QString &objectName, int minimum, int maximum, int value, const QString &suffix,
                           const QString &toolTip, const QString &widthSample, QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(objectName);
    // The range has to come before the value: a new QSpinBox allows 0 to 99, so the grid spacing
    // of 100 would otherwise be cut to 99.
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    spin->setSuffix(suffix);
    spin->setToolTip(toolTip);
    // The sample has to include the suffix, as in "500 px". An advance of 40 pixels gives a width
    // of 108; one of 15 gives 83 and is raised to 88.
    spin->setFixedWidth(std::max(88, spin->fontMetrics().horizontalAdvance(widthSample) + 68));
    return spin;
}

QPushButton *autoPunktButton(const QString &text, const QString &objectName, const QString &styleSheet,
                             QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setStyleSheet(styleSheet);
    return button;
}

} // namespace

// The detection image is prepared once here, and detectFeaturePoints() uses it again for each
// preview. A defaultPointCount below 1 selects the built-in default of 12.
AutoPunktDialog::AutoPunktDialog(const QImage &image, QWidget *parent, int defaultPointCount)
    : QDialog(parent)
    , sourceImage(image)
{
    prepareDetectionImage();
    buildWidgets(defaultPointCount);
}

// C++ destroys the members before the base class part, and it is the QWidget destructor that
// deletes the child widgets, the view among them.
AutoPunktDialog::~AutoPunktDialog()
{
    // The polygon editor goes with the members, before the view it watches.
    OwnEventFilters::removeAll(this);
}

void AutoPunktDialog::prepareDetectionImage()
{
    // The :: is needed because the member function of the same name hides the free one. The two
    // scales are kept because detectFeaturePoints() has to hand them back together with the image.
    const DetectionImage detection = ::prepareDetectionImage(sourceImage);
    detectionImage = detection.image;
    scaleX = detection.scaleX;
    scaleY = detection.scaleY;
}

// The order matters: first the pages with their controls, then the connections, then the timer and
// the first layout. The handlers use previewTimer without checking it, so no connected signal may
// fire before it exists.
void AutoPunktDialog::buildWidgets(int defaultPointCount)
{
    setWindowTitle(tr("Punkte automatisch platzieren"));
    setMinimumSize(820, 640);
    resize(960, 720);
    setStyleSheet(autoPunktDialogStyleSheet());

    mainLayout = new QVBoxLayout(this);
    mainLayout->setSpacing(12);
    mainLayout->setContentsMargins(16, 16, 16, 12);

    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget_autoPoints"));
    // The order of the tabs is fixed by their use elsewhere: index 0 is the radionic page, 1 the
    // grid and 2 the detection, as in the switch of onUpdatePreview(). A tab inserted in front
    // would shift all of these checks. addTab() also gives each page its parent.
    tabWidget->addTab(buildRadionicTab(defaultPointCount), QStringLiteral("  Radionische Erkennung  "));
    tabWidget->addTab(buildGridTab(), tr("  Raster  "));
    tabWidget->addTab(buildDetectionTab(), tr("  Farben und Formen  "));
    mainLayout->addWidget(tabWidget);

    previewScroll = new QScrollArea(this);
    previewScroll->setObjectName(QStringLiteral("scrollArea_preview"));
    previewScroll->setStyleSheet(
        QStringLiteral("QScrollArea { background: #2c2c2c; border: 1px solid #d1d9e0; border-radius: 8px; }"));
    previewScroll->setWidgetResizable(true);
    previewScroll->setAlignment(Qt::AlignCenter);
    previewScroll->setMinimumHeight(380);
    previewLabel = new QLabel(previewScroll);
    previewLabel->setObjectName(QStringLiteral("label_preview"));
    previewLabel->setAlignment(Qt::AlignCenter);
    previewLabel->setStyleSheet(QStringLiteral("QLabel { background: #2c2c2c; }"));
    previewScroll->setWidget(previewLabel);
    mainLayout->addWidget(previewScroll, 1);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    statusLabel = new QLabel(tr("–"), this);
    statusLabel->setObjectName(QStringLiteral("label_status"));
    statusLabel->setStyleSheet(kAutoPunktStatusStyle);
    statusLabel->setWordWrap(true);  // the radionic hint is longer than the row
    bottom->addWidget(statusLabel, 1);
    bottom->addStretch();
    refreshButton = autoPunktButton(tr("Vorschau aktualisieren"), QStringLiteral("pushButton_updatePreview"),
                                    kAutoPunktWhiteButton
                                        + QStringLiteral("QPushButton:hover { border-color: #0969da; color: #0969da; }"),
                                    this);
    bottom->addWidget(refreshButton);
    acceptButton = autoPunktButton(tr("Als Punkte übernehmen"), QStringLiteral("pushButton_acceptPoints"),
                                   kAutoPunktPrimaryButton + QStringLiteral("QPushButton:hover { background: #0860c8; }")
                                       + QStringLiteral("QPushButton:disabled { background: #8cb4e8; }"),
                                   this);
    // Stays disabled until a preview result allows accepting, so the dialog cannot be accepted
    // before any points have been computed.
    acceptButton->setEnabled(false);
    acceptButton->setDefault(true);
    bottom->addWidget(acceptButton);
    QPushButton *cancelButton = autoPunktButton(
        tr("Abbrechen"), QStringLiteral("pushButton_cancel"),
        kAutoPunktWhiteButton + QStringLiteral("QPushButton:hover { border-color: #d73a49; color: #d73a49; }"), this);
    bottom->addWidget(cancelButton);
    mainLayout->addLayout(bottom);

    // One radio button is enough: the two share a parent and exclude each other, so this one
    // toggles on every change of the scope.
    connect(wholeImageRadio, &QRadioButton::toggled, this, &AutoPunktDialog::onRadionicScopeChanged);
    connect(clearPolygonButton, &QPushButton::clicked, this, &AutoPunktDialog::onRadionicClearPolygon);
    connect(radionicCameraButton, &QPushButton::clicked, this, &AutoPunktDialog::onRadionicOpenCamera);
    connect(refreshButton, &QPushButton::clicked, this, &AutoPunktDialog::onUpdatePreview);
    connect(acceptButton, &QPushButton::clicked, this, &AutoPunktDialog::onAccept);
    connect(cancelButton, &QPushButton::clicked, this, &AutoPunktDialog::reject);
    for (QSpinBox *spin : {gridOffsetXSpin, gridOffsetYSpin, blockSizeSpin, minDistanceSpin})
        connect(spin, &QSpinBox::valueChanged, this, &AutoPunktDialog::onSettingsChanged);
    connect(methodCombo, &QComboBox::currentIndexChanged, this, &AutoPunktDialog::onSettingsChanged);
    // Keeps both offsets below one spacing: a spacing of 50 limits them to 49, and an offset of 80
    // is pulled down to 49 by setMaximum().
    connect(gridSpacingSpin, &QSpinBox::valueChanged, this, [this](int spacing) {
        const int maximum = spacing < 2 ? 0 : spacing - 1;
        gridOffsetXSpin->setMaximum(maximum);
        gridOffsetYSpin->setMaximum(maximum);
        previewTimer->start();
    });
    // The number follows the slider at once, while the costlier detection waits for the timer.
    connect(sensitivitySlider, &QSlider::valueChanged, this, [this](int value) {
        sensitivityValueLabel->setText(QString::number(value));
        previewTimer->start();
    });
    // A page that was hidden may have had another size when its view was last fitted, so returning
    // to the radionic tab fits it again. The timer then brings the status line and the accept
    // button in line with the new tab.
    connect(tabWidget, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            scheduleRadionicViewFit();
        updateTabLayout();
        previewTimer->start();
    });
    // The count does not enter the grid or the detection, so no new preview is needed. On the
    // other tabs the status line shows their result and must not be overwritten.
    connect(pointCountSpin, &QSpinBox::valueChanged, this, [this] {
        if (tabWidget->currentIndex() == 0)
            updateRadionicPointHint();
    });

    // start() on a running timer begins the interval anew, so a series of changes leads to one
    // computation. Changes at 0, 200 and 350 ms give a single preview at about 750 ms.
    previewTimer = new QTimer(this);
    previewTimer->setSingleShot(true);
    previewTimer->setInterval(400);
    connect(previewTimer, &QTimer::timeout, this, &AutoPunktDialog::onUpdatePreview);

    // The radio button was checked before its signal was connected, so the scope handler is called
    // by hand to bring the view and the buttons into their first state.
    resetRadionicScene();
    onRadionicScopeChanged();
    updateTabLayout();
    // Runs once the event loop is reached, so the constructor does not wait for the first preview.
    QTimer::singleShot(0, this, &AutoPunktDialog::onUpdatePreview);

    // Wide fonts make the rows of the detection tab longer than the usual size: the dialog
    // then grows so that no label is squeezed.
    ensurePolished();
    // expandedTo() takes the larger value for width and height separately: a layout that needs 900
    // x 500 gives a minimum of 900 x 640, and the dialog still opens at 960 x 720.
    setMinimumSize(QSize(820, 640).expandedTo(mainLayout->totalMinimumSize()));
    resize(QSize(960, 720).expandedTo(minimumSize()));
}

// Besides the controls this creates the polygon editor, which needs both the scene and the view.
// The image and the tab it belongs to are handed over later by resetRadionicScene().
QWidget *AutoPunktDialog::buildRadionicTab(int defaultPointCount)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);

    auto *scopeRow = new QHBoxLayout;
    wholeImageRadio = new QRadioButton(QStringLiteral("Gesamtes Bild"), page);
    wholeImageRadio->setObjectName(QStringLiteral("radioButton_wholeImage"));
    drawRegionRadio = new QRadioButton(QStringLiteral("Bereich einzeichnen"), page);
    drawRegionRadio->setObjectName(QStringLiteral("radioButton_drawRegion"));
    drawRegionRadio->setChecked(true);
    scopeRow->addWidget(wholeImageRadio);
    scopeRow->addWidget(drawRegionRadio);
    scopeRow->addStretch();
    layout->addLayout(scopeRow);

    auto *countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Anzahl Punkte:"), page));
    // A default of 0 or less becomes 12 and one of 5000 becomes 999; values in between are taken
    // as they are.
    pointCountSpin = autoPunktSpinBox(
        QStringLiteral("spinBox_pointCount"), 1, 999, std::clamp(defaultPointCount < 1 ? 12 : defaultPointCount, 1, 999),
        QString(),
        tr("Wie viele Punkte maximal aus der Radionik-Matrix auf das Bild gesetzt werden (begrenzt durch die "
           "Raster-Kandidaten im gewählten Bereich)."),
        QStringLiteral("999"), page);
    countRow->addWidget(pointCountSpin);
    countRow->addStretch();
    layout->addLayout(countRow);

    radionicHintLabel = new QLabel(
        QStringLiteral("Optional einen Bereich als Polygon einzeichnen oder das gesamte Bild nutzen. Schließen: "
                       "Doppelklick oder Klick nahe am ersten Punkt. Legen Sie die Punktanzahl fest und öffnen Sie "
                       "„Radionik: Kamera öffnen“. Im Dialog „Bildanalyse – Bildquelle“ schließen Sie die Auswertung "
                       "mit „Daten erheben“ ab."),
        page);
    radionicHintLabel->setObjectName(QStringLiteral("label_radionicHint"));
    radionicHintLabel->setWordWrap(true);
    radionicHintLabel->setStyleSheet(QStringLiteral("color: #57606a;"));
    layout->addWidget(radionicHintLabel);

    // A QGraphicsView does not own its scene, so the scene gets the dialog as its parent.
    radionicScene = new QGraphicsScene(this);
    radionicView = new QGraphicsView(radionicScene, page);
    radionicView->setObjectName(QStringLiteral("graphicsView_radionic"));
    radionicView->setMinimumHeight(280);
    radionicView->setDragMode(QGraphicsView::NoDrag);
    radionicView->setAlignment(Qt::AlignCenter);
    // The view is always fitted to the whole scene and needs no scroll bars. Bars that come and go
    // would change the viewport size and with it the fit.
    radionicView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    radionicView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    radionicView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    radionicView->setFrameShape(QFrame::StyledPanel);
    radionicView->viewport()->setCursor(Qt::CrossCursor);
    // The rubber band follows the cursor without a button held.
    radionicView->viewport()->setMouseTracking(true);
    // The filter sits on the viewport because that is the widget which receives the mouse events
    // of a graphics view. The polygon editor does not exist yet at this point, hence the null
    // check in eventFilter().
    radionicView->viewport()->installEventFilter(this);
    layout->addWidget(radionicView, 1);

    auto *buttonRow = new QHBoxLayout;
    clearPolygonButton = autoPunktButton(QStringLiteral("Polygon löschen"), QStringLiteral("pushButton_clearPolygon"),
                                         kAutoPunktWhiteButton, page);
    radionicCameraButton = autoPunktButton(QStringLiteral("Radionik: Kamera öffnen"),
                                           QStringLiteral("pushButton_radionicCamera"), kAutoPunktPrimaryButton, page);
    buttonRow->addWidget(clearPolygonButton);
    buttonRow->addStretch();
    buttonRow->addWidget(radionicCameraButton);
    layout->addLayout(buttonRow);

    polygon = std::make_unique<RadionicPolygonEditor>(radionicScene, radionicView);
    return page;
}

// The offsets start with a maximum of 499, one below the largest spacing of 500. Changing the
// spacing then adjusts that limit.
QWidget *AutoPunktDialog::buildGridTab()
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(16);
    const QString px = tr(" px");
    layout->addWidget(new QLabel(tr("Abstand:"), page));
    gridSpacingSpin = autoPunktSpinBox(QStringLiteral("spinBox_gridSpacing"), 5, 500, 100, px,
                                       tr("Abstand zwischen Gitterpunkten in Bildpixeln"),
                                       QStringLiteral("500 px"), page);
    layout->addWidget(gridSpacingSpin);
    layout->addWidget(new QLabel(tr("Versatz X:"), page));
    gridOffsetXSpin = autoPunktSpinBox(QStringLiteral("spinBox_gridOffsetX"), 0, 499, 0, px,
                                       tr("Horizontaler Versatz des gesamten Rasters"), QStringLiteral("499 px"), page);
    layout->addWidget(gridOffsetXSpin);
    layout->addWidget(new QLabel(tr("Versatz Y:"), page));
    gridOffsetYSpin = autoPunktSpinBox(QStringLiteral("spinBox_gridOffsetY"), 0, 499, 0, px,
                                       tr("Vertikaler Versatz des gesamten Rasters"), QStringLiteral("499 px"), page);
    layout->addWidget(gridOffsetYSpin);
    layout->addStretch();
    return page;
}

QWidget *AutoPunktDialog::buildDetectionTab()
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(16);
    const QString px = tr(" px");

    layout->addWidget(new QLabel(tr("Methode:"), page));
    methodCombo = new QComboBox(page);
    methodCombo->setObjectName(QStringLiteral("comboBox_method"));
    methodCombo->setFixedWidth(165);
    // The second argument is the key that detectFeaturePoints() passes on as methodKey. It is not
    // translated, so a label can change with the language without affecting the choice of method.
    methodCombo->addItem(tr("Farbkontrast"), QStringLiteral("color"));
    methodCombo->addItem(tr("Helligkeit"), QStringLiteral("brightness"));
    methodCombo->addItem(tr("Sättigung"), QStringLiteral("saturation"));
    methodCombo->addItem(tr("Kanten (Sobel)"), QStringLiteral("edges"));
    methodCombo->setCurrentIndex(0);
    methodCombo->setToolTip(tr("Farbkontrast: findet Bereiche mit hohem Farbunterschied zu Nachbarn\n"
                               "Helligkeit: findet ungewöhnlich helle oder dunkle Bereiche\n"
                               "Sättigung: findet Bereiche mit intensiven Farben\n"
                               "Kanten (Sobel): findet Strukturen und Übergänge"));
    layout->addWidget(methodCombo);

    layout->addWidget(new QLabel(tr("Empfindlichkeit:"), page));
    sensitivitySlider = new QSlider(Qt::Horizontal, page);
    sensitivitySlider->setObjectName(QStringLiteral("slider_sensitivity"));
    sensitivitySlider->setRange(1, 100);
    sensitivitySlider->setValue(50);
    sensitivitySlider->setFixedWidth(130);
    layout->addWidget(sensitivitySlider);
    // Must show the slider's start value, because the slider's signal is connected later and does
    // not fill it in.
    sensitivityValueLabel = new QLabel(QStringLiteral("50"), page);
    sensitivityValueLabel->setObjectName(QStringLiteral("label_sensitivityValue"));
    // A fixed width keeps the controls to the right in place while the number changes between one
    // and three digits.
    sensitivityValueLabel->setFixedWidth(28);
    sensitivityValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(sensitivityValueLabel);

    layout->addWidget(new QLabel(tr("Blockgröße:"), page));
    blockSizeSpin = autoPunktSpinBox(QStringLiteral("spinBox_blockSize"), 10, 200, 80, px,
                                     tr("Bildbereich, der als eine Einheit analysiert wird.\n"
                                        "Kleiner = feinere Auflösung, mehr Punkte"),
                                     QStringLiteral("200 px"), page);
    layout->addWidget(blockSizeSpin);
    layout->addWidget(new QLabel(tr("Mindestabstand:"), page));
    minDistanceSpin = autoPunktSpinBox(QStringLiteral("spinBox_minDistance"), 5, 500, 30, px,
                                       tr("Zwei erkannte Punkte werden zu einem zusammengefasst,\n"
                                          "wenn ihr Abstand kleiner als dieser Wert ist"),
                                       QStringLiteral("200 px"), page);
    layout->addWidget(minDistanceSpin);
    layout->addStretch();
    return page;
}

// Needs the polygon editor from buildRadionicTab() and the finished tab widget; the 0 is the index
// of the radionic page.
void AutoPunktDialog::resetRadionicScene()
{
    polygon->resetRadionicScene(sourceImage);
    polygon->setControls(tabWidget, 0, drawRegionRadio);
}

void AutoPunktDialog::onSettingsChanged()
{
    previewTimer->start();
}

// Reached from the timer, from the refresh button and once after construction. It works for the
// current tab only.
void AutoPunktDialog::onUpdatePreview()
{
    // Without an image no preview is computed, so foundPointList stays empty and the accept button
    // stays disabled as it was built.
    if (sourceImage.isNull()) {
        statusLabel->setText(tr("Kein Bild vorhanden"));
        return;
    }
    switch (tabWidget->currentIndex()) {
    case 0:
        // Points left from another tab are dropped and accepting is blocked, because this page
        // delivers its result through the camera button and not through foundPointList.
        foundPointList.clear();
        updateRadionicPointHint();
        acceptButton->setEnabled(false);
        break;
    case 1:
        showPreviewResult(computeGridPoints());
        break;
    case 2:
        showPreviewResult(detectFeaturePoints());
        break;
    default:
        break;
    }
}

// acceptedPointList is written only here, so cancelling or a radionic request leaves it untouched,
// whatever the preview has found.
void AutoPunktDialog::onAccept()
{
    acceptedPointList = foundPointList;
    accept();
}

// Works on the size of the source image, so spacing and offsets count in its pixels and not in
// those of the detection image.
QList<QPointF> AutoPunktDialog::computeGridPoints() const
{
    if (sourceImage.isNull())
        return {};
    return ::computeGridPoints(sourceImage.size(), gridSpacingSpin->value(), gridOffsetXSpin->value(),
                               gridOffsetYSpin->value());
}

// Collects the current settings into one options object. It searches the prepared detection image,
// not the source image, and passes the scales that belong to it.
QList<QPointF> AutoPunktDialog::detectFeaturePoints() const
{
    FeatureDetectionOptions options;
    options.methodKey = methodCombo->currentData().toString();
    options.sensitivity = sensitivitySlider->value();
    options.blockSize = blockSizeSpin->value();
    options.minDistance = minDistanceSpin->value();
    return ::detectFeaturePoints(DetectionImage{detectionImage, scaleX, scaleY}, options);
}

// The common end of the grid and detection previews. The stored points, the picture, the status
// line and the accept button are all set here from the same list, so they cannot drift apart.
void AutoPunktDialog::showPreviewResult(const QList<QPointF> &points)
{
    foundPointList = points;
    const QImage preview = renderPointPreview(sourceImage, points);
    previewLabel->setPixmap(QPixmap::fromImage(preview));
    // The scroll area would otherwise resize the label to its own viewport. With a fixed size the
    // preview keeps its scale, and scroll bars appear when it is larger than the visible area.
    previewLabel->setFixedSize(preview.size());
    const PointPreviewStatus status = pointPreviewStatus(int(points.size()));
    statusLabel->setText(status.text);
    statusLabel->setStyleSheet(status.styleSheet);
    acceptButton->setEnabled(status.acceptEnabled);
}

// Choosing the whole image hides the view and clears the polygon. Choosing the region again shows
// the view, which then has to be fitted to its new size.
void AutoPunktDialog::onRadionicScopeChanged()
{
    if (!radionicView || !clearPolygonButton)
        return;
    const bool whole = wholeImageRadio->isChecked();
    radionicView->setEnabled(!whole);
    radionicView->setVisible(!whole);
    clearPolygonButton->setEnabled(!whole);
    if (whole)
        polygon->clearPolygon();
    else
        scheduleRadionicViewFit();
}

void AutoPunktDialog::onRadionicClearPolygon()
{
    polygon->clearPolygon();
}

// The result leaves through the signal and not through acceptedPointList, which is why the dialog
// ends with reject() in both cases. For the whole image the receiver gets an empty polygon, true
// and the count; for a region it gets the polygon, false and the count.
void AutoPunktDialog::onRadionicOpenCamera()
{
    const int count = pointCountSpin ? pointCountSpin->value() : 1;
    if (wholeImageRadio->isChecked()) {
        emit radionicPlacementRequested(QPolygonF(), true, count);
        reject();
        return;
    }
    // Both conditions are needed: an outline still being drawn can have three corners without
    // being closed, and fewer than three corners enclose no area. The dialog stays open so that
    // the user can go on drawing.
    if (!polygon->polygonClosed() || polygon->polygonPoints().size() < 3) {
        Prompt::information(this, QStringLiteral("Radionische Erkennung"),
                            QStringLiteral("Bitte schließen Sie zuerst ein Polygon mit mindestens drei Eckpunkten "
                                           "(Doppelklick oder Klick nahe am ersten Punkt schließt die Form)."));
        return;
    }
    emit radionicPlacementRequested(QPolygonF(polygon->polygonPoints()), false, count);
    reject();
}

// Fits twice: once when control returns to the event loop, and again after 80 ms with the size the
// view has by then. Repeating it is harmless, since fitRadionicView() starts from a reset
// transform each time. Nothing is scheduled while another tab is in front.
void AutoPunktDialog::scheduleRadionicViewFit()
{
    if (!tabWidget || tabWidget->currentIndex() != 0)
        return;
    QTimer::singleShot(0, this, &AutoPunktDialog::fitRadionicView);
    QTimer::singleShot(80, this, &AutoPunktDialog::fitRadionicView);
}

void AutoPunktDialog::fitRadionicView()
{
    if (!radionicView || !radionicScene)
        return;
    const QRectF rect = radionicScene->sceneRect();
    const QSize viewport = radionicView->viewport()->size();
    // An empty scene or a viewport not yet laid out offers no usable scale, so the view is left as
    // it is.
    if (rect.isEmpty() || viewport.width() <= 1 || viewport.height() <= 1)
        return;
    radionicView->resetTransform();
    // The smaller of the two ratios decides: a scene of 2000 x 1000 in a viewport of 800 x 600 is
    // scaled by about 0.4, and the rest of the height stays free.
    radionicView->fitInView(rect, Qt::KeepAspectRatio);
}

// The radionic tab has its own view and uses the full height; the other two tabs share the preview
// and the refresh button below them. It runs after each tab change and once at the end of
// construction.
void AutoPunktDialog::updateTabLayout()
{
    const bool other = !tabWidget || tabWidget->currentIndex() != 0;
    previewScroll->setVisible(other);
    refreshButton->setVisible(other);
    // The tab widget would keep the height of its tallest page (the polygon view); on the
    // one-row pages it takes only what the current page needs and leaves the rest to the preview.
    if (tabWidget) {
        for (int i = 0; i < tabWidget->count(); ++i) {
            QWidget *page = tabWidget->widget(i);
            QSizePolicy policy = page->sizePolicy();
            policy.setVerticalPolicy(i == tabWidget->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
            page->setSizePolicy(policy);
        }
        // No limit is the value for the radionic page. It has to be set again there, because a cap
        // from one of the other tabs would keep the polygon view flat.
        int limit = QWIDGETSIZE_MAX;
        if (QWidget *page = tabWidget->currentWidget(); other && page) {
            // Tab bar, frame and padding: what the laid-out tab widget has around its page.
            const int chrome = tabWidget->isVisible() ? tabWidget->height() - page->height() : 0;
            // A tab widget 400 high around a page of 350 has 50 of its own; a page that asks for
            // 46 then gives a limit of 96. While the tab widget is not visible its geometry says
            // nothing yet, so the minimum size hint is used.
            limit = chrome > 0 ? chrome + page->sizeHint().height() : tabWidget->minimumSizeHint().height();
        }
        tabWidget->setMaximumHeight(limit);
    }
    // The spare height goes to exactly one of the two: the tab widget on the radionic page, the
    // preview on the others.
    if (tabWidget && mainLayout->indexOf(tabWidget) >= 0 && mainLayout->indexOf(previewScroll) >= 0) {
        mainLayout->setStretchFactor(tabWidget, other ? 0 : 1);
        mainLayout->setStretchFactor(previewScroll, other ? 1 : 0);
    }
}

// Sets the style along with the text, because showPreviewResult() may have left the style of
// another status on the label.
void AutoPunktDialog::updateRadionicPointHint()
{
    statusLabel->setText(tr("Es werden bis zu %1 Punkt(e) gesetzt – nach „Daten erheben“ im Bildquellen-Dialog.")
                             .arg(pointCountSpin->value()));
    statusLabel->setStyleSheet(kAutoPunktStatusStyle);
}

void AutoPunktDialog::showAutoPointsHint()
{
    {
        // The inner block closes this reader before the message is shown and before SettingsFile
        // opens the same file for writing.
        const QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
        if (settings.value(QLatin1String(kAutoPunkteHintKey), false).toBool())
            return;
    }
    PromptMessage box;
    box.parent = this;
    box.icon = QMessageBox::Information;
    box.title = QObject::tr("Auto-Punkte");
    // QObject::tr() looks the text up in the context "QObject". Switching to the dialog's own tr()
    // would miss the existing translations.
    box.text = QObject::tr(
        "<p>Die automatische Ermittlung der Punkte sollte nur verwendet werden, wenn Sie sich über die Lage der "
        "Punkte unsicher sind. Wenn Sie die zu analysierenden Stellen im Bild erkennen und lokalisieren können, "
        "benutzen Sie das manuelle Punkte-Setzen mit der Maus.</p><p>In den allermeisten Fällen wissen Sie als "
        "Nutzer, welche Stellen im Bild von Interesse sind.</p><p>Die <b>Radionische Ermittlung</b> der Punkte im "
        "Bild nutzt als einzige Methode die Auswertung von energetischen Zuständen. Nutzen Sie hier die "
        "Möglichkeit, den interessanten Bereich mit der Maus als Polygon zu umranden. Das System hat dann weniger "
        "Ablenkung durch unrelevante Bereiche wie Hintergrund usw.</p><p>Die Ermittlung der Punkte über das "
        "<b>Raster</b> sowie über <b>Farben und Formen</b> sind rein mathematischer Natur und reagieren lediglich "
        "auf bereits vorhandene Strukturen im Bild. Die gefundenen Punkte spiegeln hier keine energetischen "
        "Auffälligkeiten wider.</p>");
    box.textFormat = Qt::RichText;
    box.customButtons = {{QObject::tr("OK"), QMessageBox::AcceptRole}};
    box.defaultCustomButton = 0;
    box.checkBoxText = QObject::tr("Diesen Hinweis nicht mehr anzeigen");
    const PromptMessageAnswer answer = Prompt::message(box);
    // Only a ticked box is written. Without it the settings stay unchanged and the hint appears
    // again the next time.
    if (answer.checkBoxChecked) {
        SettingsFile settings(AppPaths::settingsFilePath());
        settings.setValue(QLatin1String(kAutoPunkteHintKey), true);
    }
}

// Returning true keeps an event that the polygon editor has used from reaching the view.
// Everything else takes the normal path.
bool AutoPunktDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (polygon && polygon->handleViewportEvent(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void AutoPunktDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    scheduleRadionicViewFit();
}

// The hint comes before the fit is scheduled, so the view is fitted once the message has been
// answered.
void AutoPunktDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showAutoPointsHint();
    scheduleRadionicViewFit();
}
