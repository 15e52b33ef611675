// The empty-state overlays of both views, the accordion of the analysis inspector, the
// module's reactions to showing, resizing and watched events, and the free-text callbacks.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/HarmonizeGraphOverlay.h"
#include "imageanalysis/ModuleWidgetHelpers.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kEmptyStateMargin = 24;
// Upper limit only; a narrower view makes the text narrower.
constexpr int kEmptyStateTextWidth = 520;

} // namespace

// Builds the hidden overlay once per view: a second call returns while the frame exists. The frame
// is a child of the view, which deletes it; the QPointer then turns null by itself.
void BildanalyseModul::createEmptyStateOverlay(QWidget *viewWidget, QPointer<QFrame> &overlay)
{
    if (!viewWidget || overlay)
        return;
    auto *frame = new QFrame(viewWidget);
    frame->setObjectName(QStringLiteral("frame_emptyStateOverlay"));
    // Clicks pass through to the view beneath, so the overlay does not block it.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->setSpacing(12);
    layout->setAlignment(Qt::AlignCenter);
    auto *body = new QLabel(
        tr("<p style='margin:0;text-align:left'><b>Neue Vorlage</b> &mdash; leere Vorlage mit Namen anlegen</p>"
           "<p style='margin:12px 0 0 0;text-align:left'><b>Glimora-Vorlage öffnen</b> &mdash; gespeicherte "
           "Vorlage (.glimora) vollständig laden</p><p style='margin:12px 0 0 0;text-align:left'><b>Bild "
           "hinzufügen</b> &mdash; Hintergrundbild aus Datei, Kamera oder vom aktuellen Klienten übernehmen</p>"),
        frame);
    // layoutEmptyStateOverlay finds the label by this name; the two strings have to stay the same.
    body->setObjectName(QStringLiteral("label_emptyStateBody"));
    body->setTextFormat(Qt::RichText);
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(body, 0, Qt::AlignHCenter);
    frame->hide();
    overlay = frame;
    // Resizes of the view re-lay the overlay.
    viewWidget->installEventFilter(this);
}

// Fits the overlay into its view, less the margin on each side. An overlay that does not exist yet
// is skipped, so callers need not check.
void BildanalyseModul::layoutEmptyStateOverlay(int margin, const QPointer<QFrame> &overlay)
{
    if (!overlay || !overlay->parentWidget())
        return;
    overlay->setGeometry(overlay->parentWidget()->rect().adjusted(margin, margin, -margin, -margin));
    QLayout *layout = overlay->layout();
    auto *body = overlay->findChild<QLabel *>(QStringLiteral("label_emptyStateBody"));
    if (!layout || !body)
        return;
    const QMargins margins = layout->contentsMargins();
    // A view 800 wide gives an overlay of 752 and 688 inside the margins, so the text gets 520; a
    // view 400 wide gives 288. The lower bound of 1 covers views narrower than the margins.
    body->setFixedWidth(std::clamp(overlay->width() - margins.left() - margins.right(), 1, kEmptyStateTextWidth));
}

// Keeps at most one section open: opening one closes the others, while closing one changes
// nothing.
void BildanalyseModul::collapseOtherInspectorGroups(QObject *sender)
{
    if (viewMode != 1 || !ui)
        return;
    auto *opened = qobject_cast<QGroupBox *>(sender);
    if (!opened || !opened->isChecked())
        return;
    for (const auto &[box, content] : accordionSections()) {
        if (box == opened || !box || !box->isChecked())
            continue;
        // Signals are blocked so that the toggle does not reach the connected slots for each
        // closed section. The content is therefore hidden by hand here.
        const bool wasBlocked = box->blockSignals(true);
        box->setChecked(false);
        if (content)
            content->hide();
        box->blockSignals(wasBlocked);
    }
}

