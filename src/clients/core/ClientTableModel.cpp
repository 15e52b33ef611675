/*
 * Loads the whole client table and turns a cell edit into either a stored value or a signalled
 * refusal. Edits enter through setData, where a read-only reason stops them first; the two name
 * columns then go to renameClient, the other columns to the base class. A rename is checked
 * against the whole register, then the files move, and only then is the cell stored, with the move
 * undone if storing fails. The register check uses readRegisterNames, which queries the table
 * directly, so rows hidden by a filter still count.
 */
#include "clients/core/ClientTableModel.h"

#include "app/core/DatabaseLock.h"
#include "app/core/SqlFailure.h"
#include "clients/core/ClientDatabaseSql.h"
#include "clients/core/ClientFolders.h"
#include "clients/core/ClientRename.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <QScopedValueRollback>

namespace {

// The messages of a refused edit are the client window's.
struct ClientTableModelText
{
    // Gives the struct a tr() with the context "Klient"; the model's own tr() would look the texts
    // up under ClientTableModel.
    Q_DECLARE_TR_FUNCTIONS(Klient)
};

} // namespace

ClientTableModel::ClientTableModel(QObject *parent, const QSqlDatabase &db)
    : QSqlTableModel(parent, db)
{
}

void ClientTableModel::fetchAllRows()
{
    // One fetchMore call loads only a block of rows, hence the loop.
    while (canFetchMore())
        fetchMore();
}

bool ClientTableModel::select()
{
    bool ok = false;
    // Counted before the attempt, so a failed select counts too.
    ++m_selectCount;
    {
        // The guard puts the earlier value back when the block ends, before selectFinished is
        // emitted, so receivers of that signal no longer see this select as running.
        const QScopedValueRollback<bool> selecting(m_selecting, true);
        ok = QSqlTableModel::select();
        if (ok)
            fetchAllRows();
    }
    emit selectFinished();
    return ok;
}

Qt::ItemFlags ClientTableModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QSqlTableModel::flags(index);
    return m_readOnlyReason.isEmpty() ? flags : flags & ~Qt::ItemIsEditable;
}

bool ClientTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Clearing the editable flag only keeps views from opening an editor; an edit made in code
    // arrives here and needs its own check. Other roles pass on to the base class.
    if (!m_readOnlyReason.isEmpty() && index.isValid() && role == Qt::EditRole) {
        emit editRefused(ClientTableModelText::tr("Nicht gespeichert"),
                         ClientTableModelText::tr("Das Klientenregister kann nur gelesen werden: %1.")
                             .arg(m_readOnlyReason));
        return false;
    }
    if (index.isValid() && role == Qt::EditRole
        && (index.column() == fieldIndex(QStringLiteral("Vorname"))
            || index.column() == fieldIndex(QStringLiteral("Nachname"))))
        return renameClient(index, value, role);
    if (!index.isValid() || role != Qt::EditRole)
        return QSqlTableModel::setData(index, value, role);
    // The base class returns false both for a cell that cannot be edited and for a failed store.
    // Only the error tells them apart, so one left from earlier must not survive.
    setLastError(QSqlError());
    if (QSqlTableModel::setData(index, value, role))
        return true;
    const QSqlError error = lastError();
    if (!error.isValid())
        return false;  // a cell that cannot be edited
    // The model still holds the edited value; the stored one is shown again.
    revertRow(index.row());
    // Used only after the revert, so the message names the client as stored.
    const auto cell = [this, &index](const char *column) {
        return this->index(index.row(), fieldIndex(QLatin1String(column))).data(Qt::EditRole).toString().trimmed();
    };
    const QString client = (cell("Vorname") + QLatin1Char(' ') + cell("Nachname")).trimmed();
    // The three values go into one arg call, so a "%2" inside a value is not taken for a
    // placeholder.
    const QString message = ClientTableModelText::tr("„%1“ von %2 wurde nicht gespeichert: %3.\n\n"
                                                     "Angezeigt wird wieder, was im Klientenregister steht.")
                                .arg(headerData(index.column(), Qt::Horizontal).toString(),
                                     client.isEmpty() ? ClientTableModelText::tr("diesem Klienten") : client,
                                     SqlFailure::reasonText(error, database()));
    // A locked register is a passing state, so index and value travel along for another try. The
    // persistent index follows its row if rows are inserted or removed meanwhile.
    if (DatabaseLock::isLocked(error))
        emit editRefusedInUse(message, QPersistentModelIndex(index), value);
    else
        emit editRefused(ClientTableModelText::tr("Nicht gespeichert"), message);
    return false;
}

