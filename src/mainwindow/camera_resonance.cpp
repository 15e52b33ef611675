// The analyses besides the radionic run that a camera picture starts: the resonance analysis,
// the automatic choice of databases and the repetition for the follow-up window; and the
// animation shown while an analysis is computed.
#include "mainwindow/Camera.h"

#include "analysis/RangeDialog.h"
#include "analysis/core/AnalysisRun.h"
#include "analysis/core/AutomaticChoice.h"
#include "analysis/core/ResonanceScale.h"
#include "app/Prompt.h"
#include "app/core/GlobalValues.h"
#include "app/core/Clock.h"
#include "app/core/Random.h"
#include "capture/CameraSession.h"
#include "capture/core/StillFiles.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/core/ImageSeededValues.h"
#include "mainwindow/CameraForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QElapsedTimer>
#include <QPainter>
#include <QProgressDialog>
#include <QTimer>
#include <QTreeWidget>

// Turns a captured picture into the result of an analysis other than the radionic one, and shows
// the waiting displays that go with it. The three picture handlers play the animation through
// analyseKino and take their numbers from generateImageSeededValues; they end in a result row, a
// choice of databases or a list sent by signal. A repetition begins in
// slotCameraEmpfaengtTestWiederholen, which stores the number of results and the capture mode
// before it takes the picture; processTestWiederholung later reads that number. The progress
// overlay runs on its own timer and, when its time is up, hands on the picture or values left
// pending in the members.
void Camera::resonanzAnalyse(int requestId, QImage img)
{
    Q_UNUSED(requestId)
    GlobalValues::lastAnalysisImage() = img;
    analyseKino(0, img);
    const int position = ResonanceScale::position(generateImageSeededValues(img, 11));
    if (position < 0) {
        // A picture that yields no numbers cannot be evaluated; no row is made up for it.
        showPlainMessage(analysisStopText(AnalysisStop::ImageNotEvaluated));
        return;
    }
    const QString focus = ui->textEdit->toPlainText();
    DatenbankForm row;
    row.text = ResonanceScale::rowText(position, focus);
    row.intensity = 0;
    row.wertigkeit = 0;
    // The row joins the results already in the list, so the table and the file written below cover
    // all of them and not just this one.
    GlobalValues::currentResultList().append(row);
    createTableWidgetResult();
    // Finishes a write still pending from an earlier run first, and any warning about saving comes
    // before the popup.
    saveTestJSON(GlobalValues::currentResultList());
    popupLabel(ResonanceScale::popupText(position, focus));
}

void Camera::collectProFilesForAutomatik(QTreeWidgetItem *item, QStringList &files)
{
    if (!item)
        return;
    // Walks the tree depth first. An item with children counts as a folder and is never added
    // itself; a leaf is added only if its text ends in lower-case .pro and it carries a path.
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        if (child->childCount() > 0) {
            collectProFilesForAutomatik(child, files);
            continue;
        }
        const QString path = child->data(0, Qt::UserRole).toString();
        if (child->text(0).endsWith(QLatin1String(".pro")) && !path.isEmpty())
            files << path;
    }
}

void Camera::processDatenbankenAutomatik(int requestId, QImage img)
{
    Q_UNUSED(requestId)
    RangeDialog range;
    // Asked before anything changes, so that cancelling leaves the checked databases as they were.
    if (range.exec() != QDialog::Accepted)
        return;
    const int von = range.von();
    const int bis = range.bis();
    uncheckAllDatabasesInTree();

    QStringList files;
    collectProFilesForAutomatik(ui->treeWidget->invisibleRootItem(), files);
    // The number of databases is drawn at random from the chosen range, while the picture decides
    // which ones are taken.
    int count = AutomaticChoice::drawCount(von, bis, Random::generate());
    if (files.isEmpty()) {
        Prompt::information(this, tr("Info"), tr("No Categories available."), QMessageBox::Ok);
        return;
    }
    // A draw of 12 with only 5 files becomes 5, so no more files are asked for than the tree
    // offers.
    count = qMin(count, int(files.size()));
    if (count == 0) {
        Prompt::information(this, tr("Info"), tr("Zero results"), QMessageBox::Ok);
        return;
    }
    const QList<int> values = generateImageSeededValues(img, count);
    analyseKino(0, img);
    // Too few numbers mean that the picture could not be evaluated. Stopping here keeps a partial
    // list from reaching the choice, and the tree stays without a new selection.
    if (values.size() < count) {
        showPlainMessage(analysisStopText(AnalysisStop::ImageNotEvaluated));
        return;
    }
    const QStringList chosen = AutomaticChoice::chooseFiles(values, files);
    checkProPathsInTree(chosen);
    showPlainMessage(AutomaticChoice::foundMessage(chosen));
    qDebug() << "ProcessAutomatikFinished";
}

