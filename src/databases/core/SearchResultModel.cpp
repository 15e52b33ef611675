/*
 * Shows search hits as a table from one of two sources: a list of finished records, or a shared
 * index with one position per row, from which records are made on demand. While m_index is set it
 * is the source, otherwise m_records is. The check marks and picture states hold one element per
 * row and must always match rowCount(), while the pictures are kept sparsely by row number.
 * Thumbnails load lazily: data() asks picture(), which sends a request to the loader, and
 * pictureLoaded() stores the answer and announces the cell.
 */
#include "databases/core/SearchResultModel.h"

#include "app/core/OutsideText.h"
#include "databases/core/EntryThumbnailLoader.h"
#include "databases/core/ReadingThreads.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace {

// Database name, description and send text, each on a line of its own.
QString detailToolTip(const DatenbankForm &record)
{
    return record.datenbankName + QLatin1Char('\n') + record.beschreibung + QLatin1Char('\n') + record.sendeText;
}

} // namespace

SearchResultModel::SearchResultModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_loader(new EntryThumbnailLoader(QSize(kThumbnailSide, kThumbnailSide), this))
{
    connect(m_loader, &EntryThumbnailLoader::loaded, this, &SearchResultModel::pictureLoaded);
}

SearchResultModel::~SearchResultModel() = default;

// Empties both sources, the pictures and the cached record, but leaves the check marks, picture
// states and counters as they are. It therefore has to run between beginResetModel() and
// endResetModel(), and the caller must set those members for the new rows before the reset ends.
void SearchResultModel::resetRows()
{
    m_loader->reset();
    // Hundreds of thousands of rows are freed aside; their thumbnails go here, where they were made.
    ReadingThreads::releaseLater(std::exchange(m_records, {}));
    m_index.reset();
    m_positions = QList<int>();
    m_pictures.clear();
    // -1 matches no row, so the next shownRecord() makes its record from the new index instead of
    // handing out one from the old.
    m_shownRow = -1;
    m_shown = DatenbankForm();
}

void SearchResultModel::setResults(const QList<DatenbankForm> &records)
{
    beginResetModel();
    resetRows();
    m_records = records;
    // The pictures stay here, on the model's thread; the records are then free to be copied
    // on any thread.
    for (qsizetype row = 0; row < m_records.size(); ++row) {
        // Reading through at() does not detach the list. Only a row with a picture reaches the
        // writing access below, which first copies the list if it is still shared, so the caller's
        // records keep their pictures.
        if (!m_records.at(row).picture.isNull()) {
            m_pictures.insert(int(row), m_records.at(row).picture);
            m_records[row].picture = QPixmap();
        }
    }
    m_checked = QList<char>(m_records.size(), 0);
    m_pictureStates = QList<PictureState>(m_records.size(), PictureState::Unrequested);
    m_pictureRequests = 0;
    m_picturesPending = 0;
    endResetModel();
}

void SearchResultModel::setResults(std::shared_ptr<const SearchIndex> index, const QList<int> &positions)
{
    beginResetModel();
    resetRows();
    m_index = std::move(index);
    // Without an index the positions are dropped too: rowCount() would then count the empty
    // m_records, and the per-row lists sized from m_positions must agree with it.
    m_positions = m_index ? positions : QList<int>();
    m_checked = QList<char>(m_positions.size(), 0);
    m_pictureStates = QList<PictureState>(m_positions.size(), PictureState::Unrequested);
    m_pictureRequests = 0;
    m_picturesPending = 0;
    endResetModel();
}

// First half of a move to a reloaded index; its two lists go to moveToIndex() while the rows are
// still the same. Places in m_positions are row numbers, so if row 2 of rows 0 to 3 is gone,
// keptRows becomes {0, 1, 3}. A model filled from records gets two empty lists.
QList<int> SearchResultModel::positionsIn(const SearchIndex &next, QList<int> *keptRows) const
{
    keptRows->clear();
    return m_index ? next.positionsOf(*m_index, m_positions, keptRows) : QList<int>();
}

