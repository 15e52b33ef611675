// The follow-up window's charts: one line per ticked result over the tests, and a pie of the
// summed values; and a chart rendered into a picture for the print.
#include "analysis/TestWiederholung.h"

#include "analysis/core/FollowUpDocument.h"
#include "analysis/core/PieLabelLayout.h"
#include "app/core/OutsideText.h"

#include <QFontMetricsF>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>

#include <QLegend>
#include <QLocale>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>

namespace {

// Qt Charts lays the names of series and slices out as markup; the result names come from the
// analysis file and are shown as they are. The plain name rides along with each slice for the
// labels drawn beside the pie.
const char kPlainName[] = "qivoPlainName";

QFont followUpChartFont()
{
    QFont font;
    font.setPixelSize(11);
    return font;
}

} // namespace

void TestWiederholung::updateCharts()
{
    const QStringList filter = checkedResultNames();
    if (analysisJson.isEmpty())
        return;
    const int testCount = int(analysisJson.size());
    lineChart.removeAllSeries();
    pieChart.removeAllSeries();
    auto *pie = new QPieSeries;

    bool anyLine = false;
    for (const FollowUpDocument::ChartLine &line : FollowUpDocument::chartLines(analysisJson, filter)) {
        if (!line.points.isEmpty()) {
            auto *series = new QLineSeries;
            series->append(line.points);
            // A line through one point draws nothing: a result measured once shows its point.
            series->setPointsVisible(line.points.size() == 1);
            series->setName(OutsideText::html(line.name));
            lineChart.addSeries(series);
            anyLine = true;
        }
        // The chart's own labels would cover each other beside small slices; placePieLabels
        // draws them instead.
        QPieSlice *slice = pie->append(OutsideText::html(line.name), line.sum);
        slice->setProperty(kPlainName, line.name);
        slice->setLabelVisible(false);
        slice->setLabelFont(followUpChartFont());
    }

    if (anyLine) {
        lineChart.createDefaultAxes();
        lineChart.legend()->setAlignment(Qt::AlignRight);
        // Small enough for a legend of a dozen results beside the chart.
        lineChart.legend()->setFont(followUpChartFont());
        lineChart.setTitle(tr("Chart"));
        // The chart grants its value axis a share of its width: beside a narrow chart at large
        // type the room the margins leave keeps "100" whole.
        lineChart.setMargins(QMargins(4, lineChart.margins().top(), 4, lineChart.margins().bottom()));
        for (QAbstractAxis *axis : lineChart.axes(Qt::Horizontal))
            axis->hide();
        applyChartAxisRanges(&lineChart, testCount);
    }

    if (pie->sum() > 0) {
        pieChart.addSeries(pie);
        pieChart.legend()->setAlignment(Qt::AlignRight);
        pieChart.legend()->hide();
        pieChart.setTitle(tr("Cumulated intensities"));
        QFont font = pieChart.legend()->font();
        font.setPixelSize(15);
        pieChart.legend()->setFont(font);
    } else {
        delete pie;
    }
    placePieLabels();
    placeMeasurementDate();
}

void TestWiederholung::placeMeasurementDate()
{
    delete measurementDateItem;
    measurementDateItem = nullptr;
    if (analysisJson.size() != 1 || lineChart.series().isEmpty())
        return;
    const QDateTime measured = FollowUpDocument::testDate(analysisJson.begin()->toObject());
    const QRectF plot = lineChart.plotArea();
    if (!measured.isValid() || plot.isEmpty())
        return;
    // The measurement lies at the start of the time axis, which is not shown: its date stands
    // below the plot, beginning where the points are, clear of the value axis' labels at its
    // left (the lowest of them stands half below the plot's edge).
    auto *date = new QGraphicsSimpleTextItem(QLocale(QLocale::German, QLocale::Germany).toString(measured.date(),
                                                                                                 QStringLiteral("dd.MM.yyyy")),
                                             &lineChart);
    QFont font = followUpChartFont();
    font.setPixelSize(13);
    date->setFont(font);
    date->setBrush(lineChart.axes(Qt::Vertical).isEmpty() ? QColor(0x24, 0x29, 0x2f)
                                                          : lineChart.axes(Qt::Vertical).first()->labelsColor());
    const QRectF box = date->boundingRect();
    date->setPos(qBound(lineChart.rect().left() + 2, plot.left() + 2, lineChart.rect().right() - box.width() - 2),
                 std::min(plot.bottom() + 6, lineChart.rect().bottom() - box.height() - 2));
    date->setZValue(11);
    measurementDateItem = date;
}

