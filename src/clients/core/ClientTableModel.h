#pragma once

#include "clients/core/KlientStruct.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QSqlTableModel>

// The client table as the client window edits it. Two differences from a plain
// QSqlTableModel:
// - select() fetches every row, not only the first block, so every walk over the model (name
//   checks, look-ups, the client list, the sort) sees the whole register;
// - an edit of a first or last name is a rename: a name with a character the new-client dialog
//   refuses, no name at all, a name that would put the client's folder outside the clients
//   folder, or the names of another client are refused (editRefused); otherwise the client's
//   folder and filing-area files move with the change, in the same step, or the change is
//   refused and nothing moves;
// - an edit the register refuses (a full disk, a read-only file) is taken back, so that the row
//   shows what the register holds, and told through editRefused with its reason.
class ClientTableModel : public QSqlTableModel
{
    Q_OBJECT

public:
    explicit ClientTableModel(QObject *parent, const QSqlDatabase &db);

    // True while select() runs, including the fetch of the remaining rows.
    bool isSelecting() const { return m_selecting; }
    // How often select() has run.
    int selectCount() const { return m_selectCount; }

    // Fetches the rows the model has not fetched yet.
    void fetchAllRows();

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // A register shown read-only: no cell can be edited, and an edit asked for in code is refused
    // with this reason (German words). Empty: editable.
    void setReadOnlyReason(const QString &reason) { m_readOnlyReason = reason; }
    QString readOnlyReason() const { return m_readOnlyReason; }

    // Number and names of every client of the table, whatever the filter shows. False with
    // the reason in `error` when the table cannot be read.
    bool readRegisterNames(QList<KlientStruct> *clients, QString *error = nullptr) const;

    // The filter for a search text: rows whose first or last name contain it. The text goes
    // into the statement as one quoted string literal; "%" and "_" keep their LIKE meaning.
    static QString nameFilter(const QString &searchText);

public slots:
    bool select() override;

signals:
    // A select (with its fetch of all rows) has finished, successfully or not.
    void selectFinished();
    // An edit was refused; the text says why.
    void editRefused(const QString &title, const QString &message);
    // An edit was refused because another program holds the register: the same edit of
    // `index` to `value` can be tried again.
    void editRefusedInUse(const QString &message, const QPersistentModelIndex &index, const QVariant &value);
    // A client's names were changed and its files moved along. `keptFolder` is the old folder
    // when it stayed because another client still uses it.
    void clientRenamed(const KlientStruct &before, const KlientStruct &after, const QString &keptFolder);
    // A client's files are about to move to its new name: whoever still writes them finishes first.
    void clientAboutToBeRenamed(const KlientStruct &before);

private:
    // A change of a name column; see the class comment.
    bool renameClient(const QModelIndex &index, const QVariant &value, int role);

    QString m_readOnlyReason;
    bool m_selecting = false;
    int m_selectCount = 0;
};