// Runs the checks that touch no file first, then moves the files, then stores the cell. Each
// refusal emits its reason and returns false before the next step starts.
bool ClientTableModel::renameClient(const QModelIndex &index, const QVariant &value, int role)
{
    const int vornameColumn = fieldIndex(QStringLiteral("Vorname"));
    const int nachnameColumn = fieldIndex(QStringLiteral("Nachname"));
    // Not trimmed, unlike the helper in setData: "Anna" edited to "Anna " counts as a change.
    const auto cell = [this, &index](int column) {
        return this->index(index.row(), column).data(Qt::EditRole).toString();
    };
    KlientStruct before;
    before.nummer = cell(fieldIndex(QStringLiteral("Nummer"))).toInt();
    before.vorname = cell(vornameColumn);
    before.nachname = cell(nachnameColumn);
    KlientStruct after = before;
    const QString edited = value.toString();
    (index.column() == vornameColumn ? after.vorname : after.nachname) = edited;
    if (after.vorname == before.vorname && after.nachname == before.nachname)
        return QSqlTableModel::setData(index, value, role);  // an unchanged name

    // Looks at the edited name only; the path check further down takes both names together.
    if (ClientFolders::hasForbiddenNameCharacter(edited)) {
        emit editRefused(ClientTableModelText::tr("Ungültige Zeichen"),
                         ClientTableModelText::tr("Vor- oder Nachname enthält Zeichen, die im Ordnernamen nicht erlaubt sind "
                                        "(z. B. \\, /, :, *, ?, \", <, >, |)."));
        return false;
    }
    // One empty name is allowed. Clearing "Anna" passes beside "Berg" but is refused beside a
    // blank last name.
    if (after.vorname.trimmed().isEmpty() && after.nachname.trimmed().isEmpty()) {
        emit editRefused(ClientTableModelText::tr("Name missing"), ClientTableModelText::tr("A client needs a first or a last name."));
        return false;
    }
    QString error;
    if (ClientFolders::clientFolderPath(after.nachname, after.vorname, &error).isEmpty()) {
        emit editRefused(ClientTableModelText::tr("Ungültige Zeichen"), error);
        return false;
    }

    // The whole register, whatever the filter shows: no two clients may share a folder.
    QList<KlientStruct> clients;
    // Without the full list a clash cannot be ruled out, so a failed read refuses the rename.
    if (!readRegisterNames(&clients, &error)) {
        emit editRefused(ClientTableModelText::tr("Client not renamed"),
                         ClientTableModelText::tr("The client register could not be read:\n%1\n\nNothing was changed.")
                             .arg(error));
        return false;
    }
    // Counts over all stored rows, the edited one included, because the register still holds its
    // old names. "Anna" changed to "anna" clashes with its own row: 1, less 1 below, gives 0 and
    // passes. A second client of that name leaves 1 and is refused.
    int clashes = 0;
    int oldFolderUsers = 0;
    for (const KlientStruct &other : std::as_const(clients)) {
        if (ClientRename::namesClash(other.vorname, other.nachname, after.vorname, after.nachname))
            ++clashes;
        if (ClientRename::sameFolder(other.vorname, other.nachname, before.vorname, before.nachname))
            ++oldFolderUsers;
    }
    // The row itself is among them when only letter case or blanks change.
    if (ClientRename::namesClash(before.vorname, before.nachname, after.vorname, after.nachname))
        --clashes;
    if (clashes > 0) {
        emit editRefused(ClientTableModelText::tr("Klient existiert bereits"),
                         ClientTableModelText::tr("Es gibt bereits einen Klienten mit diesen Vor- und Nachnamen.\n"
                                        "Bitte wählen Sie eine eindeutige Namenskombination."));
        return false;
    }

    // The plan sees the files as they are: whoever still writes them finishes first.
    emit clientAboutToBeRenamed(before);
    // An oldFolderUsers of 1 is the client itself; from 2 on someone else uses the folder too, and
    // the plan is told so.
    const ClientRename::Plan plan = ClientRename::planRename(before, after, oldFolderUsers > 1);
    if (!plan.error.isEmpty()) {
        emit editRefused(ClientTableModelText::tr("Client not renamed"), plan.error);
        return false;
    }
    // The cell has not been set yet, so a failure here leaves the register with the old name.
    if (!ClientRename::execute(plan, &error)) {
        emit editRefused(ClientTableModelText::tr("Client not renamed"), error);
        return false;
    }
    setLastError(QSqlError());
    if (!QSqlTableModel::setData(index, value, role)) {
        // Hides the outer QString of the same name within this block. Error and reason are taken
        // before the undo and the revert, so the message reports the failed store itself.
        const QSqlError error = lastError();
        const QString reason = SqlFailure::reasonText(error, database());
        ClientRename::undo(plan);
        // The model still holds the edited value; the stored one is shown again.
        revertRow(index.row());
        const QString message =
            ClientTableModelText::tr("The new name could not be stored:\n%1\n\nNothing was changed.").arg(reason);
        if (DatabaseLock::isLocked(error))
            emit editRefusedInUse(message, QPersistentModelIndex(index), value);
        else
            emit editRefused(ClientTableModelText::tr("Client not renamed"), message);
        return false;
    }
    // Sent only after the files have moved and the base class has accepted the value; both records
    // carry the names untrimmed.
    emit clientRenamed(before, after, plan.keptFolder);
    return true;
}

