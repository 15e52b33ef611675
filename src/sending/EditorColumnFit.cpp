#include "sending/EditorColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtMath>

namespace {

const QString kName = QStringLiteral("editorColumnFit");

// The columns of an editor row.
constexpr int kPictureColumn = 1;
constexpr int kTextColumn = 2;
constexpr int kRateColumn = 3;
constexpr int kDeleteColumn = 4;

// The picture column's width when there is room, and the least it gives up to the text: a
// picture narrower than that is hard to make out.
constexpr int kPictureWidth = 150;
constexpr int kSmallestPicture = 80;
// A text column narrower than this takes room from the picture column.
constexpr int kComfortableText = 200;
// The rate column's width where its field and button need no more.
constexpr int kRateWidth = 100;

} // namespace

EditorColumnFit *EditorColumnFit::of(QTableWidget *table)
{
    if (auto *kept = table->findChild<EditorColumnFit *>(kName, Qt::FindDirectChildrenOnly))
        return kept;
    return new EditorColumnFit(table);
}

EditorColumnFit::EditorColumnFit(QTableWidget *table) : QObject(table), m_table(table)
{
    setObjectName(kName);
    table->viewport()->installEventFilter(this);
    table->installEventFilter(this);
    // Rows removed or added change what the text column needs; the fit follows once the table
    // has settled.
    const auto later = [this] { QTimer::singleShot(0, this, &EditorColumnFit::fit); };
    connect(table->model(), &QAbstractItemModel::rowsRemoved, this, later);
    connect(table->model(), &QAbstractItemModel::rowsInserted, this, later);
    fit();
}

bool EditorColumnFit::eventFilter(QObject *watched, QEvent *event)
{
    // The event's type first: the table still sends others here while it is being destroyed (a
    // child removed), and it is no table any more by then.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Resize && watched == m_table->viewport())
        || ((type == QEvent::FontChange || type == QEvent::StyleChange) && watched == m_table))
        fit();
    return QObject::eventFilter(watched, event);
}

int EditorColumnFit::textCellNeed(const QTextEdit *edit) const
{
    const QFontMetrics metrics(edit->document()->defaultFont());
    int widest = 0;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (const QString &word : edit->toPlainText().split(space, Qt::SkipEmptyParts))
        widest = qMax(widest, metrics.horizontalAdvance(word));
    // Around the text: the document's margin, the field's frame and contents margins, a
    // vertical scroll bar (a long text scrolls in its field) and the margins of the cell.
    int around = qCeil(2 * edit->document()->documentMargin()) + 2 * edit->frameWidth()
                 + edit->contentsMargins().left() + edit->contentsMargins().right()
                 + edit->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, edit) + 2;
    if (const QWidget *cell = edit->parentWidget(); cell && cell->layout()) {
        const QMargins margins = cell->layout()->contentsMargins();
        around += margins.left() + margins.right();
    }
    return widest + around;
}

int EditorColumnFit::rateCellNeed(const QWidget *cell)
{
    int need = cell->minimumSizeHint().width();
    // The rate's digits whole in their field: a field asks for no more than a few characters.
    if (const auto *field = cell->findChild<QLineEdit *>()) {
        field->ensurePolished();
        const QMargins text = field->textMargins();
        const QMargins inside = field->contentsMargins();
        // Two pixels the field keeps free at either side of its text, its margins and those of
        // the layouts up to the cell.
        int around = 2 * 2 + text.left() + text.right() + inside.left() + inside.right() + 2;
        for (const QWidget *up = field->parentWidget(); up; up = up->parentWidget()) {
            if (const QLayout *layout = up->layout()) {
                const QMargins margins = layout->contentsMargins();
                around += margins.left() + margins.right();
            }
            if (up == cell)
                break;
        }
        need = qMax(need, field->fontMetrics().horizontalAdvance(field->text()) + around);
    }
    return need;
}

int EditorColumnFit::textColumnNeed() const
{
    int need = 0;
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (const QWidget *cell = m_table->cellWidget(row, kTextColumn))
            if (const auto *edit = cell->findChild<QTextEdit *>())
                need = qMax(need, textCellNeed(edit));
    return need;
}

void EditorColumnFit::fit()
{
    if (m_fitting || m_table->columnCount() <= kDeleteColumn)
        return;
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    QHeaderView *header = m_table->horizontalHeader();
    const int need = textColumnNeed();
    // The rate column is as wide as its field and its button need, the button's whole text at
    // a large type included.
    int rate = kRateWidth;
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (const QWidget *cell = m_table->cellWidget(row, kRateColumn))
            rate = qMax(rate, rateCellNeed(cell));
    if (!m_table->isColumnHidden(kRateColumn) && m_table->columnWidth(kRateColumn) != rate)
        m_table->setColumnWidth(kRateColumn, rate);
    int room = m_table->viewport()->width();
    // What the rate and delete columns take.
    for (int column = 0; column < m_table->columnCount(); ++column)
        if (column != kPictureColumn && column != kTextColumn && !m_table->isColumnHidden(column))
            room -= m_table->columnWidth(column);
    // The picture gives up room while the text column is narrower than comfortable.
    const int picture = qBound(kSmallestPicture, room - qMax(need, kComfortableText), kPictureWidth);
    if (m_table->columnWidth(kPictureColumn) != picture)
        m_table->setColumnWidth(kPictureColumn, picture);
    if (room - picture >= need) {
        if (header->sectionResizeMode(kTextColumn) != QHeaderView::Stretch)
            header->setSectionResizeMode(kTextColumn, QHeaderView::Stretch);
    } else {
        if (header->sectionResizeMode(kTextColumn) != QHeaderView::Interactive)
            header->setSectionResizeMode(kTextColumn, QHeaderView::Interactive);
        m_table->setColumnWidth(kTextColumn, need);
    }
}