// The animation is skipped only if no database is checked and the capture mode is "analyse" at the
// same time.
void Camera::analyseKino(int requestId, QImage imgKino)
{
    Q_UNUSED(requestId)
    if (!getAllCheckedProFiles().isEmpty() || GlobalValues::captureMode() != QLatin1String("analyse"))
        runThinkingAnimation(imgKino);
}

QImage Camera::makeThinkingFrame(const QImage &src, double strength)
{
    // A null picture has nothing to paint on and goes back unchanged.
    if (src.isNull())
        return src;
    QImage frame = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    // Lays a white veil over the picture. Strength is limited to 0 to 1 and scaled to an opacity
    // of at most 180 of 255, so the picture always shows through; 0.5 gives 90.
    painter.fillRect(frame.rect(), QColor(255, 255, 255, int(qBound(0.0, strength, 1.0) * 180)));
    return frame;
}

// Returns only when the time is over or the user aborts, while events go on being processed. An
// abort merely shortens the animation: nothing is returned, and the callers carry on with their
// analysis.
void Camera::runThinkingAnimation(QImage img)
{
    QStackedWidget *stack = ui->stackedWidget_viewFinder_Picture;
    QLabel *label = ui->label_5;
    const int remembered = stack->currentIndex();
    // Keeps the label from growing beyond the viewfinder while it shows the picture; the limit is
    // lifted again at the end.
    label->setMaximumSize(ui->viewfinderWidgetMain->size());
    stack->setCurrentWidget(ui->previewPage);
    // Scaled once before the loop, so that each frame only has to paint the veil.
    const QImage scaled = img.isNull() ? img : img.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    label->setPixmap(QPixmap::fromImage(makeThinkingFrame(scaled, 0.3)));

    QProgressDialog progress(tr("Analyze..."), tr("Abort"), 0, 100, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(100);
    progress.setValue(0);
    // A steady tick lets the wait below sleep between frames instead of spinning.
    QTimer tick;
    tick.start(20);
    QElapsedTimer clock;
    clock.start();
    const int duration = m_thinkingAnimationMs;
    // A duration of zero or less never enters the loop, which also keeps the division below from
    // dividing by zero.
    while (clock.elapsed() < duration && !progress.wasCanceled()) {
        // The elapsed time is capped because it can pass the duration after the loop's check.
        // Halfway through, x is 0.5, the veil has strength 0.55 and the bar stands at 50.
        const double x = double(qMin<qint64>(clock.elapsed(), duration)) / duration;
        label->setPixmap(QPixmap::fromImage(makeThinkingFrame(scaled, 0.3 + 0.5 * x)));
        progress.setValue(int(x * 100));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    // Closed explicitly, since the last value set may be below the maximum. The page shown before
    // comes back after an abort as well.
    progress.close();
    stack->setCurrentIndex(remembered);
    label->setMaximumSize(16777215, 16777215);
}

void Camera::processTestWiederholung(int requestId, QImage img)
{
    Q_UNUSED(requestId)
    qDebug() << "processTestWiederholung() start, anzahlResultate =" << testRepetitionResultCount;
    GlobalValues::lastAnalysisImage() = img;
    analyseKino(0, img);
    const QList<int> values = generateImageSeededValues(img, testRepetitionResultCount);
    QList<int> repetition;
    for (int i = 0; i < testRepetitionResultCount; ++i) {
        // The cast to unsigned keeps the remainder within 0 to 99 for negative values too: -1
        // becomes 4294967295 and gives 95. Missing values become 0, so the list has the requested
        // length even if the picture yields no numbers.
        repetition << (i < values.size() ? int(quint32(values.at(i)) % 100u) : 0);
        qDebug() << "wiederholungsTestList" << i << repetition.last();
    }
    QElapsedTimer wait;
    wait.start();
    // Pending events get at least 10 ms before the result goes out. The time is checked only
    // between calls, so a busy call can take longer.
    while (wait.elapsed() < 10)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    emit signalWhenProcessTestWiederholungFinished(repetition);
    qDebug() << "processTestWiederholung() finished";
}

void Camera::slotWhenTestwiederholung()
{
    qDebug() << "slotWhenTestwiederholung()";
    QList<QWidget *> &windows = GlobalValues::followUpWidgets();
    // deleteLater leaves each window alive until control returns to the event loop, so a call that
    // came from one of them can still finish.
    for (QWidget *window : std::as_const(windows))
        window->deleteLater();
    // The list must not keep pointers to windows that are about to be deleted.
    windows.clear();
    ui->treeWidget->setColumnCount(1);
    ui->treeWidget->setHeaderLabel(tr("Files and Folders"));
    rebuildAnalysisDatabaseTree();
    // Ends the "testwiederholung" mode set for the repetition's picture, before the interface is
    // switched over.
    GlobalValues::captureMode() = QStringLiteral("analyse");
    changeUserInterfaceToRadionikAnalyse();
    navigateToAnalysis(AnalysisForm::FollowUp, AnalysisStep::FormChoice);
}

void Camera::slotCameraEmpfaengtTestWiederholen(int anzahl)
{
    qDebug() << "slotCameraEmpfaengtTestWiederholen(), anzahl =" << anzahl;
    // Stored before the capture, because the picture is evaluated later and the number is not
    // passed along with it.
    testRepetitionResultCount = anzahl;
    GlobalValues::captureMode() = QStringLiteral("testwiederholung");
    if (!captureSession->hasCamera() || !captureSession->hasImageCapture()) {
        Prompt::warning(this, tr("Camera not ready"), tr("No camera/image capture object available."));
        return;
    }
    if (!kameraIstBereit || !captureSession->isReadyForCapture()) {
        Prompt::warning(this, tr("Camera not ready"),
                        tr("Camera not ready.\n\nCamera plugged in?\nActive camera chosen? (Buttons on top of preview)\n"));
        qDebug() << "Testwiederholung: capture not ready. kameraIstBereit:" << kameraIstBereit
                 << captureSession->isReadyForCapture();
        return;
    }
    isCapturingImage = true;
    const QString folder = StillFiles::stillFolder();
    // The folder has to exist before the capture writes into it; mkpath also creates missing
    // parents and accepts a folder already there.
    QDir().mkpath(folder);
    const QString path =
        folder + QLatin1Char('/') + Clock::now().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz")) + QStringLiteral("_tw.jpg");
    qDebug() << "Testwiederholung – capturing image to" << path;
    // Only a failed start is dealt with here. After a successful one isCapturingImage stays set
    // when this slot returns.
    if (captureSession->captureToFile(path) == -1) {
        const QString error = captureSession->captureErrorString();
        qDebug() << "Testwiederholung: captureToFile failed:" << error;
        isCapturingImage = false;
        Prompt::warning(this, tr("Image Capture Error"), error);
        // A close that was put off until the end of the capture is made up for here, as this
        // capture will not finish. The timer lets the slot return before the window closes.
        if (exitPendingAfterCapture)
            QTimer::singleShot(0, this, [this] { close(); });
    }
}

void Camera::showBildanalyseProgressOverlay()
{
    showBildanalyseProgressOverlay(QString());
}

void Camera::showBildanalyseProgressOverlay(const QString &message)
{
    // Only one overlay exists at a time; a second call replaces the first and starts its time
    // afresh.
    if (analysisProgressOverlay) {
        analysisProgressOverlay->deleteLater();
        analysisProgressOverlay = nullptr;
    }
    auto *overlay = new QWidget(this);
    // The style sheet selects by this name, so that the background does not spread to the child
    // widgets.
    overlay->setObjectName(QStringLiteral("analysisProgressOverlay"));
    overlay->setAttribute(Qt::WA_StyledBackground);
    overlay->setStyleSheet(
        QStringLiteral("QWidget#analysisProgressOverlay {    background-color: rgba(246, 248, 250, 235);}"));
    // The overlay covers the window and takes mouse and focus itself, which keeps clicks from
    // reaching the controls below.
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    overlay->setFocusPolicy(Qt::StrongFocus);
    overlay->setGeometry(rect());
    auto *outer = new QVBoxLayout(overlay);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new QFrame(overlay);
    card->setObjectName(QStringLiteral("analysisProgressCard"));
    card->setFixedSize(340, 150);
    card->setStyleSheet(QStringLiteral("QFrame#analysisProgressCard {    background-color: #ffffff;    border: 1.5px "
                                       "solid #d1d9e0;    border-radius: 12px;}"));
    outer->addWidget(card, 0, Qt::AlignCenter);
    auto *inner = new QVBoxLayout(card);
    inner->setSpacing(12);
    inner->setContentsMargins(36, 28, 36, 28);
    auto *label = new QLabel(message.isEmpty() ? QStringLiteral("Bild-Analyse läuft...") : message, card);
    label->setObjectName(QStringLiteral("analysisProgressLabel"));
    QFont font = label->font();
    font.setPointSize(15);
    font.setWeight(QFont::Medium);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(36, 41, 47));
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(28);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    inner->addWidget(label);
    inner->addSpacing(4);
    auto *bar = new QProgressBar(card);
    // The timer tick finds the bar by this name, and the style sheet below uses it too; a new name
    // has to be changed in all these places.
    bar->setObjectName(QStringLiteral("analysisProgressBar"));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setStyleSheet(QStringLiteral(
        "QProgressBar#analysisProgressBar {    background-color: #eaeef2;    border: none;    border-radius: 3px;}"
        "QProgressBar#analysisProgressBar::chunk {    background-color: #0969da;    border-radius: 3px;}"));
    inner->addWidget(bar);

    analysisProgressOverlay = overlay;
    overlay->raise();
    overlay->show();
    overlay->setFocus(Qt::OtherFocusReason);
    activateWindow();

    // Created and connected once, then reused. Connecting on each call would run the tick several
    // times per timeout.
    if (!m_overlayTimer) {
        m_overlayTimer = new QTimer(this);
        connect(m_overlayTimer, &QTimer::timeout, this, &Camera::onBildanalyseProgressTick);
    }
    m_overlayStartMs = Clock::currentMSecsSinceEpoch();
    m_overlayTimer->start(50);
}

void Camera::onBildanalyseProgressTick()
{
    if (!analysisProgressOverlay || !m_overlayTimer)
        return;
    // A negative start time counts as time already up, so the overlay closes at this tick.
    const qint64 elapsed = m_overlayStartMs < 0 ? 3000 : Clock::currentMSecsSinceEpoch() - m_overlayStartMs;
    // No layout of the window manages the overlay, so it follows a change of the window's size
    // here.
    if (analysisProgressOverlay->parentWidget() == this)
        analysisProgressOverlay->setGeometry(rect());
    // The bar fills over 3000 ms: 1500 ms give 50. The limits also hold if the clock is set back
    // or a tick comes late.
    if (auto *bar = analysisProgressOverlay->findChild<QProgressBar *>(QStringLiteral("analysisProgressBar")))
        bar->setValue(int(qBound(qint64(0), elapsed * 100 / 3000, qint64(100))));
    if (elapsed < 3000)
        return;
    // Stopped before the handover, so that no further tick comes in should the called code run an
    // event loop.
    m_overlayTimer->stop();
    // A pending picture goes first, and pending values are then left for a later overlay. With
    // neither pending, the overlay just closes.
    if (hasPendingRadionicImage) {
        const QImage picture = pendingRadionicImage;
        // Copied and cleared before the call, so that the same picture is not handed on twice if
        // the call leads to another overlay.
        hasPendingRadionicImage = false;
        pendingRadionicImage = QImage();
        finishRadionicAutoPointsCapture(picture);
    } else if (hasPendingBildanalyseValues) {
        // Values whose module is gone are dropped, so that no later overlay hands them on.
        hasPendingBildanalyseValues = false;
        const QList<int> values = pendingBildanalyseValues;
        pendingBildanalyseValues.clear();
        if (m_bildanalyseModul) {
            qDebug() << "onBildanalyseProgressTick: wende" << values.size() << "Analysewerte an";
            m_bildanalyseModul->setAnalysisValuesFromCamera(values);
            ui->tabWidget_analyseBereich->setCurrentWidget(ui->tab_bildanalyseProjektion);
        }
    }
    // Tested again, since the handover above may have changed the member. Up to here the overlay
    // still covers the window.
    if (analysisProgressOverlay)
        analysisProgressOverlay->deleteLater();
    analysisProgressOverlay = nullptr;
}
