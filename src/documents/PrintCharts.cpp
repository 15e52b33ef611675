#include "documents/PrintCharts.h"

#include "app/core/AppTypography.h"
#include "app/core/OutsideText.h"
#include "databases/core/DatenbankForm.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDebug>
#include <QGraphicsLayout>
#include <QHorizontalBarSeries>
#include <QHorizontalPercentBarSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <cmath>

namespace {

QPixmap renderChartForPrint(QChart *chart, const QSize &size)
{
    QChartView view(chart);
    view.resize(size);
    view.setRenderHint(QPainter::Antialiasing);
    // A view that is never shown gets no resize event: size the chart and the scene directly.
    chart->resize(size);
    view.setSceneRect(QRectF(QPointF(0, 0), size));
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    view.render(&painter, QRectF(picture.rect()), view.rect());
    return picture;
}

// The pie of the shares in a chart of `size`, its margins (-100 at 640 x 480) in proportion.
QChart *levelPieChart(const QList<int> &percentages, const SingleEbeneStruct &system, const QSizeF &size)
{
    const int levels = int(system.ebenen.size());
    const int n = levels > 0 ? int(qMin<qsizetype>(percentages.size(), levels)) : int(percentages.size());
    auto *series = new QPieSeries;
    for (int i = 0; i < n; ++i) {
        auto *slice = new QPieSlice;
        slice->setValue(percentages.at(i));
        if (levels > 0) {
            // Charts lay their labels out as markup; level names come from the level system's file.
            slice->setLabel(OutsideText::html(system.ebenen.at(i).first));
            slice->setBrush(QColor(system.ebenen.at(i).second));
        } else {
            slice->setLabel(QStringLiteral("unbekannt"));
            slice->setBrush(PrintCharts::kUnknownLevel);
        }
        slice->setLabelVisible(true);
        slice->setLabelPosition(QPieSlice::LabelInsideNormal);
        QFont font(uiFontFamily());
        font.setPointSize(int(std::floor(slice->labelFont().pointSizeF() * 1.3)));
        slice->setLabelFont(font);
        qDebug() << "Druck-Kreisdiagramm:" << system.name << system.beschreibung << system.ebenen;
        series->append(slice);
    }
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    const qreal margin = -100 * size.width() / 640;
    chart->setContentsMargins(margin, margin, margin, margin);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(PrintCharts::kChartBackground);
    return chart;
}

} // namespace

namespace PrintCharts {

QList<int> percentagesOf(const DatenbankForm &entry)
{
    QList<int> shares;
    shares.reserve(entry.ebenenProzente.size());
    for (quint32 share : entry.ebenenProzente)
        shares.append(int(share));
    return shares;
}

QPixmap levelBar(const QList<int> &percentages, const SingleEbeneStruct &system)
{
    if (system.ebenen.isEmpty())
        return {};
    const int n = int(qMin(percentages.size(), system.ebenen.size()));
    auto *series = new QHorizontalPercentBarSeries;
    for (int i = 0; i < n; ++i) {
        // Laid out as markup even with the legend hidden.
        auto *set = new QBarSet(OutsideText::html(system.ebenen.at(i).first));
        set->setBrush(QBrush(QColor(system.ebenen.at(i).second), Qt::SolidPattern));
        set->append(percentages.at(i));
        series->append(set);
    }
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setMargins(QMargins(10, 0, 10, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundBrush(kChartBackground);
    return renderChartForPrint(chart, QSize(800, 600));
}

QPixmap levelPie(const QList<int> &percentages, const SingleEbeneStruct &system)
{
    return renderChartForPrint(levelPieChart(percentages, system, QSizeF(640, 480)), QSize(640, 480));
}

QImage levelPieForPrint(const QList<int> &percentages, const SingleEbeneStruct &system, const QSizeF &printedSize,
                        int dpi)
{
    if (printedSize.isEmpty() || dpi <= 0)
        return {};
    // Laid out at twice the printed size: the labels come out at half their size on paper,
    // still legible, and the pie keeps its look. Drawn at the printer's dots, not enlarged.
    const QSizeF layoutSize = printedSize * 2;
    QChart *chart = levelPieChart(percentages, system, layoutSize);
    QChartView view(chart);
    view.resize(layoutSize.toSize());
    view.setRenderHint(QPainter::Antialiasing);
    chart->resize(layoutSize);
    view.setSceneRect(QRectF(QPointF(0, 0), layoutSize));
    const double dots = dpi / 96.0;
    QImage picture((printedSize * dots).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        view.render(&painter, QRectF(picture.rect()), view.rect());
    }
    picture.setDevicePixelRatio(dots);
    return picture;
}



QPixmap intensityBar(const DatenbankForm &entry)
{
    QPixmap picture(300, 10);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(3, 1, 294, 8);
    painter.setBrush(kIntensityTrack);
    painter.drawRoundedRect(track, 4, 4);

    const int v = entry.intensity;
    int a = std::abs(v);
    int m = entry.intensityRange;
    if (m < 1 || m < a) {
        a = qMin(a, 100);
        m = 100;
    }
    const double f = double(a < 1 ? 0 : a) / m;
    if (f > 0) {
        QRectF fill = track;
        fill.setWidth(track.width() * f);
        QColor colour = kIntensityFill;
        if (v < 0 && entry.intensityIsPlusMinus) {
            fill.moveRight(track.right());
            colour = kIntensityNegativeFill;
        }
        painter.setBrush(colour);
        painter.drawRoundedRect(fill, 4, 4);
    }
    return picture;
}

QPixmap levelChart(const QList<int> &percentages, const SingleEbeneStruct &system)
{
    const int n = int(qMin(percentages.size(), system.ebenen.size()));
    auto *chart = new QChart;
    for (int i = 0; i < n; ++i) {
        auto *series = new QHorizontalBarSeries;
        auto *set = new QBarSet(QString());
        set->append(percentages.at(i));
        set->setBrush(QBrush(QColor(system.ebenen.at(i).second), Qt::SolidPattern));
        series->append(set);
        chart->addSeries(series);
        auto *names = new QBarCategoryAxis;
        names->append(OutsideText::html(system.ebenen.at(i).first));
        chart->addAxis(names, Qt::AlignLeft);
        series->attachAxis(names);
        auto *values = new QValueAxis;
        values->setRange(0, 100);
        chart->addAxis(values, Qt::AlignBottom);
        series->attachAxis(values);
    }
    chart->legend()->hide();
    chart->setBackgroundBrush(Qt::transparent);
    QChartView view(chart);
    view.setRenderHint(QPainter::Antialiasing);
    view.setBackgroundBrush(Qt::transparent);
    view.resize(2000, 400);
    return view.grab();
}

} // namespace PrintCharts
