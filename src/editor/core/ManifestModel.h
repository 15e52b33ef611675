#pragma once

#include <QSqlTableModel>

// The table model of the database editor: the entry table of a remedy database without its
// pictures. It selects ID, column1 to column5 and filename (never bilder), shows texts through
// the mojibake repair, and lets filename be read but not typed into.
class ManifestModel : public QSqlTableModel
{
    Q_OBJECT

public:
    ManifestModel(QObject *parent, const QSqlDatabase &db);
    ~ManifestModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    QString selectStatement() const override;
};