// The checks are independent of each other, so one resize can trigger several of them. Handled
// events still go on, apart from a double click on the title and whatever the editor or viewport
// filter claims by returning true.
bool BildanalyseModul::eventFilter(QObject *watched, QEvent *event)
{
    // A resize of either view lays out both overlays.
    if (ui && event->type() == QEvent::Resize
        && (watched == ui->widget_editorView || watched == ui->widget_analyseView)) {
        layoutEmptyStateOverlay(kEmptyStateMargin, editorEmptyStateOverlay);
        layoutEmptyStateOverlay(kEmptyStateMargin, analyseEmptyStateOverlay);
    }
    if (ui && viewMode == 1 && watched == ui->graphicsView_analyse && event->type() == QEvent::Resize
        && harmonizeStopButton && harmonizeStopButton->isVisible())
        repositionHarmonizeStopButton();
    // A fitted picture stays fitted when the view changes its size.
    if (ui && viewMode == 1 && analyseZoomFitted && watched == ui->graphicsView_analyse
        && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] {
            // Asked again, because the zoom may have been changed between the resize and this
            // delayed call.
            if (analyseZoomFitted)
                onAnalyseFitInView();
        });
    if (ui && viewMode == 0 && editorZoomFitted && watched == ui->graphicsView_editor
        && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] {
            if (editorZoomFitted)
                onEditorFitInView();
        });
    // The run's overlays move to what the view shows, once it is fitted again.
    if (ui && viewMode == 1 && watched == ui->graphicsView_analyse && event->type() == QEvent::Resize
        && harmonizeGraphOverlay && !harmonizeLayoutQueued) {
        // A burst of resizes queues a single pass. The flag is lowered before the layout runs, so
        // a resize that the layout causes can queue the next one.
        harmonizeLayoutQueued = true;
        QTimer::singleShot(0, this, [this] {
            harmonizeLayoutQueued = false;
            layoutHarmonizeOverlays();
        });
    }
    // The viewports are watched rather than the scroll areas, because a scroll bar that appears
    // narrows the viewport without resizing the area.
    if (ui && event->type() == QEvent::Resize
        && ((ui->scrollArea_analyseSettings && watched == ui->scrollArea_analyseSettings->viewport())
            || (ui->scrollArea_inspector && watched == ui->scrollArea_inspector->viewport())))
        updateAnalyseSettingsWidth();
    if (ui && watched == ui->label_projectTitle && event->type() == QEvent::Resize)
        elideProjectTitle();
    if (ui && event->type() == QEvent::LayoutRequest && !panelWidthsQueued
        && (watched == ui->scrollArea_inspector->widget() || watched == ui->scrollArea_analyseSettings->widget())) {
        // Layout requests come in bursts as well; they are collected in the same way into one pass
        // after the current events.
        panelWidthsQueued = true;
        QTimer::singleShot(0, this, [this] {
            panelWidthsQueued = false;
            syncInspectorPanelWidths();
        });
    }
    if (ui && watched == ui->label_projectTitle && event->type() == QEvent::MouseButtonDblClick) {
        onProjectTitleDoubleClicked();
        return true;
    }
    // The editor filter also sees events that were already handled above, resizes among them.
    if (filterEditorEvent(watched, event))
        return true;
    if (ui && viewMode == 1 && analyseScene && ui->graphicsView_analyse
        && watched == ui->graphicsView_analyse->viewport() && filterAnalyseViewportEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void BildanalyseModul::resizeEvent(QResizeEvent *event)
{
    // The base class goes first; the steps after it work with the new size.
    QWidget::resizeEvent(event);
    updateToastPosition();
    layoutEmptyStateOverlay(kEmptyStateMargin, editorEmptyStateOverlay);
    layoutEmptyStateOverlay(kEmptyStateMargin, analyseEmptyStateOverlay);
    syncInspectorPanelWidths();
    updateProjectTitle();
}

void BildanalyseModul::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    layoutEmptyStateOverlay(kEmptyStateMargin, editorEmptyStateOverlay);
    layoutEmptyStateOverlay(kEmptyStateMargin, analyseEmptyStateOverlay);
    if (viewMode == 1 && ui) {
        // The lists are filled before a pending default preset is applied.
        refreshSystemLists();
        refreshAnalysePresetList();
        if (defaultPresetPending)
            applyDefaultAnalysePreset();
        QSplitter *splitter = ui->splitter_analyse;
        // Only with two panes and a real width; a splitter that has not been laid out has nothing
        // to divide. This runs on every show of the analysis view, so the default sizes are set
        // again each time.
        if (splitter && splitter->count() >= 2 && splitter->width() > 0)
            applySplitterDefaultSizes(splitter, splitter->width(), -1);
    }
    syncInspectorPanelWidths();
    // Once the layout has settled.
    QTimer::singleShot(0, this, [this] { syncInspectorPanelWidths(); });
}

// Stores the text edited for a free text and mirrors it in the input field if that entry is the
// current one.
void BildanalyseModul::onFreeTextEdited(int index, const QString &text)
{
    if (index < 0 || index >= currentTemplate.freeTexts.size())
        return;
    currentTemplate.freeTexts[index].text = text;
    if (index == currentFreeTextIndex && ui) {
        // Without the block, setText would emit textChanged and report the same edit a second
        // time.
        const bool wasBlocked = ui->lineEdit_freeTextContent->blockSignals(true);
        ui->lineEdit_freeTextContent->setText(text);
        ui->lineEdit_freeTextContent->blockSignals(wasBlocked);
    }
    markProjectModified();
}

// A free text dragged to a new place is a change of the template, whatever moved it, so the
// move is not lost when the template is closed.
void BildanalyseModul::onFreeTextMoved(int index, QPointF position)
{
    if (index < 0 || index >= currentTemplate.freeTexts.size())
        return;
    // A reference into the list: the assignment below changes the template itself.
    QPointF &stored = currentTemplate.freeTexts[index].scenePos;
    // QPointF compares with a small tolerance, so a drop on the same spot does not mark the
    // project as modified.
    if (stored == position)
        return;
    stored = position;
    markProjectModified();
}
