// The analysis page's configuration tab fitted to the type in force: the column of the
// picture, the client and the start button keeps what they need beside the settings, whose
// labels stand above their choices where the settings are too narrow for them beside; where the
// window is too low for both columns, the tab scrolls down.
#include "mainwindow/Camera.h"

#include "app/core/AppTypography.h"
#include "mainwindow/CameraForm.h"
#include "widgets/LabelsAboveFields.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>
#include <QtMath>
#include <QVBoxLayout>

namespace {

constexpr int kLeastViewfinderHeight = 96;
// The focus field's least height in the form.
constexpr int kLeastFocusHeight = 30;

// The pages of the stack the practitioner does not see ask for no height: the picture mode's
// buttons would keep the video mode's column as high as theirs.
void onlyTheShownPageCounts(QStackedWidget *pages)
{
    for (int i = 0; i < pages->count(); ++i) {
        QWidget *page = pages->widget(i);
        QSizePolicy policy = page->sizePolicy();
        policy.setVerticalPolicy(i == pages->currentIndex() ? QSizePolicy::Expanding : QSizePolicy::Ignored);
        page->setSizePolicy(policy);
    }
}

// The two columns in their scroll area: as high as the view where they need no more, else as
// high as they need at the least. Asked for their height at a width, they would answer with what
// their parts prefer, and the view would scroll on a window high enough for them.
class ConfigurationColumns : public QWidget
{
public:
    using QWidget::QWidget;
    bool hasHeightForWidth() const override { return false; }
};

// A least height the form gave a widget overrides what its contents need at the least, so its
// layout squeezed them over each other where the window was low: where it is no higher, it goes.
void letContentsHeightCount(QWidget *top)
{
    QList<QWidget *> widgets = top->findChildren<QWidget *>();
    widgets.prepend(top);
    for (QWidget *widget : std::as_const(widgets)) {
        // Panels, texts and choices; a button keeps the height the form gave it.
        if (!widget->layout() && !qobject_cast<QLabel *>(widget) && !qobject_cast<QComboBox *>(widget))
            continue;
        if (widget->minimumHeight() > 0 && widget->minimumHeight() <= widget->minimumSizeHint().height())
            widget->setMinimumHeight(0);
    }
}

} // namespace

void Camera::fitAnalysisConfigurationToType()
{
    if (!ui || !ui->pushButton_helpResultMode)
        return;
    // The help button beside the results' setting is as high as its mark with its frame: its
    // line no longer gives it more than it needs at the least.
    QPushButton *help = ui->pushButton_helpResultMode;
    help->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(help);
    option.text = help->text();
    const QSize mark(help->fontMetrics().horizontalAdvance(help->text()), help->fontMetrics().height());
    help->setMinimumHeight(help->style()->sizeFromContents(QStyle::CT_PushButton, &option, mark, help).height());
    if (!ui->tab_Konfiguration->findChild<QScrollArea *>(QStringLiteral("scrollArea_configuration"))) {
        // The form holds these panels at a least size of one pixel, which let the settings
        // beside them take the whole width on a narrow window: the start button and the
        // client's lines went out of sight. Their layouts' least sizes count instead.
        ui->widget_video->setMinimumSize(0, 0);
        ui->widget_19->setMinimumSize(0, 0);
        // The settings' column, its panels and their lines likewise held least heights below
        // what their contents need: on a low window at a large type the focus field's buttons
        // lay over the field, the settings' titles over their choices. Their contents' least
        // heights count instead, and the column scrolls.
        letContentsHeightCount(ui->widget_11);
        // The help button's line follows the button at every type.
        ui->widget_7->setMinimumHeight(0);
        ui->widget_legendResult->installEventFilter(this);
        // The camera's picture keeps a height to be made out.
        ui->viewfinderWidgetMain->setMinimumHeight(kLeastViewfinderHeight);
        QStackedWidget *pages = ui->stackedWidget_viewFinder_Picture;
        onlyTheShownPageCounts(pages);
        connect(pages, &QStackedWidget::currentChanged, this, [pages] { onlyTheShownPageCounts(pages); });
        // The two columns scroll down together where the window is lower than they need.
        auto *scroll = new QScrollArea(ui->tab_Konfiguration);
        scroll->setObjectName(QStringLiteral("scrollArea_configuration"));
        // Tab goes to the controls inside; the pane, scrolled to each of them, is no stop of its own.
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *content = new QWidget;
        auto *holder = new QVBoxLayout(content);
        holder->setContentsMargins(0, 0, 0, 0);
        auto *columns = new ConfigurationColumns(content);
        columns->setObjectName(QStringLiteral("widget_configurationColumns"));
        ui->verticalLayout_21->removeItem(ui->horizontalLayout_20);
        ui->horizontalLayout_20->setParent(nullptr);
        columns->setLayout(ui->horizontalLayout_20);
        holder->addWidget(columns);
        scroll->setWidget(content);
        ui->verticalLayout_21->addWidget(scroll, 1);
    }
    // At a larger type the columns keep less room around them and between their parts.
    const bool larger = detectFontScale() > 1.001;
    ui->horizontalLayout_20->setContentsMargins(24, larger ? 12 : 24, 24, larger ? 12 : 24);
    ui->verticalLayout_20->setSpacing(larger ? 12 : 24);
    // The focus field keeps a whole line of its type: the form's least height holds one of the
    // normal type only, and a low window gave it no more.
    QTextEdit *focus = ui->textEdit;
    focus->ensurePolished();
    const int chrome = qMax(2 * focus->frameWidth(), focus->height() - focus->viewport()->height());
    focus->setMinimumHeight(qMax(kLeastFocusHeight, focus->fontMetrics().lineSpacing()
                                                        + 2 * qCeil(focus->document()->documentMargin()) + chrome));
    fitAnalysisChoicesToType();
    LabelsAboveFields::keep(ui->widget_settingsAnalyse, ui->verticalLayout_5,
                            {{ui->horizontalLayout_6, ui->label_2, ui->widget_7},
                             {ui->horizontalLayout_9, ui->label_11, ui->widget_6},
                             {ui->horizontalLayout_25, ui->label_16, ui->pushButton_startEbenenEditor},
                             {ui->horizontalLayout_52, ui->label_31, ui->widget_21}})
        ->arrange();
}
