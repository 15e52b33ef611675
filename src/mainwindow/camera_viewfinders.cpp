// Which widget shows the live picture: the sidebar viewfinder, the large one of the
// configuration tab, a capture dialog that borrowed the output, or the extra camera window.
#include "mainwindow/Camera.h"

#include "capture/CameraSession.h"
#include "mainwindow/CameraForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDebug>
#include <QLayout>
#include <QSpacerItem>
#include <QToolButton>
#include <QVideoWidget>
#include <QWindow>

#include <memory>

void Camera::setupSidebarVideoWidget()
{
    if (sidebarVideoWidget || !ui || !ui->viewfinderWidgetMain_sidebar)
        return;
    sidebarVideoWidget = new QVideoWidget(ui->viewfinderWidgetMain_sidebar);
    sidebarVideoWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sidebarVideoWidget->setAspectRatioMode(Qt::KeepAspectRatio);
    sidebarVideoWidget->setStyleSheet(QStringLiteral("background-color: #2b2b2b;"));
    QSizePolicy policy = sidebarVideoWidget->sizePolicy();
    policy.setRetainSizeWhenHidden(false);
    sidebarVideoWidget->setSizePolicy(policy);
    // Above the placeholder, and hidden while that is shown.
    if (auto *layout = qobject_cast<QBoxLayout *>(ui->viewfinderWidgetMain_sidebar->layout())) {
        const int placeholder = noCameraLabel ? layout->indexOf(noCameraLabel) : -1;
        layout->insertWidget(placeholder >= 0 ? placeholder : layout->count(), sidebarVideoWidget, 0,
                             Qt::AlignHCenter | Qt::AlignBottom);
    }
    keepFocusFromVideoWindow();
    sidebarVideoWidget->setVisible(!noCameraLabel || noCameraLabel->isHidden());
    // The start's output, unless another one was chosen meanwhile.
    if (!activeVideoOutput) {
        activeVideoOutput = sidebarVideoWidget;
        qDebug() << "Initial video output set to sidebar viewfinder";
        captureSession->setVideoOutput(sidebarVideoWidget);
    }
    updateViewfinderGeometry();
}

void Camera::keepFocusFromVideoWindow()
{
    // The video widget shows its picture in a window of its own inside this one. Where the
    // window system makes every window it shows the active one, that window would take the
    // keyboard from the practitioner's field (its container clears the focus): the window and
    // its field get it back.
    if (!isActiveWindow())
        return;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this, focus, once](QWindow *now) {
        disconnect(*once);
        QWindow *top = now;
        while (top && top->parent())
            top = top->parent();
        if (!now || now == top || top != windowHandle())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, focus] {
                activateWindow();
                if (focus && focus->window() == this)
                    focus->setFocus(Qt::ActiveWindowFocusReason);
            },
            Qt::QueuedConnection);
    });
}

QVideoWidget *Camera::sidebarViewfinder() const
{
    const_cast<Camera *>(this)->setupSidebarVideoWidget();
    return sidebarVideoWidget;
}

void Camera::switchViewfinders()
{
    if (extraKameraOpen)
        return;
    if (!ui || !ui->tabWidget_analyseBereich || !sidebarVideoWidget || !mainVideoWidget)
        return;

    const int checkedId = liveOrPictureButtonGroup ? liveOrPictureButtonGroup->checkedId() : -1;
    const int current = ui->tabWidget_analyseBereich->currentIndex();
    const int configuration = ui->tabWidget_analyseBereich->indexOf(ui->tab_Konfiguration);
    const bool wantMain =
        checkedId == 0 && configuration >= 0 && current == configuration && !currentClient.nachname.isEmpty();

    if (!wantMain) {
        if (activeVideoOutput != sidebarVideoWidget) {
            qDebug() << "switchViewfinders → SIDEBAR" << checkedId << current;
            mainVideoWidget->setMaximumHeight(QWIDGETSIZE_MAX);
            mainVideoWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            sidebarVideoWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            updateViewfinderGeometry();
            activeVideoOutput = sidebarVideoWidget;
            captureSession->setVideoOutput(sidebarVideoWidget);
        }
        m_sidebarViewfinderWanted = true;
        updateViewfinderGeometry();
        return;
    }

    if (activeVideoOutput != mainVideoWidget) {
        qDebug() << "switchViewfinders → MAIN (Konfiguration)" << checkedId << current;
        mainVideoWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        mainVideoWidget->setMaximumHeight(QWIDGETSIZE_MAX);
        sidebarVideoWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        updateViewfinderGeometry();
        activeVideoOutput = mainVideoWidget;
        captureSession->setVideoOutput(mainVideoWidget);
    }
    // The sidebar shows no picture while the large viewfinder is in use.
    m_sidebarViewfinderWanted = false;
    ui->viewfinderWidgetMain_sidebar->hide();
}

void Camera::setVideoOutputToBildanalyseDialog(QVideoWidget *w)
{
    if (!w)
        return;
    savedVideoOutput = activeVideoOutput;
    activeVideoOutput = w;
    captureSession->setVideoOutput(w);
}

void Camera::restoreVideoOutputFromBildanalyseDialog()
{
    if (!savedVideoOutput)
        return;
    activeVideoOutput = savedVideoOutput;
    captureSession->setVideoOutput(savedVideoOutput);
    savedVideoOutput = nullptr;
}

void Camera::restoreViewfinderLayouts()
{
    if (mainVideoWidget && ui->viewfinderWidgetMain) {
        mainVideoWidget->setGeometry(QRect(QPoint(0, 0), ui->viewfinderWidgetMain->size()));
        mainVideoWidget->updateGeometry();
        mainVideoWidget->repaint();
    }
    updateViewfinderGeometry();
    if (extraKameraOpen)
        return;
    if (activeVideoOutput == mainVideoWidget)
        captureSession->setVideoOutput(mainVideoWidget);
    else
        captureSession->setVideoOutput(sidebarViewfinder());
}

void Camera::updateViewfinderGeometry()
{
    if (!ui->sideBar_left || !ui->viewfinderWidgetMain_sidebar)
        return;
    const int width = ui->viewfinderWidgetMain_sidebar->width();
    if (width <= 0)
        return;
    const int height = width * 9 / 16;
    if (sidebarVideoWidget)
        sidebarVideoWidget->setFixedSize(width, height);
    if (noCameraLabel)
        noCameraLabel->setFixedSize(width, height);
    ui->viewfinderWidgetMain_sidebar->setFixedHeight(height);
    fitSidebarButtonsToHeight();
    // What the column needs above the viewfinder: the page buttons and the client's picture
    // and lines at their least. The viewfinder and the room below it give way first; the
    // buttons stay whole.
    int above = ui->widget_Platzhalter->minimumHeight() + ui->label_bildKlientSidebarLeft->minimumHeight()
                + ui->label_textKlientSideBarLeft->minimumHeight() + 3;
    for (const QToolButton *button : sidebarPageButtons())
        above += button->minimumHeight();
    const int room = ui->sideBar_left->height() - above;
    const int below = qBound(0, room - height, ui->sideBar_left->width() / 2);
    if (sidebarViewfinderSpacer)
        sidebarViewfinderSpacer->changeSize(0, below, QSizePolicy::Minimum, QSizePolicy::Fixed);
    ui->viewfinderWidgetMain_sidebar->setVisible(m_sidebarViewfinderWanted && room >= height);
    if (ui->sideBar_left->layout())
        ui->sideBar_left->layout()->invalidate();
}
