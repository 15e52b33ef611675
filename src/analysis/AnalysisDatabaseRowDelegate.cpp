/*
 * Paints the database rows with a count button at the right end and turns clicks on it into a
 * signal. paint, sizeHint, editorEvent and helpEvent first ask isProRow and leave other rows to
 * the standard delegate. Painting, clicks and tool tips all take the button from buttonRect, so
 * the drawn and the clickable area stay the same. The delegate keeps no state of its own: the
 * count is read from the model each time, so a new choice shows only once the model holds it.
 */
#include "analysis/AnalysisDatabaseRowDelegate.h"
#include "mainwindow/TreeItemRoles.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

int pickedCount(const QModelIndex &index)
{
    return index.data(kCountRole).toInt();
}
} // namespace

AnalysisDatabaseRowDelegate::AnalysisDatabaseRowDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

AnalysisDatabaseRowDelegate::~AnalysisDatabaseRowDelegate() = default;

// Decides by the displayed text alone and ignores case, so "Test.PRO" counts as well. An invalid
// index gives false, which lets callers pass on whatever index they get.
bool AnalysisDatabaseRowDelegate::isProRow(const QModelIndex &index)
{
    return index.isValid() && index.model()
           && index.data(Qt::DisplayRole).toString().endsWith(QLatin1String(".pro"), Qt::CaseInsensitive);
}

int AnalysisDatabaseRowDelegate::buttonWidth(const QModelIndex &index)
{
    const int count = pickedCount(index);
    if (count >= 100)
        return 46;
    if (count <= 0)
        return 26;
    return 36;
}

// Places the button at the right edge, centred vertically. For a row at (0, 0) of 200 x 24 with 5
// picked entries, w is 36, h is 24 - 6 = 18, left is 199 - 4 - 36 = 159 and top is 11 - 9 = 2. The
// height stays between 14 and 22, however low or high the row is.
QRect AnalysisDatabaseRowDelegate::buttonRect(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const int w = buttonWidth(index);
    const int h = qBound(14, option.rect.height() - 6, 22);
    const int left = option.rect.right() - 4 - w;
    const int top = option.rect.center().y() - h / 2;
    return QRect(left, top, w, h);
}

void AnalysisDatabaseRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (!isProRow(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool hovered = option.state & QStyle::State_MouseOver;
    const int w = buttonWidth(index);
    QStyleOptionViewItem copy = option;
    // Keeps the standard row clear of the button: with a row width of 200 and w = 36 the text area
    // ends at x = 155, while the button starts at 159. The qMax avoids a negative width in a very
    // narrow column.
    copy.rect.setWidth(qMax(0, option.rect.width() - (w + 8)));

    if (hovered) {
        // The hover frame covers the full width of the widget, including the tree indentation that
        // lies left of the row's own rectangle.
        QRect frame = option.rect;
        frame.setLeft(0);
        if (option.widget)
            frame.setRight(option.widget->width() - 1);
        frame.adjust(2, 2, -3, -3);
        if (frame.width() > 4 && frame.height() > 4) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(QColor(QStringLiteral("#0969da")), 1));
            painter->setBrush(QColor(QStringLiteral("#f0f6ff")));
            painter->drawRoundedRect(frame, 4, 4);
            painter->restore();
        }
        // Without this the base class would draw its own hover or selection background over the
        // frame just painted.
        copy.state &= ~(QStyle::State_MouseOver | QStyle::State_Selected);
    }
    QStyledItemDelegate::paint(painter, copy, index);

    const int count = pickedCount(index);
    const QRect button = buttonRect(option, index);
    const bool active = hovered || count > 0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(active ? QStringLiteral("#0969da") : QStringLiteral("#d0d7de")), 1));
    painter->setBrush(QColor(active ? QStringLiteral("#f0f6ff") : QStringLiteral("#ffffff")));
    // A one pixel pen draws a rectangle one pixel further to the right and bottom than its size,
    // so it is shrunk to stay inside the clickable area.
    painter->drawRoundedRect(button.adjusted(0, 0, -1, -1), 4, 4);

    const QColor ink(QStringLiteral("#24292f"));
    if (count <= 0) {
        QPen pen(ink, 1.3);
        pen.setCapStyle(Qt::RoundCap);
        painter->setPen(pen);
        // This branch is reached only with count <= 0, where w is 26, so each line is 13 long.
        const int length = qMax(8, w / 2);
        const int x0 = button.center().x() - length / 2;
        for (int dy : {-4, 0, 4}) {
            const int y = button.center().y() + dy;
            painter->drawLine(QPointF(x0, y), QPointF(x0 + length, y));
        }
    } else {
        QFont font = option.font;
        // pointSizeF is -1 for a font whose size is set in pixels; such a font is left as it is.
        // Otherwise 10 pt becomes 9 pt, and the size is not set below 8 pt.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(qMax(8.0, font.pointSizeF() - 1));
        painter->setFont(font);
        painter->setPen(ink);
        painter->drawText(button, Qt::AlignCenter, count >= 1000 ? QStringLiteral("999+") : QString::number(count));
    }
    painter->restore();
}

QSize AnalysisDatabaseRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The same w + 8 that paint takes away from the text; change both together, or names get cut
    // off.
    if (isProRow(index))
        size.setWidth(size.width() + buttonWidth(index) + 8);
    return size;
}

bool AnalysisDatabaseRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                              const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (isProRow(index)
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::MouseButtonDblClick)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && buttonRect(option, index).contains(mouse->position().toPoint())) {
            // Only the release asks for the choice. Press and double click on the button are
            // consumed too, so the base class does not act on them.
            if (event->type() == QEvent::MouseButtonRelease)
                emit entryPickRequested(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool AnalysisDatabaseRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                            const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event && isProRow(index) && buttonRect(option, index).contains(event->pos())) {
        const int count = pickedCount(index);
        const QString text = count <= 0 ? tr("Einträge wählen…") : tr("%1 Einträge gewählt. Einträge wählen…").arg(count);
        QToolTip::showText(event->globalPos(), text, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
