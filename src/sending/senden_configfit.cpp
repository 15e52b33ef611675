// The configuration page on a narrow window or at a large type: the note about a missing client
// takes the title row's width, and the start button gives its column to the send kind's page,
// going below the kinds' buttons, where the page would not have its room beside it; the buttons
// adding and removing a daily period then stand one above the other. Where the window is too low
// for the kinds' pages, they scroll down.
#include "sending/Senden.h"

#include "ui_Senden.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

const QString kBodyScrollName = QStringLiteral("scrollArea_sendConfiguration");

// The page's body below its title: as wide as its parts need at the least, with the room of
// the vertical scroll bar where the window is too low for them, so that no text is cut at the
// side; lower where the window is low, then it scrolls down.
class ConfigurationBodyScroll : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    QSize minimumSizeHint() const override
    {
        QSize least = QScrollArea::minimumSizeHint();
        if (const QWidget *body = widget())
            least.setWidth(body->minimumSizeHint().width() + 2 * frameWidth()
                           + (verticalScrollBar()->isVisibleTo(this) ? verticalScrollBar()->sizeHint().width() : 0));
        return least;
    }

protected:
    // The body's layout changed (a type, a kind's page, a text): the page's layout asks again for
    // the least size, also while the page is hidden, where Qt would not pass the body's change on.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

// The body's parts at their least heights: asked for a height at a width, the word-wrapped
// texts would answer with what they prefer, and the body would scroll on a window high enough.
class ConfigurationBody : public QWidget
{
public:
    using QWidget::QWidget;
    bool hasHeightForWidth() const override { return false; }
};

// The send kinds, their pages and the start button scroll down together where the window is
// lower than they need: a larger type on a laptop's screen squeezed the staggered page's
// buttons to a sliver.
QScrollArea *letBodyScroll(QWidget *page, QBoxLayout *outer, QBoxLayout *body)
{
    if (auto *kept = page->findChild<QScrollArea *>(kBodyScrollName))
        return kept;
    const int at = outer->indexOf(body);
    const int stretch = at >= 0 ? outer->stretch(at) : 0;
    outer->removeItem(body);
    body->setParent(nullptr);
    auto *scroll = new ConfigurationBodyScroll(page);
    scroll->setObjectName(kBodyScrollName);
    // Tab goes to the controls inside; the pane, scrolled to each of them, is no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made where it stays, so that the body's widgets move once: each move styles the moved
    // widgets already styled again.
    auto *content = new ConfigurationBody(scroll->viewport());
    content->setObjectName(QStringLiteral("widget_sendConfigurationBody"));
    content->setLayout(body);
    scroll->setWidget(content);
    outer->insertWidget(at >= 0 ? at : outer->count(), scroll, std::max(stretch, 1));
    return scroll;
}

// Qt passes a change of a hidden widget's least size on only once the widget is shown, and a
// layout keeps what its parts needed until it is told otherwise: the kinds' pages not in view
// (a type, a date, the period buttons' direction changed meanwhile) would count for the page's
// least width with what they needed before, which left it to the order the pages were shown in.
// Every part of the page is asked anew.
void askAnew(QWidget *page)
{
    for (QWidget *part : page->findChildren<QWidget *>())
        part->updateGeometry();
    for (QLayout *layout : page->findChildren<QLayout *>())
        layout->invalidate();
}

} // namespace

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
    // The form held the immediate and the staggered page at a least height of a few lines,
    // which let a low window squeeze their rows over each other; their layouts' least heights
    // count instead, and the body scrolls.
    ui->widget->setMinimumSize(0, 0);
    ui->widget_2->setMinimumSize(0, 0);
    letBodyScroll(ui->tab_configuration, ui->verticalLayout_7, ui->horizontalLayout_5);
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
    askAnew(ui->tab_configuration);
    int need = body->minimumSize().width();
    if (!beside) {
        const QMargins around = column->contentsMargins();
        need += body->spacing() + std::max(start->minimumWidth(), start->minimumSizeHint().width()) + around.left()
                + around.right();
    }
    const QMargins margins = page->contentsMargins();
    // A page not shown has no width of its own yet and its least width still counts for the
    // window: it waits with the button below until it is shown. The body keeps room for its
    // scroll bar where it shows one.
    const QScrollArea *scroll = ui->tab_configuration->findChild<QScrollArea *>(kBodyScrollName);
    const int bar = scroll && scroll->verticalScrollBar()->isVisibleTo(scroll) ? scroll->verticalScrollBar()->sizeHint().width() : 0;
    const int room = ui->tab_configuration->width() - margins.left() - margins.right() - bar;
    const bool fitsBeside = ui->tab_configuration->isVisible() && room >= need;
    periods->setDirection(fitsBeside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (fitsBeside != beside) {
        if (fitsBeside) {
            column->addWidget(start);
            ui->widget_7->show();
        } else {
            kinds->addWidget(start);
            ui->widget_7->hide();
        }
    }
    // The layouts forget the measure taken with the period buttons side by side.
    askAnew(ui->tab_configuration);
}
