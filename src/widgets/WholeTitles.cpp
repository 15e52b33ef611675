#include "widgets/WholeTitles.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLayout>
#include <QStyle>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

namespace {

const QString kName = QStringLiteral("wholeTitles");

} // namespace

WholeTitles *WholeTitles::of(QTableView *table, Cells cells)
{
    if (auto *kept = table->findChild<WholeTitles *>(kName, Qt::FindDirectChildrenOnly))
        return kept;
    return new WholeTitles(table, cells);
}

WholeTitles::WholeTitles(QTableView *table, Cells cells) : QObject(table), m_table(table), m_cells(cells)
{
    setObjectName(kName);
    QHeaderView *header = table->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        if (header->sectionResizeMode(c) == QHeaderView::Stretch)
            m_stretching << c;
    widenSetColumns();
    header->installEventFilter(this);
    // New rows bring other texts: the columns are shared again once they are in.
    const auto refit = [this] {
        forgetContent();
        if (m_refitPending)
            return;
        m_refitPending = true;
        QTimer::singleShot(0, this, [this] {
            m_refitPending = false;
            // Cell widgets set since the rows came send no signal: the cells are read anew.
            forgetContent();
            fit();
        });
    };
    if (QAbstractItemModel *model = table->model()) {
        connect(model, &QAbstractItemModel::rowsInserted, this, refit);
        connect(model, &QAbstractItemModel::rowsRemoved, this, refit);
        connect(model, &QAbstractItemModel::modelReset, this, refit);
        connect(model, &QAbstractItemModel::dataChanged, this, refit);
        // Sorted anew, other rows come first.
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { forgetContent(); });
    }
    // A column the practitioner widens takes its room from the stretching ones.
    connect(header, &QHeaderView::sectionResized, this, [this](int column) {
        if (!m_fitting && !m_stretching.contains(column))
            fit();
    });
    fit();
}

void WholeTitles::widenSetColumns()
{
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    QHeaderView *header = m_table->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (m_stretching.contains(c) || !hasTitle(c))
            continue;
        const int need = header->sectionSizeHint(c);
        if (header->sectionSize(c) < need)
            header->resizeSection(c, need);
    }
}

bool WholeTitles::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        forgetContent();
        widenSetColumns();
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange
        || event->type() == QEvent::StyleChange)
        fit();
    return QObject::eventFilter(watched, event);
}

QString WholeTitles::titleOf(int column) const
{
    // A table widget's column without a header item shows its number: no title of its own.
    if (const auto *widget = qobject_cast<const QTableWidget *>(m_table)) {
        const QTableWidgetItem *title = widget->horizontalHeaderItem(column);
        return title ? title->text() : QString();
    }
    return m_table->model() ? m_table->model()->headerData(column, Qt::Horizontal).toString() : QString();
}

bool WholeTitles::hasTitle(int column) const
{
    return !titleOf(column).isEmpty();
}

void WholeTitles::fit()
{
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    QHeaderView *header = m_table->horizontalHeader();
    int room = header->width();
    QList<int> open;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        if (m_stretching.contains(c)) {
            open << c;
            continue;
        }
        // The program sets the width of a fixed column; its title keeps its room all the same.
        if (header->sectionResizeMode(c) == QHeaderView::Fixed && hasTitle(c)
            && header->sectionSize(c) < header->sectionSizeHint(c))
            header->resizeSection(c, header->sectionSizeHint(c));
        room -= header->sectionSize(c);
    }
    // Where the room allows, each stretching column gets its title and its widest word, and the
    // rest goes to the columns by how much text they hold: a column of long descriptions gets
    // more than one of short names, and no word is cut while another column stays empty.
    QHash<int, int> wordNeed;
    QHash<int, qint64> textAmount;
    qint64 allText = 0;
    int allNeed = 0;
    for (int column : std::as_const(open)) {
        const int title = hasTitle(column) ? header->sectionSizeHint(column) : 0;
        const auto [word, amount] = contentOf(column);
        wordNeed.insert(column, qMax(title, word));
        textAmount.insert(column, qMax<qint64>(amount, title));
        allText += textAmount.value(column);
        allNeed += wordNeed.value(column);
    }
    QHash<int, int> titled;
    if (m_cells == Cells::OneLine && fitOneLine(open, room, &titled))
        open.clear();
    if (!open.isEmpty() && allNeed <= room) {
        const int spare = room - allNeed;
        int given = 0;
        for (int i = 0; i < open.size(); ++i) {
            const int column = open.at(i);
            int width = wordNeed.value(column)
                        + (allText > 0 ? int(spare * textAmount.value(column) / allText) : spare / int(open.size()));
            // The last column takes what rounding left, so the row fills the table exactly.
            if (i == open.size() - 1)
                width = room - given;
            given += width;
            titled.insert(column, width);
        }
        open.clear();
    }
    // Where it does not, a column whose title or widest word (a one-line register: its title)
    // needs more than an equal share gets that room (the table then scrolls sideways where the row is wider than the table),
    // the others sharing what is left.
    for (bool settled = false; !settled && !open.isEmpty();) {
        settled = true;
        const int share = room / int(open.size());
        for (int i = 0; i < open.size(); ++i) {
            const int column = open.at(i);
            const int need = m_cells == Cells::Wrapped ? wordNeed.value(column)
                                                       : hasTitle(column) ? header->sectionSizeHint(column) : 0;
            if (need > share) {
                titled.insert(column, need);
                room -= need;
                open.removeAt(i);
                settled = false;
                break;
            }
        }
    }
    for (int column : std::as_const(m_stretching)) {
        const auto found = titled.constFind(column);
        const QHeaderView::ResizeMode mode = found == titled.cend() ? QHeaderView::Stretch : QHeaderView::Fixed;
        if (header->sectionResizeMode(column) != mode)
            header->setSectionResizeMode(column, mode);
        if (found != titled.cend() && header->sectionSize(column) != found.value())
            header->resizeSection(column, found.value());
    }
}

