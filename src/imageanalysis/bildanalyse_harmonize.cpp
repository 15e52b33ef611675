// The harmonization over the analysed picture: its stop, the stop button's place and the
// projection power. The run itself is in bildanalyse_harmonize_run.cpp.
#include "imageanalysis/BildanalyseModul.h"

#include "app/core/SettingsFile.h"
#include "imageanalysis/GlimoraSettingsDialog.h"

#include "imageanalysis/BildanalyseModulForm.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPushButton>

#include <algorithm>

void BildanalyseModul::onStopHarmonize()
{
    finishHarmonizeVideo();
    if (ui && ui->pushButton_harmonize)
        ui->pushButton_harmonize->setEnabled(true);
    if (!activeHarmonizeRecordId.isEmpty())
        updateActiveHarmonizeRecord(3);
    if (!rawValues.isEmpty()) {
        refreshAnalyseValueMarkers();
        refreshAnalyseScene();
    }
}

namespace {

// How much of what the scene draws (the run's panels, labels, values, the regions) lies under
// the rectangle of the view's viewport, in scene units; the picture and what spans most of the
// scene behind it do not count.
double sceneCoveredBy(const QGraphicsView *view, const QRect &inViewport, const QGraphicsItem *picture)
{
    const QGraphicsScene *scene = view->scene();
    if (!scene)
        return 0;
    const QRectF area = view->mapToScene(inViewport).boundingRect();
    const QRectF whole = scene->sceneRect();
    double covered = 0;
    for (const QGraphicsItem *item : scene->items(area, Qt::IntersectsItemBoundingRect)) {
        if (item == picture || !item->isVisible())
            continue;
        const QRectF bounds = item->sceneBoundingRect();
        if (bounds.width() * bounds.height() > 0.5 * whole.width() * whole.height())
            continue;
        const QRectF common = bounds & area;
        covered += common.width() * common.height();
    }
    return covered;
}

} // namespace

// Over the analysis view, above its siblings: centred 24 px above its lower edge, or where it
// lies over less of what the scene draws (the run's panel, labels), along the lower edge first,
// then along the upper; of places that hide nothing drawn, the one that hides least of the
// picture (closer to the view's edge where the picture leaves a strip free there). Where it finds
// no free place with its countdown beside its words, the countdown goes under them, for a
// narrower button.
void BildanalyseModul::repositionHarmonizeStopButton()
{
    if (!harmonizeStopButton || !ui || !ui->widget_analyseView || !ui->graphicsView_analyse)
        return;
    QGraphicsView *graphics = ui->graphicsView_analyse;
    const QRect view = graphics->geometry();
    // The viewport's place in the module's view area.
    const QPoint viewport = view.topLeft() + graphics->viewport()->geometry().topLeft();
    // The picture as the view shows it, in the module's view area.
    const QRect picture = analyseBackgroundItem && analyseBackgroundItem->isVisible()
                              ? graphics->mapFromScene(analyseBackgroundItem->sceneBoundingRect()).boundingRect().translated(viewport)
                              : QRect();
    const auto bestPlace = [&](const QSize &size, double *least) {
        const int centre = view.x() + (view.width() - size.width()) / 2;
        const int left = view.x() + 12;
        const int right = view.x() + view.width() - size.width() - 12;
        const int bottom = view.y() + view.height() - size.height() - 24;
        const int bottomEdge = view.y() + view.height() - size.height() - 4;
        const int top = view.y() + 24;
        const int topEdge = view.y() + 4;
        const QPoint places[] = {{centre, bottom}, {left, bottom},    {right, bottom},    {centre, bottomEdge},
                                 {left, bottomEdge}, {right, bottomEdge}, {centre, top}, {left, top},
                                 {right, top},     {centre, topEdge}, {left, topEdge},    {right, topEdge}};
        QPoint best = places[0];
        *least = -1;
        qint64 leastOfPicture = 0;
        for (const QPoint &place : places) {
            const QRect button(place, size);
            const double covered = sceneCoveredBy(graphics, button.translated(-viewport), analyseBackgroundItem);
            const QRect hidden = button & picture;
            const qint64 ofPicture = hidden.isEmpty() ? 0 : qint64(hidden.width()) * hidden.height();
            if (*least < 0 || covered < *least || (covered == *least && ofPicture < leastOfPicture)) {
                *least = covered;
                leastOfPicture = ofPicture;
                best = place;
            }
            if (covered <= 0 && ofPicture == 0)
                break;
        }
        return best;
    };
    QString oneLine = harmonizeStopButton->text();
    oneLine.replace(QLatin1Char('\n'), QStringLiteral("  "));
    harmonizeStopButton->setText(oneLine);
    harmonizeStopButton->adjustSize();
    QSize size = harmonizeStopButton->sizeHint();
    double least = 0;
    QPoint best = bestPlace(size, &least);
    const int countdown = oneLine.lastIndexOf(QStringLiteral("  "));
    if (least > 0 && countdown > 0 && oneLine.at(oneLine.size() - 1).isDigit()) {
        harmonizeStopButton->setText(oneLine.left(countdown) + QLatin1Char('\n') + oneLine.mid(countdown + 2));
        harmonizeStopButton->adjustSize();
        const QSize narrower = harmonizeStopButton->sizeHint();
        double narrowerLeast = 0;
        const QPoint narrowerBest = bestPlace(narrower, &narrowerLeast);
        if (narrowerLeast < least) {
            size = narrower;
            best = narrowerBest;
        } else {
            harmonizeStopButton->setText(oneLine);
        }
    }
    harmonizeStopButton->setGeometry(QRect(best, size));
    harmonizeStopButton->raise();
}

void BildanalyseModul::onProjektionLeistungChanged(int index)
{
    if (!ui)
        return;
    SettingsFile settings(GlimoraSettingsDialog::settingsPath());
    settings.setValue(QStringLiteral("Bildanalyse/ProjektionLeistung"), std::clamp(index, 0, 2));
}
