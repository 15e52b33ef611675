/*
 * Computes the width a tool button needs from its text, its icon and what the style adds around
 * them, and sets that as the minimum width. An event filter owned by the button repeats the
 * computation when an event may have changed one of these.
 */
#include "widgets/ToolButtonTextRoom.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>

ToolButtonTextRoom::ToolButtonTextRoom(QToolButton *button) : QObject(button) {}

void ToolButtonTextRoom::keepWhole(QToolButton *button)
{
    // A filter that is already a direct child means the button is being looked after, so a
    // repeated call adds no second one.
    if (!button || button->findChild<ToolButtonTextRoom *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    button->installEventFilter(new ToolButtonTextRoom(button));
    update(button);
}

void ToolButtonTextRoom::update(QToolButton *button)
{
    if (!button)
        return;
    QString text = button->text();
    // Doubled ampersands are parked as a control character while the single ones, which mark
    // shortcuts, are removed: "Save && &Quit" is measured as "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    const QFontMetrics metrics(button->font());
    int textWidth = 0;
    // The widest line of a text with several lines decides.
    for (const QString &line : text.split(QLatin1Char('\n')))
        textWidth = qMax(textWidth, metrics.horizontalAdvance(line));
    const Qt::ToolButtonStyle look = button->toolButtonStyle();
    if (look == Qt::ToolButtonIconOnly || textWidth == 0) {
        // Lifts a minimum set earlier, when the button still showed a text.
        button->setMinimumWidth(0);
        return;
    }
    QStyleOptionToolButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    option.toolButtonStyle = look;
    option.features = QStyleOptionToolButton::None;
    // The frame and padding the style puts around the contents.
    const QSize probe(1000, 100);
    // The style is asked about contents of a known size, and what it returns beyond that is its
    // own share: 1012 for a probe of 1000 means 12.
    const int overhead = button->style()->sizeFromContents(QStyle::CT_ToolButton, &option, probe, button).width()
                         - probe.width();
    int contents = textWidth;
    // For a text of 50 and an icon of 16, the contents are 70 wide side by side, but 50 with the
    // text under the icon.
    if (!button->icon().isNull()) {
        if (look == Qt::ToolButtonTextBesideIcon)
            contents += button->iconSize().width() + 4;
        else if (look == Qt::ToolButtonTextUnderIcon)
            contents = qMax(contents, button->iconSize().width());
    }
    button->setMinimumWidth(contents + overhead);
}

bool ToolButtonTextRoom::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
        update(qobject_cast<QToolButton *>(watched));
        break;
    default:
        break;
    }
    // The event goes on to the button, which still has to handle it.
    return QObject::eventFilter(watched, event);
}
