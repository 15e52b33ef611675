#include "imageanalysis/BildanalyseModul.h"

#include "ui_BildanalyseModul.h"

#include <QDebug>
#include <QEvent>
#include <QGuiApplication>

BildanalyseModul::BildanalyseModul(QWidget *parent)
    : BildanalyseModul(0, parent)
{
}

BildanalyseModul::BildanalyseModul(int initialView, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::BildanalyseModul)
    , m_activeView(initialView)
{
    ui->setupUi(this);
    formReady = true;
    baseStyleSheet = styleSheet();

    // A change of the application font brings the module to the scale in force. Qt hands the
    // font change event to top-level windows only, so the module listens to the application.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::fontChanged, this, [this] { reapplyTypographyForFontChange(); });

    applyModuleTypography(0.0);
    setActiveView(initialView);
}

BildanalyseModul::~BildanalyseModul()
{
    delete ui;
}

void BildanalyseModul::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationFontChange)
        reapplyTypographyForFontChange();
}

void BildanalyseModul::reapplyTypographyForFontChange()
{
    if (formReady && !typographyBusy)
        applyModuleTypography(0.0);
}

int BildanalyseModul::regionCount() const
{
    return 0;
}

void BildanalyseModul::setAnalysisValuesFromCamera(QList<int> values)
{
    qDebug() << "setAnalysisValuesFromCamera: no template, dropping" << values.size() << "values";
}

void BildanalyseModul::setActiveView(int view)
{
    m_activeView = view;
}

void BildanalyseModul::loadBackgroundFromCameraImage(const QImage &image)
{
    if (!image.isNull())
        m_backgroundImage = image;
}
