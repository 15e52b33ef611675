/*
 * Moves the labels of a panel's rows between their rows and rows of their own above the fields.
 * Events of the panel and the labels lead to arrange(), which compares the rows' besideNeed() with
 * the room and calls place() only when the answer changes. The lists share the index of m_rows and
 * keep the margins and alignments to be put back. Because the need is reckoned with the saved
 * margins, it does not depend on where the labels stand now.
 */
#include "widgets/LabelsAboveFields.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QStyle>
#include <QWidget>

namespace {

const QString kName = QStringLiteral("labelsAboveFields");

// The spacing the layout puts between two of its items.
int spacingOf(const QBoxLayout *layout)
{
    if (layout->spacing() >= 0)
        return layout->spacing();
    const QWidget *owner = layout->parentWidget();
    return owner ? owner->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, owner) : 6;
}

// isHidden() is true only for a widget hidden itself, so one in a panel not yet shown still
// counts.
int leastWidth(QWidget *widget)
{
    return widget && !widget->isHidden() ? QWidgetItem(widget).minimumSize().width() : 0;
}

} // namespace

LabelsAboveFields *LabelsAboveFields::keep(QWidget *panel, QBoxLayout *column, const QList<Row> &rows)
{
    if (auto *kept = panel->findChild<LabelsAboveFields *>(kName, Qt::FindDirectChildrenOnly))
        return kept;
    return new LabelsAboveFields(panel, column, rows);
}

LabelsAboveFields::LabelsAboveFields(QWidget *panel, QBoxLayout *column, const QList<Row> &rows)
    : QObject(panel), m_panel(panel), m_column(column), m_rows(rows)
{
    setObjectName(kName);
    for (const Row &row : rows) {
        m_besideAlignment << row.label->alignment();
        m_besideMargins << row.row->contentsMargins();
        m_labelRows << nullptr;
        row.label->installEventFilter(this);
    }
    m_besideColumnMargins = column->contentsMargins();
    panel->installEventFilter(this);
    // Does nothing while the panel is not visible; its Show event arranges it then.
    arrange();
}

bool LabelsAboveFields::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Show:
        // A label's resize is left out: it is a result of the layout and changes no need.
        if (watched == m_panel || event->type() != QEvent::Resize)
            arrange();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

int LabelsAboveFields::besideNeed(int index) const
{
    const Row &row = m_rows.at(index);
    row.label->ensurePolished();
    // The field and what else the row holds at their least, the label at its whole text.
    int need = row.label->sizeHint().width() + leastWidth(row.button);
    int items = row.button && !row.button->isHidden() ? 1 : 0;
    for (int i = 0; i < row.row->count(); ++i) {
        QLayoutItem *item = row.row->itemAt(i);
        if (QWidget *widget = item->widget(); widget && (widget == row.label || widget == row.button))
            continue;
        if (item->isEmpty() && !item->spacerItem())
            continue;
        need += item->minimumSize().width();
        ++items;
    }
    // The label is not counted, so the items equal the gaps: label 120, field 80, button 24,
    // spacing 6 and side margins of 9 give 224 + 2 * 6 + 18 = 254.
    need += items * spacingOf(row.row);
    const QMargins margins = m_besideMargins.at(index);
    return need + margins.left() + margins.right();
}

void LabelsAboveFields::arrange()
{
    // Moving the items can bring further events to the filter while place() runs; the flag stops
    // them here.
    if (m_arranging || !m_panel->isVisible())
        return;
    const QScopedValueRollback<bool> arranging(m_arranging, true);
    // While the labels stand above, place() has added the rows' sides to the column's margins, so
    // the saved ones are measured.
    const QMargins margins = m_above ? m_besideColumnMargins : m_column->contentsMargins();
    const int room = m_panel->contentsRect().width() - margins.left() - margins.right();
    bool above = false;
    for (int i = 0; i < m_rows.size(); ++i)
        above = above || besideNeed(i) > room;
    if (above != m_above)
        place(above);
}

void LabelsAboveFields::place(bool above)
{
    m_above = above;
    if (above)
        m_besideColumnMargins = m_column->contentsMargins();
    int side = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows.at(i);
        QLabel *label = row.label;
        QMargins margins = row.row->contentsMargins();
        if (above) {
            row.row->removeWidget(label);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            auto *labelRow = new QHBoxLayout;
            labelRow->setContentsMargins(0, 0, 0, 0);
            labelRow->setSpacing(spacingOf(row.row));
            labelRow->addWidget(label);
            labelRow->addStretch(1);
            if (row.button) {
                row.row->removeWidget(row.button);
                labelRow->addWidget(row.button);
            }
            // Taking the row's own index puts the label row right before it.
            m_column->insertLayout(m_column->indexOf(row.row), labelRow);
            m_labelRows[i] = labelRow;
            // The rows' sides go to the column: the fields line up with their labels.
            m_besideMargins[i] = margins;
            side = qMax(side, margins.left());
            margins.setLeft(0);
            margins.setRight(0);
        } else {
            QHBoxLayout *labelRow = m_labelRows.at(i);
            labelRow->removeWidget(label);
            if (row.button) {
                labelRow->removeWidget(row.button);
                row.row->addWidget(row.button);
            }
            // removeItem() takes the layout out without deleting it, so it is deleted here, after
            // its widgets have left it.
            m_column->removeItem(labelRow);
            delete labelRow;
            m_labelRows[i] = nullptr;
            label->setAlignment(m_besideAlignment.at(i));
            row.row->insertWidget(0, label);
            margins = m_besideMargins.at(i);
        }
        row.row->setContentsMargins(margins);
    }
    // The largest left side serves both sides: rows with 9 and 12 add 12 left and right.
    m_column->setContentsMargins(above ? m_besideColumnMargins + QMargins(side, 0, side, 0) : m_besideColumnMargins);
}
