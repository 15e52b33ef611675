/*
 * Serves a flat list from three parallel lists (paths, names, ticks), in which one row number
 * means the same hit. Their length is fixed in the constructor, so rows are never inserted or
 * removed. Only the ticks change, through setData(), and checkedPaths() reads them back.
 */
#include "mainwindow/core/SearchHitsModel.h"

#include "app/core/OutsideText.h"

#include <QFileInfo>

SearchHitsModel::SearchHitsModel(const QStringList &paths, QObject *parent)
    : QAbstractListModel(parent)
    , m_paths(paths)
    , m_checked(paths.size(), true)
{
    // The names are cut out once, since a view asks for them again whenever it paints.
    m_names.reserve(paths.size());
    for (const QString &path : paths)
        m_names << QFileInfo(path).fileName();
}

int SearchHitsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_paths.size());
}

QVariant SearchHitsModel::data(const QModelIndex &index, int role) const
{
    // Refuses an index of another model or beyond the last row, which keeps at() below within the
    // lists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return m_names.at(row);
    case Qt::ToolTipRole:
        // Made when asked for: a search may offer thousands of hits.
        return OutsideText::toolTip(m_paths.at(row));
    case Qt::CheckStateRole:
        return m_checked.at(row) ? Qt::Checked : Qt::Unchecked;
    case PathRole:
        return m_paths.at(row);
    default:
        return QVariant();
    }
}

bool SearchHitsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // A partially checked value counts as unticked.
    const bool checked = value.toInt() == Qt::Checked;
    // Setting the state a row already has succeeds without a signal, so views are not refreshed
    // for nothing.
    if (m_checked.at(index.row()) != checked) {
        m_checked[index.row()] = checked;
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
    return true;
}

Qt::ItemFlags SearchHitsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

QStringList SearchHitsModel::checkedPaths() const
{
    QStringList paths;
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        if (m_checked.at(i))
            paths << m_paths.at(i);
    }
    return paths;
}
