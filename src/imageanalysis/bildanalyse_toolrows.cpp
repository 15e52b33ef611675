// The module's tool rows on a narrow window or at a large type: the template's buttons in the
// bar above the views, the editor's tools and the evaluation's actions wrap to a further row
// where one row has no room for them, each button keeping its whole text; the view switch, the
// menu and the zoom keep their places.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/BildanalyseModulForm.h"
#include "widgets/FlowLayout.h"

#include <QBoxLayout>

namespace {

// Takes the widgets out of `row` into a new widget whose rows wrap, placed where the first of
// them stood.
QWidget *wrapInRows(QBoxLayout *row, QWidget *parent, const QList<QWidget *> &widgets, int spacing, const QString &name)
{
    auto *host = new QWidget(parent);
    host->setObjectName(name);
    auto *flow = new FlowLayout(host);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(spacing);
    flow->setFillsRows(false);
    const int at = row->indexOf(widgets.constFirst());
    for (QWidget *widget : widgets) {
        row->removeWidget(widget);
        flow->addWidget(widget);
    }
    row->insertWidget(at, host);
    return host;
}

} // namespace

void BildanalyseModul::wrapToolRows()
{
    // The bar above the views: the template's four buttons wrap; the bar grows by a row.
    QBoxLayout *bar = ui->horizontalLayout_viewSwitcher;
    wrapInRows(bar, ui->frame_viewSwitcher,
               {ui->pushButton_projectNew, ui->pushButton_projectOpen, ui->toolButton_projectSave,
                ui->toolButton_projectImport},
               bar->spacing(), QStringLiteral("widget_projectButtons"));
    ui->frame_viewSwitcher->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The view switch and the menu keep the size their texts and pictures need, beside the
    // rows of the template's buttons.
    for (QWidget *kept : {static_cast<QWidget *>(ui->frame_segmentedToggle),
                          static_cast<QWidget *>(ui->toolButton_bildanalyseMore)})
        kept->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // The editor's drawing modes wrap inside their group, beside the automatic tools.
    QBoxLayout *modes = ui->horizontalLayout_groupModi;
    wrapInRows(modes, ui->frame_groupModi,
               {ui->pushButton_modeHand, ui->pushButton_modePoint, ui->pushButton_modeSegment,
                ui->pushButton_modeFreeText, ui->pushButton_modeFreeImage},
               modes->spacing(), QStringLiteral("widget_modeButtons"));

    // The evaluation's actions, the export beside the others.
    QBoxLayout *actions = ui->horizontalLayout_analyseToolbar;
    wrapInRows(actions, ui->tabAnalyseProjektion,
               {ui->pushButton_runAnalysis, ui->pushButton_harmonize, ui->pushButton_exportImage}, actions->spacing(),
               QStringLiteral("widget_analyseActions"));
}
