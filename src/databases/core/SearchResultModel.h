#pragma once

#include "databases/core/DatenbankForm.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>

class EntryThumbnailLoader;

// The hits of the global search as a table: a check mark, the entry name, the database (its file
// name; the whole path in its tool tip), the picture and the description of each record. Row r shows the record at position r of
// results(). The picture of a row is loaded only when a view asks for it, on a thread of the
// model's own loader; the thumbnail then stays in the record, so a later hand-over carries it.
// While another holder shares the list of records, arriving pictures wait for it to let go.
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

    // Replaces the rows; marks are cleared, pictures not yet loaded are forgotten and the
    // databases held open for them are closed.
    void setResults(const QList<DatenbankForm> &records);
    const QList<DatenbankForm> &results() const { return m_records; }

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

    QList<DatenbankForm> m_records;
    QList<char> m_checked;
    mutable QList<PictureState> m_pictureStates;
    mutable int m_pictureRequests = 0;
    mutable int m_picturesPending = 0;
    quint64 m_generation = 0;  // raised by setResults
    QMap<int, bool> m_headerFlags;
    EntryThumbnailLoader *m_loader = nullptr;
};