// Both pointers may be null. The list is emptied first, so a failed query leaves no old entries in
// it.
bool ClientTableModel::readRegisterNames(QList<KlientStruct> *clients, QString *error) const
{
    using namespace ClientDatabaseMigration;
    if (clients)
        clients->clear();
    if (error)
        error->clear();
    QSqlQuery query(database());
    // Built without the model's filter, which would hide clients from the clash check.
    if (!query.exec(QStringLiteral("SELECT %1, %2, %3 FROM %4")
                        .arg(quoteSqlIdentifier(QStringLiteral("Nummer")), quoteSqlIdentifier(QStringLiteral("Vorname")),
                             quoteSqlIdentifier(QStringLiteral("Nachname")), quoteSqlIdentifier(tableName())))) {
        if (error)
            *error = sqlErrorText(query);
        return false;
    }
    while (query.next()) {
        KlientStruct client;
        // A NULL or non-numeric number becomes 0.
        client.nummer = query.value(0).toString().toInt();
        client.vorname = query.value(1).toString();
        client.nachname = query.value(2).toString();
        if (clients)
            clients->append(client);
    }
    return true;
}

// An empty search text gives an empty filter, which shows every row. "ber" becomes the pattern
// %ber% for both columns and so finds "Weber" as first or last name.
QString ClientTableModel::nameFilter(const QString &searchText)
{
    QString text = searchText;
    text.remove(QChar(0));  // a NUL would cut the statement short
    if (text.isEmpty())
        return {};
    using ClientDatabaseMigration::quoteSqlIdentifier;
    const QString pattern = ClientDatabaseMigration::quoteSqlLiteral(QLatin1Char('%') + text + QLatin1Char('%'));
    // A single arg call again: with chained calls, a search text containing "%3" would have the
    // column name put into it.
    return QStringLiteral("%1 LIKE %2 OR %3 LIKE %2")
        .arg(quoteSqlIdentifier(QStringLiteral("Vorname")), pattern, quoteSqlIdentifier(QStringLiteral("Nachname")));
}
