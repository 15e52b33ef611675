/*
 * Draws a healing course as a chart, built completely in the constructor and not updated
 * afterwards. The duration decides the range of the day axis and whether a mean curve is drawn at
 * all; the baseline values decide how many region series follow. Each series is added to the chart
 * before it is attached to the two shared axes.
 */
#include "imageanalysis/TemporalCurveDialog.h"

#include "app/core/OutsideText.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

// Built on first use and then shared. The fixed order gives a region the same colour each time,
// and the 15 entries match the limit of 15 regions below, so no two drawn regions share a colour.
const QList<QColor> &temporalRegionColours()
{
    static const QList<QColor> colours = [] {
        QList<QColor> list;
        for (const char *name : {"#1a7f37", "#0550ae", "#9a3412", "#7c3aed", "#0891b2", "#ca8a04", "#be185d",
                                 "#16a34a", "#1d4ed8", "#b45309", "#7e22ce", "#0369a1", "#b91c1c", "#047857",
                                 "#92400e"})
            list.append(QColor(QLatin1String(name)));
        return list;
    }();
    return colours;
}

} // namespace

TemporalCurveDialog::TemporalCurveDialog(const TemporalSession &course, const QStringList &regionNames,
                                         QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Heilungsverlauf – Kurvenansicht"));
    setMinimumSize(700, 480);
    resize(860, 560);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    const double duration = course.healingDurationDays;
    // Project name and category are escaped because the label is shown as rich text. Passing the
    // three strings to one arg() call replaces the placeholders in a single pass, so a name that
    // contains "%2" is left as it is.
    auto *header = new QLabel(tr("<b>Heilungsverlauf:</b> %1  ·  Kategorie: %2  ·  Heilungsdauer: %3 Tage")
                                  .arg(course.projectName.isEmpty() ? tr("(unbekannt)")
                                                                    : course.projectName.toHtmlEscaped(),
                                       course.healingCategory.toHtmlEscaped(), QString::number(int(duration))),
                              this);
    header->setTextFormat(Qt::RichText);
    header->setStyleSheet(QStringLiteral("font-size: 13px; color: #0d1117;"));
    layout->addWidget(header);

    auto *chart = new QChart;
    chart->setTitle(QString());
    chart->setBackgroundBrush(QColor(QStringLiteral("#f6f8fa")));
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto *axisX = new QValueAxis;
    axisX->setTitleText(tr("Tage seit Baseline"));
    axisX->setLabelFormat(QStringLiteral("%.1f"));
    // A course of no duration gets no mean curve and the smallest axis that still shows day 0.
    const bool hasDuration = duration > 0;
    // Leaves 5 % of room after the end: a duration of 20 days gives an axis up to 21.
    axisX->setRange(0, hasDuration ? duration * 1.05 : 1.0);
    chart->addAxis(axisX, Qt::AlignBottom);
    auto *axisY = new QValueAxis;
    axisY->setTitleText(tr("Normierter Wert (0–100)"));
    // The 5 units above 100 keep a line at the top value off the edge of the plot.
    axisY->setRange(0, 105);
    chart->addAxis(axisY, Qt::AlignLeft);

    const QList<double> &baseline = course.baselineValues;
    // An empty baseline would make the mean divide by zero, and a zero duration would do the same
    // to x / duration.
    if (!baseline.isEmpty() && hasDuration) {
        const double mean = std::accumulate(baseline.cbegin(), baseline.cend(), 0.0) / double(baseline.size());
        auto *meanCurve = new QLineSeries;
        meanCurve->setName(tr("Heilungskurve (Ø)"));
        QPen pen(QColor(QStringLiteral("#e67e22")), 2, Qt::DashLine);
        meanCurve->setPen(pen);
        // 80 equal steps make 81 points, both ends included. With a duration of 40 days and a mean
        // of 60, i = 20 lies at day 10 and gives (1 - 0.25) * 60 = 45.
        for (int i = 0; i <= 80; ++i) {
            const double x = i * duration / 80.0;
            // The limit of 1.0 keeps a rounding error in the last point from pushing the curve
            // below zero.
            meanCurve->append(x, (1.0 - std::min(x / duration, 1.0)) * mean);
        }
        // The chart takes ownership of the series. attachAxis() works only once series and axis
        // belong to the same chart, so the order matters.
        chart->addSeries(meanCurve);
        meanCurve->attachAxis(axisX);
        meanCurve->attachAxis(axisY);
    }

    const int regions = int(std::min<qsizetype>(baseline.size(), 15));
    const QList<QColor> &colours = temporalRegionColours();
    for (int i = 0; i < regions; ++i) {
        auto *series = new QLineSeries;
        // There may be fewer names than baseline values; a region without a name is numbered from
        // 1.
        const QString name = i < regionNames.size() ? regionNames.at(i) : QString();
        // The legend lays series names out as markup; region names come from the template.
        series->setName(name.isEmpty() ? tr("Region %1").arg(i + 1) : OutsideText::html(name));
        series->setPen(QPen(colours.at(i % colours.size()), 2, Qt::SolidLine));
        series->append(0, baseline.at(i));
        // Points are joined in the order in which the entries are stored, without sorting by day.
        // An entry with too few values is skipped for this region, and the line runs straight on
        // to the next one that has a value.
        for (const TemporalEntry &entry : course.entries) {
            if (i < entry.adjustedValues.size())
                series->append(entry.elapsedDays, entry.adjustedValues.at(i));
        }
        chart->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }

    // The view takes ownership of the chart, and with it of the series and axes.
    auto *view = new QChartView(chart, this);
    view->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(view, 1);

    auto *footer = new QLabel(course.entries.isEmpty()
                                  ? tr("Noch keine Folge-Analysen vorhanden. Analysieren Sie erneut, um den Verlauf "
                                       "zu starten.")
                                  : tr("%1 Analyse(n) aufgezeichnet · Baseline: %2")
                                        .arg(course.entries.size())
                                        .arg(course.baselineTimestamp),
                              this);
    footer->setStyleSheet(QStringLiteral("font-size: 11px; color: #57606a;"));
    layout->addWidget(footer);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(tr("Schließen"), this);
    close->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; color: #57606a; border: 1px solid #d0d7de; border-radius: 6px; "
        "padding: 7px 18px; font-size: 13px; }QPushButton:hover { background: #f3f4f6; }"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    setStyleSheet(QStringLiteral("QDialog { background-color: #f6f8fa; color: #24292f; }"));
}

TemporalCurveDialog::~TemporalCurveDialog() = default;