void SearchResultModel::moveToIndex(std::shared_ptr<const SearchIndex> next, const QList<int> &positions,
                                    const QList<int> &keptRows)
{
    if (!m_index || !next || positions.size() != keptRows.size())
        return;
    const bool allKept = keptRows.size() == m_positions.size();
    // Positions come back in row order, so equal counts mean that each row kept its number. Marks,
    // pictures and running requests, which go by row number, stay valid, and no reset is needed
    // that would cost the view its selection.
    if (allKept) {
        m_index = std::move(next);
        m_positions = positions;
        // The cached record came from the old index, and its texts may differ in the new one.
        m_shownRow = -1;
        if (!m_positions.isEmpty())
            emit dataChanged(index(0, TextColumn), index(int(m_positions.size()) - 1, DescriptionColumn),
                             {Qt::DisplayRole, Qt::ToolTipRole});
        return;
    }
    // The rows that went take their marks and pictures along; the others keep theirs.
    QList<char> checked(keptRows.size(), 0);
    // With keptRows {0, 1, 3}, new row 2 takes the mark and picture of old row 3.
    QList<PictureState> states(keptRows.size(), PictureState::Unrequested);
    QHash<int, QPixmap> pictures;
    for (qsizetype row = 0; row < keptRows.size(); ++row) {
        const int was = keptRows.at(row);
        checked[row] = m_checked.at(was);
        const auto picture = m_pictures.constFind(was);
        if (picture != m_pictures.cend()) {
            pictures.insert(int(row), picture.value());
            states[row] = PictureState::Done;
        } else if (m_pictureStates.at(was) == PictureState::Done) {
            // Done without a picture means there was nothing to load, so the row is not asked for
            // again. A row still Requested falls back to Unrequested, because its answer would
            // carry the old row number; it is requested anew when next shown.
            states[row] = PictureState::Done;
        }
    }
    // The carried state had to be gathered before this point, since resetRows() clears m_pictures.
    beginResetModel();
    resetRows();
    m_index = std::move(next);
    m_positions = positions;
    m_checked = std::move(checked);
    m_pictures = std::move(pictures);
    m_pictureStates = std::move(states);
    m_pictureRequests = 0;
    m_picturesPending = 0;
    endResetModel();
}

// Keeps the last record made from the index, so the cells of one row, usually asked for one after
// another, share a single record. The reference is good only until the next call for another row
// or a change of the results; the row must be valid.
const DatenbankForm &SearchResultModel::shownRecord(int row) const
{
    if (!m_index)
        return m_records.at(row);
    if (row != m_shownRow) {
        m_shown = m_index->record(m_positions.at(row));
        m_shownRow = row;
    }
    return m_shown;
}

DatenbankForm SearchResultModel::record(int row) const
{
    if (row < 0 || row >= rowCount())
        return DatenbankForm();
    DatenbankForm made = m_index ? m_index->record(m_positions.at(row)) : m_records.at(row);
    // Puts back the picture kept apart from the record. One not loaded yet stays null, and no load
    // is started for it.
    made.picture = m_pictures.value(row);
    return made;
}

// Gives the records in the order of the rows, each of which must be valid. The list source needs
// no stripping here, as setResults() already took its pictures out.
QList<DatenbankForm> SearchResultModel::recordsWithoutPictures(const QList<int> &rows) const
{
    if (m_index) {
        QList<int> positions;
        positions.reserve(rows.size());
        for (const int row : rows)
            positions.append(m_positions.at(row));
        return m_index->records(positions);
    }
    QList<DatenbankForm> made;
    made.reserve(rows.size());
    for (const int row : rows)
        made.append(m_records.at(row));
    return made;
}

bool SearchResultModel::isChecked(int row) const
{
    return row >= 0 && row < m_checked.size() && m_checked.at(row);
}

void SearchResultModel::setChecked(int row, bool checked)
{
    // An unchanged mark ends here too, so views are not told of a change that did not happen.
    if (row < 0 || row >= m_checked.size() || bool(m_checked.at(row)) == checked)
        return;
    m_checked[row] = checked;
    emitCheckChanged(row, row);
}

void SearchResultModel::toggle(int row)
{
    setChecked(row, !isChecked(row));
}

// Sends one signal for the whole span of changed rows instead of one per row. Checking {7, 2, 5}
// with 5 already checked gives first 2 and last 7; the unchanged rows between are merely redrawn.
void SearchResultModel::setRowsChecked(const QList<int> &rows, bool checked)
{
    int first = -1;
    int last = -1;
    for (const int row : rows) {
        if (row < 0 || row >= m_checked.size() || bool(m_checked.at(row)) == checked)
            continue;
        m_checked[row] = checked;
        first = first < 0 ? row : std::min(first, row);
        last = std::max(last, row);
    }
    if (first >= 0)
        emitCheckChanged(first, last);
}

// The rows come in ascending order, whatever the order in which they were checked.
QList<int> SearchResultModel::checkedRows() const
{
    QList<int> rows;
    for (qsizetype row = 0; row < m_checked.size(); ++row) {
        if (m_checked.at(row))
            rows.append(int(row));
    }
    return rows;
}

void SearchResultModel::emitCheckChanged(int first, int last)
{
    emit dataChanged(index(first, CheckColumn), index(last, CheckColumn), {Qt::CheckStateRole});
}

int SearchResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_index ? m_positions.size() : m_records.size());
}

int SearchResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SearchResultModel::picture(int row) const
{
    const auto have = m_pictures.constFind(row);
    if (have != m_pictures.cend())
        return have.value();
    const int rowId = m_index ? m_index->rowId(m_positions.at(row)) : m_records.at(row).sourceRowId;
    const QString path = m_index ? m_index->databasePath(m_positions.at(row)) : sourceDatabasePath(m_records.at(row));
    // A row is looked at when it is first shown: one without a source entry to load its
    // picture from is done.
    if (m_pictureStates.at(row) == PictureState::Unrequested && (rowId <= 0 || path.isEmpty()))
        m_pictureStates[row] = PictureState::Done;
    if (m_pictureStates.at(row) == PictureState::Unrequested) {
        // Views ask again at every repaint; leaving Unrequested here keeps the row from being
        // requested twice. Until the answer arrives the cell gets an empty value.
        m_pictureStates[row] = PictureState::Requested;
        ++m_pictureRequests;
        ++m_picturesPending;
        m_loader->request(row, path, rowId);
    }
    return QVariant();
}

void SearchResultModel::pictureLoaded(int row, const QImage &image)
{
    // Drops an answer for a row that is not waiting, such as one set back to Unrequested by new
    // results.
    if (row < 0 || row >= rowCount() || m_pictureStates.at(row) != PictureState::Requested)
        return;
    m_pictureStates[row] = PictureState::Done;
    --m_picturesPending;
    // A failed load leaves the row Done without a picture, so it is not tried again and the cell
    // needs no redraw.
    if (image.isNull())
        return;
    m_pictures.insert(row, QPixmap::fromImage(image));
    const QModelIndex cell = index(row, PictureColumn);
    emit dataChanged(cell, cell, {Qt::DecorationRole});
}

QVariant SearchResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const int row = index.row();
    // The picture and check columns are answered before shownRecord(), so they cost no record made
    // from the index.
    if (index.column() == PictureColumn)
        return role == Qt::DecorationRole ? picture(row) : QVariant();
    if (index.column() == CheckColumn) {
        if (role == Qt::CheckStateRole)
            return m_checked.at(row) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::ToolTipRole)
            return QCoreApplication::translate("GlobaleSuche", "Select result.");
        return QVariant();
    }
    // Views also ask for fonts, colours and alignment; those roles leave here for the same reason.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    const DatenbankForm &record = shownRecord(row);
    switch (index.column()) {
    case TextColumn:
        if (role == Qt::DisplayRole)
            return record.text;
        if (role == Qt::ToolTipRole)
            return OutsideText::toolTip(record.text + QLatin1Char('\n') + detailToolTip(record));
        break;
    // fileName() gives what follows the last slash, so "folder/one.db" shows as "one.db", and a
    // plain name without a slash stays whole.
    case DatabaseColumn:
        // The index keeps the database's whole path: the column names the database, its file
        // name, and the tool tip the path (the paths' common folders made every row read alike).
        if (role == Qt::DisplayRole)
            return QFileInfo(record.datenbankName).fileName();
        if (role == Qt::ToolTipRole)
            return OutsideText::toolTip(record.datenbankName);
        break;
    case DescriptionColumn:
        if (role == Qt::DisplayRole)
            return record.beschreibung;
        if (role == Qt::ToolTipRole)
            return OutsideText::toolTip(detailToolTip(record));
        break;
    default:
        break;
    }
    return QVariant();
}

bool SearchResultModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != CheckColumn || role != Qt::CheckStateRole)
        return false;
    // Anything but Checked, a partial state included, clears the mark. setChecked() sends the
    // change signal, and the edit counts as accepted even when the mark already had that value.
    setChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags SearchResultModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without this flag the standard item delegate ignores clicks on the check box and never calls
    // setData().
    if (index.column() == CheckColumn)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::CheckStateRole) {
        // A section whose flag was never set gives an empty value, which is distinct from a stored
        // false.
        const auto flag = m_headerFlags.constFind(section);
        return flag == m_headerFlags.cend() ? QVariant() : QVariant(flag.value());
    }
    if (role == Qt::DisplayRole) {
        switch (section) {
        case TextColumn: return QCoreApplication::translate("GlobaleSuche", "Result");
        case DatabaseColumn: return QCoreApplication::translate("GlobaleSuche", "Database name");
        case PictureColumn: return QCoreApplication::translate("GlobaleSuche", "Picture");
        case DescriptionColumn: return QCoreApplication::translate("GlobaleSuche", "Description");
        default: return QString();
        }
    }
    return QVariant();
}

// Keeps only the header's own flag and leaves the rows' marks alone. The flags are not part of
// resetRows(), so they outlast a change of results until set again.
bool SearchResultModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount || role != Qt::CheckStateRole)
        return false;
    m_headerFlags.insert(section, value.toBool());
    emit headerDataChanged(orientation, section, section);
    return true;
}
