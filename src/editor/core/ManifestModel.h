#pragma once

#include <QSqlTableModel>

// The table model of the database editor: the entry table of a remedy database without its
// pictures. It selects ID, column1 to column5 and filename (never bilder), shows texts through
// the mojibake repair, and lets filename be read but not typed into. Every edit is written at
// once: one that reached the file is told by stored(); one the file refused is taken back, so
// that the row shows what the file holds, and told by storeFailed().
class ManifestModel : public QSqlTableModel
{
    Q_OBJECT

public:
    ManifestModel(QObject *parent, const QSqlDatabase &db);
    ~ManifestModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // An edited value reached the file.
    void stored();
    // An edit of the cell at `row`, `column` to `value` was not stored; `reason` says why in
    // German words, `inUse` when another program holds the file. The row shows what the file
    // holds again.
    void storeFailed(int row, int column, const QString &reason, bool inUse, const QVariant &value);

protected:
    QString selectStatement() const override;
};
