// Result row widgets made ahead of their rows. Most of what a row's widgets cost is their
// styling and layout, which need no result; they are made once the result table has been shown,
// or by an analysis run while it waits for its merge, so that filling a row is little more than
// setting its texts and values.
#include "mainwindow/Camera.h"

#include "app/core/GlobalValues.h"
#include "mainwindow/CameraForm.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>

QScrollArea *Camera::createResultTextCell()
{
    auto *label = new QLabel;
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // As wide as its cell, its lines wrapping to it: the least width a label asks for is its
    // whole text on one line, which pushed the text sideways out of a narrow cell.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    label->setObjectName(QStringLiteral("rowTextLabel"));
    // Entry texts come from remedy databases and stored analyses: shown as they are.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("rowTextCell"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scroll->setMinimumHeight(60);
    scroll->setMaximumHeight(100);
    scroll->setWidget(label);
    return scroll;
}

ResultRowShell Camera::makeResultRowShell()
{
    QTableWidget *table = ui->tableWidgetResult;
    QList<DatenbankForm> *list = &GlobalValues::currentResultList();
    ResultRowShell shell;
    shell.plusMinus = plusMinusIntensity;
    shell.intensityMaximum = intensityMaximum;
    shell.check = createCheckboxWidgetSendenForTableWidget(-1);
    shell.picture = createPictureCellWidget(-1, QPixmap(), list, table);
    shell.text = createResultTextCell();
    shell.intensity = createProgressIntensityPlusMinus(0);
    shell.potency = createPushButtonWidgetPotenzTableWidget(-1, list, table, QString());
    shell.search = createPushButtonWidgetGoogle(-1, QString());

    // Placed, styled and laid out as in their cells, still hidden: taking a cell then finds
    // nothing left to do for the style. Hidden explicitly, or a viewport shown later would show
    // them too, all in its top left corner over the first row, until a row takes them.
    const int height = table->verticalHeader()->defaultSectionSize();
    const std::pair<QWidget *, int> cells[] = {{shell.check, 0},     {shell.picture, 4},  {shell.text, 5},
                                               {shell.intensity, 6}, {shell.potency, 15}, {shell.search, 16}};
    for (const auto &[widget, column] : cells) {
        widget->setParent(table->viewport());
        widget->hide();
        widget->resize(table->columnWidth(column), height);
        widget->ensurePolished();
        if (QLayout *layout = widget->layout())
            layout->activate();
    }
    return shell;
}

bool Camera::resultRowShellFits(const ResultRowShell &shell) const
{
    return shell.plusMinus == plusMinusIntensity && shell.intensityMaximum == intensityMaximum;
}

void Camera::deleteResultRowShell(const ResultRowShell &shell)
{
    for (QWidget *widget :
         {shell.check, shell.picture, static_cast<QWidget *>(shell.text), shell.intensity, shell.potency, shell.search})
        delete widget;
}

ResultRowShell Camera::takeResultRowShell()
{
    while (!resultRowShells.isEmpty()) {
        const ResultRowShell shell = resultRowShells.takeFirst();
        if (resultRowShellFits(shell))
            return shell;
        deleteResultRowShell(shell);
    }
    return makeResultRowShell();
}

void Camera::prepareResultRowShells(int wanted)
{
    // A set made under another intensity mode would only be thrown away when taken.
    resultRowShells.removeIf([this](const ResultRowShell &shell) {
        if (resultRowShellFits(shell))
            return false;
        deleteResultRowShell(shell);
        return true;
    });
    while (resultRowShells.size() < wanted)
        resultRowShells.append(makeResultRowShell());
}

int Camera::resultRowsInViewCount() const
{
    const QTableWidget *table = ui->tableWidgetResult;
    const int height = qMax(1, table->verticalHeader()->defaultSectionSize());
    // A row cut at the top and one at the bottom.
    return table->viewport()->height() / height + 2;
}
