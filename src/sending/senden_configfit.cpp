// The configuration page on a narrow window or at a large type: the note about a missing client
// takes the title row's width, and the start button gives its column to the send kind's page,
// going below the kinds' buttons, where the page would not have its room beside it; the buttons
// adding and removing a daily period then stand one above the other.
#include "sending/Senden.h"

#include "ui_Senden.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

void Senden::letNoteTakeTitleRow()
{
    // The title row's spacer would keep half the row from the note, which then wraps to many
    // narrow lines and takes the kinds' pages their height.
    QLayout *titleRow = ui->widget_5->layout();
    for (int i = titleRow->count() - 1; i >= 0; --i)
        if (QSpacerItem *spacer = titleRow->itemAt(i)->spacerItem()) {
            titleRow->removeItem(spacer);
            delete spacer;
        }
    ui->tab_configuration->installEventFilter(this);
    placeStartButton();
}

void Senden::placeStartButton()
{
    QPushButton *start = ui->pushButton_startBroadcasting;
    QBoxLayout *body = ui->horizontalLayout_5;
    auto *column = qobject_cast<QBoxLayout *>(ui->widget_7->layout());
    auto *kinds = qobject_cast<QBoxLayout *>(ui->widget_6->layout());
    QLayout *page = ui->tab_configuration->layout();
    if (!column || !kinds || !page)
        return;
    QBoxLayout *periods = ui->horizontalLayout_staffelTimeRangeButtons;
    const bool beside = start->parentWidget() == ui->widget_7;
    // The width the page's body needs with the button in its own column and the period buttons
    // side by side, measured with the buttons side by side.
    periods->setDirection(QBoxLayout::LeftToRight);
    for (QLayout *layout : ui->tab_configuration->findChildren<QLayout *>())
        layout->invalidate();
    int need = body->minimumSize().width();
    if (!beside) {
        const QMargins around = column->contentsMargins();
        need += body->spacing() + std::max(start->minimumWidth(), start->minimumSizeHint().width()) + around.left()
                + around.right();
    }
    const QMargins margins = page->contentsMargins();
    // A page not shown has no width of its own yet and its least width still counts for the
    // window: it waits with the button below until it is shown.
    const int room = ui->tab_configuration->width() - margins.left() - margins.right();
    const bool fitsBeside = ui->tab_configuration->isVisible() && room >= need;
    periods->setDirection(fitsBeside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (fitsBeside == beside)
        return;
    if (fitsBeside) {
        column->addWidget(start);
        ui->widget_7->show();
    } else {
        kinds->addWidget(start);
        ui->widget_7->hide();
    }
}