void TestWiederholung::placePieLabels()
{
    qDeleteAll(pieLabelItems);
    pieLabelItems.clear();
    if (pieChart.series().isEmpty())
        return;
    const auto *pie = qobject_cast<QPieSeries *>(pieChart.series().first());
    const QRectF plot = pieChart.plotArea();
    if (!pie || plot.isEmpty())
        return;
    // The labels stay below the title and inside the chart; one longer than the room beside
    // the pie is elided.
    const QRectF chart = pieChart.rect();
    const QRectF bounds(chart.left() + 4, std::max(plot.top(), chart.top() + 4), chart.width() - 8,
                        chart.bottom() - 4 - std::max(plot.top(), chart.top() + 4));
    const QPointF centre(plot.left() + plot.width() * pie->horizontalPosition(),
                         plot.top() + plot.height() * pie->verticalPosition());
    const qreal radius = pie->pieSize() * std::min(plot.width(), plot.height()) / 2;
    const qreal armLength = 10;
    const qreal sideWidth = std::max<qreal>(20, bounds.width() / 2 - radius - armLength - 4);
    const QFont font = followUpChartFont();
    const QFontMetricsF metrics(font);
    QList<PieLabelLayout::Label> labels;
    QStringList texts;
    const QList<QPieSlice *> slices = pie->slices();
    for (const QPieSlice *slice : slices) {
        const QString text = metrics.elidedText(slice->property(kPlainName).toString(), Qt::ElideRight, sideWidth);
        texts.append(text);
        labels.append({slice->startAngle() + slice->angleSpan() / 2, metrics.size(0, text)});
    }
    const QList<QRectF> rects = PieLabelLayout::place(centre, radius + armLength, labels, bounds);
    for (int i = 0; i < rects.size(); ++i) {
        const QRectF &rect = rects.at(i);
        const bool rightSide = rect.left() >= centre.x();
        const QPointF edge = PieLabelLayout::pointAt(centre, radius, labels.at(i).angle);
        const QPointF end(rightSide ? rect.left() - 2 : rect.right() + 2, rect.center().y());
        QPainterPath arm(edge);
        arm.lineTo(PieLabelLayout::pointAt(centre, radius + armLength / 2, labels.at(i).angle));
        arm.lineTo(QPointF(rightSide ? centre.x() + radius + armLength / 2 : centre.x() - radius - armLength / 2,
                           end.y()));
        arm.lineTo(end);
        auto *armItem = new QGraphicsPathItem(arm, &pieChart);
        armItem->setPen(QPen(slices.at(i)->brush().color(), 1));
        armItem->setZValue(10);
        auto *text = new QGraphicsSimpleTextItem(texts.at(i), &pieChart);
        text->setFont(font);
        text->setBrush(slices.at(i)->labelColor());
        text->setToolTip(OutsideText::toolTip(slices.at(i)->property(kPlainName).toString()));
        text->setPos(rect.topLeft());
        text->setZValue(11);
        pieLabelItems << armItem << text;
    }
}

void TestWiederholung::applyChartAxisRanges(QChart *chart, int testCount)
{
    if (!chart || chart->series().isEmpty())
        return;
    for (QAbstractAxis *axis : chart->axes(Qt::Horizontal)) {
        if (auto *value = qobject_cast<QValueAxis *>(axis))
            value->setRange(0, std::max(testCount - 1, 1));
    }
    // Intensities are whole numbers: "100" where "100.0" would be cut short beside a narrow chart
    // at large type.
    for (QAbstractAxis *axis : chart->axes(Qt::Vertical)) {
        if (auto *value = qobject_cast<QValueAxis *>(axis)) {
            value->setRange(0, 100);
            value->setLabelFormat(QStringLiteral("%d"));
        }
    }
}

QPixmap TestWiederholung::renderChart(QChartView *chartView, int width)
{
    if (!chartView) {
        qDebug() << "Fehler: ChartView ist NULL!";
        return QPixmap();
    }
    QChart *chart = chartView->chart();
    if (!chart || chart->series().isEmpty()) {
        qDebug() << "Fehler: Chart ohne Series – nichts zu rendern.";
        return QPixmap();
    }
    if (chart == &lineChart) {
        applyChartAxisRanges(&lineChart, int(analysisJson.size()));
    } else if (chart == &pieChart) {
        const auto *pie = qobject_cast<QPieSeries *>(chart->series().first());
        if (!pie || pie->sum() <= 0)
            return QPixmap();
    }
    QSize size = chartView->size();
    if (size.isEmpty() || size.width() < 800)
        size = QSize(1200, 800);
    qDebug() << "Rendering Chart - Widget Größe:" << size;
    QPixmap picture(size);
    if (picture.isNull()) {
        qDebug() << "Fehler: Pixmap konnte nicht erstellt werden!";
        return QPixmap();
    }
    picture.fill(Qt::white);
    QPainter painter(&picture);
    if (!painter.isActive()) {
        qDebug() << "Fehler: QPainter ist nicht aktiv!";
        return QPixmap();
    }
    chartView->render(&painter, QRectF(picture.rect()), chartView->rect(), Qt::KeepAspectRatio);
    painter.end();
    const QPixmap result =
        picture.scaled(width, int(width * 0.6), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    qDebug() << "Finales Chart Pixmap Größe:" << result.size();
    return result;
}
