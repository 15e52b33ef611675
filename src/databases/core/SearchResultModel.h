#pragma once

#include "databases/core/DatenbankForm.h"
#include "databases/core/SearchIndex.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPixmap>

#include <memory>

class EntryThumbnailLoader;

// The hits of the global search as a table: a check mark, the entry name, the database (its file
// name; the whole path in its tool tip), the picture and the description of each record. The
// rows are a list of records, or the positions of hits in the search index, whose records are
// made only as they are looked at, so hundreds of thousands of hits cost a few bytes each. The
// picture of a row is loaded only when a view asks for it, on a thread of the model's own
// loader; the thumbnail then stays with the row, so a later hand-over carries it.
// The horizontal header keeps a check flag per section (Qt::CheckStateRole, a bool).
class SearchResultModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { CheckColumn, TextColumn, DatabaseColumn, PictureColumn, DescriptionColumn, ColumnCount };

    // The size thumbnails are loaded at.
    static constexpr int kThumbnailSide = 40;

    explicit SearchResultModel(QObject *parent = nullptr);
    ~SearchResultModel() override;

    // Replace the rows; marks are cleared, pictures not yet loaded are forgotten and the
    // databases held open for them are closed. The second form shows the index's records at
    // the positions and keeps its own reference to the index.
    void setResults(const QList<DatenbankForm> &records);
    void setResults(std::shared_ptr<const SearchIndex> index, const QList<int> &positions);

    // Whether the rows are positions in that index.
    bool readsIndex(const SearchIndex *index) const { return index && m_index.get() == index; }
    // Where the rows' entries stand in `next`, an index loaded anew, and which rows they are
    // (SearchIndex::positionsOf): worked out on any thread while the rows stay, for moveToIndex.
    QList<int> positionsIn(const SearchIndex &next, QList<int> *keptRows) const;
    // The rows become those positions of `next`, the rows they were keeping their marks and
    // pictures, and the index they read before is let go. The view sees a reset only when a row
    // went; otherwise the texts are read anew.
    void moveToIndex(std::shared_ptr<const SearchIndex> next, const QList<int> &positions, const QList<int> &keptRows);

    // The record a row shows, with its picture when it has one.
    DatenbankForm record(int row) const;
    // The records of the rows without their pictures: made on any thread, while the rows stay.
    QList<DatenbankForm> recordsWithoutPictures(const QList<int> &rows) const;
    // The pictures the rows have so far, by row.
    QHash<int, QPixmap> pictures() const { return m_pictures; }

    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    void toggle(int row);
    void setRowsChecked(const QList<int> &rows, bool checked);
    // The checked rows, ascending.
    QList<int> checkedRows() const;
    // The rows whose picture was asked for since the rows were set, and those of them still
    // on their way; a view asks only for the rows it shows.
    int pictureRequestCount() const { return m_pictureRequests; }
    int picturesPending() const { return m_picturesPending; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

private:
    enum class PictureState : char { Unrequested, Requested, Done };

    QVariant picture(int row) const;
    void pictureLoaded(int row, const QImage &image);
    void emitCheckChanged(int first, int last);
    // The row's record without a picture; the last one made is kept, since a view asks for
    // every column and role of a row in turn.
    const DatenbankForm &shownRecord(int row) const;
    void resetRows();

    QList<DatenbankForm> m_records;  // without pictures; those are in m_pictures
    std::shared_ptr<const SearchIndex> m_index;
    QList<int> m_positions;
    QHash<int, QPixmap> m_pictures;
    mutable int m_shownRow = -1;
    mutable DatenbankForm m_shown;
    QList<char> m_checked;
    mutable QList<PictureState> m_pictureStates;
    mutable int m_pictureRequests = 0;
    mutable int m_picturesPending = 0;
    QMap<int, bool> m_headerFlags;
    EntryThumbnailLoader *m_loader = nullptr;
};