bool WholeTitles::fitOneLine(const QList<int> &open, int room, QHash<int, int> *widths) const
{
    if (open.isEmpty())
        return false;
    const QHeaderView *header = m_table->horizontalHeader();
    QHash<int, int> title;
    QHash<int, int> need;
    int titles = 0;
    int needs = 0;
    for (int column : open) {
        title.insert(column, hasTitle(column) ? header->sectionSizeHint(column) : 0);
        need.insert(column, qMax(title.value(column), contentOf(column).first));
        titles += title.value(column);
        needs += need.value(column);
    }
    // Every text whole: shared as for wrapped cells.
    if (needs <= room)
        return false;
    if (titles > room) {
        // The table scrolls sideways: each column as wide as its texts, a long one within reach.
        const int widest = qMax(1, m_table->viewport()->width() * 2 / 3);
        for (int column : open)
            widths->insert(column, qMax(title.value(column), qMin(need.value(column), widest)));
        return true;
    }
    // Each its title, the rest to the columns whose texts it cuts, by how much they lack.
    const qint64 lacking = needs - titles;
    const int spare = room - titles;
    int given = 0;
    for (int i = 0; i < open.size(); ++i) {
        const int column = open.at(i);
        int width = title.value(column) + int(spare * (need.value(column) - title.value(column)) / lacking);
        if (i == open.size() - 1)
            width = room - given;
        given += width;
        widths->insert(column, width);
    }
    return true;
}

namespace {

// What a cell's widget keeps beside the text of one of its labels: the label's padding and the
// margins and scroll bars of what holds it up to the cell, with a little air.
int labelSpace(const QLabel *label, const QWidget *cell)
{
    int space = 4 + label->width() - label->contentsRect().width();
    for (const QWidget *up = label->parentWidget(); up; up = up->parentWidget()) {
        if (const QLayout *layout = up->layout()) {
            const QMargins margins = layout->contentsMargins();
            space += margins.left() + margins.right();
        }
        if (const auto *scroll = qobject_cast<const QAbstractScrollArea *>(up))
            if (scroll->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                space += scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
        if (up == cell)
            break;
    }
    return space;
}

} // namespace

void WholeTitles::forgetContent() const
{
    m_content.clear();
}

std::pair<int, qint64> WholeTitles::contentOf(int column) const
{
    const auto kept = m_content.constFind(column);
    if (kept != m_content.constEnd())
        return kept.value();
    if (!m_contentHeld) {
        m_contentHeld = true;
        QTimer::singleShot(0, const_cast<WholeTitles *>(this), [this] {
            m_contentHeld = false;
            forgetContent();
        });
    }
    // The texts of the first rows stand for the column; a cell's widget is read by its labels.
    constexpr int kRowsRead = 200;
    const QFontMetrics metrics(m_table->font());
    // A cell's margins and a little air.
    constexpr int kCellSpace = 14;
    int widest = 0;
    qint64 amount = 0;
    int read = 0;
    const auto take = [&](const QString &text, int space) {
        if (text.trimmed().isEmpty())
            return;
        if (m_cells == Cells::OneLine)
            widest = qMax(widest, metrics.horizontalAdvance(text) + space);
        else
            for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                widest = qMax(widest, metrics.horizontalAdvance(word) + space);
        amount += metrics.horizontalAdvance(text.simplified());
        ++read;
    };
    const QAbstractItemModel *model = m_table->model();
    const int rows = model ? model->rowCount(m_table->rootIndex()) : 0;
    for (int row = 0; row < rows && row < kRowsRead; ++row) {
        if (m_table->isRowHidden(row))
            continue;
        const QModelIndex index = model->index(row, column, m_table->rootIndex());
        if (const QString text = index.data().toString(); !text.trimmed().isEmpty())
            take(text, kCellSpace);
        else if (const QWidget *cell = m_table->indexWidget(index))
            for (const QLabel *label : cell->findChildren<QLabel *>())
                if (label->pixmap().isNull())
                    take(label->text(), labelSpace(label, cell));
    }
    const std::pair<int, qint64> content{widest, read > 0 ? amount / read : 0};
    m_content.insert(column, content);
    return content;
}
