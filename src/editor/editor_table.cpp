// The table page of the database editor: opening one database, its model and view, the
// information row on the information panel, adding and deleting entries, and the connection
// handling the other pages rely on.
#include "editor/Editor.h"
#include "ui_Editor.h"

#include "app/DatabaseInUsePrompt.h"
#include "app/Prompt.h"
#include "app/core/DatabaseLock.h"
#include "app/core/OutsideText.h"
#include "app/core/SqlFailure.h"
#include "databases/core/ProDatabaseFormat.h"
#include "editor/core/EditorTableSql.h"
#include "editor/core/ManifestModel.h"

#include <QDataWidgetMapper>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

namespace {

// Shared by openDatabase and generateUniqueConnectionName.
int editorConnectionCounter = 0;

// Fills a PromptMessage and hands it to Prompt::message. The paths here that refuse to open, load,
// add, delete or store go through it, so their boxes always carry an icon and a title.
void showEditorDatabaseBox(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    PromptMessage box;
    box.icon = icon;
    box.title = title;
    box.text = text;
    Prompt::message(box);
}

} // namespace

// --- Opening and closing ------------------------------------------------------------------

void Editor::createConnectionWithPath(const QString &path)
{
    // The name depends on the path alone, so opening the same file twice yields the same name. The
    // earlier connection therefore has to be removed first; switchToDatabase sees to that through
    // closeCurrentDatabase.
    const QString name = QStringLiteral("EditorConnection_") + path;
    // The outcome is only noted inside the block below and acted on after it. Qt wants no
    // QSqlDatabase handle left when a connection is removed, and the block's end destroys the
    // local one.
    enum class Refusal { None, Corrupt, NoTable, Schema, InUse } refusal = Refusal::None;
    QString schemaError;
    {
        // A file another program holds is refused after a moment's wait, never after seconds.
        QSqlDatabase db = DatabaseLock::addConnection(name, path);
        // SQLite would create a missing file: a vanished database is not made anew.
        if (!QFileInfo(path).isFile() || !db.open()) {
            refusal = Refusal::Corrupt;
        } else {
            // SQLite opens a file without reading it, so a lock held by another program shows up
            // only at this first query. The error then separates a locked file from one that has
            // no usable table.
            QSqlError error;
            const QString table = firstUserTableName(db, &error);
            if (table.isEmpty())
                refusal = DatabaseLock::isLocked(error) ? Refusal::InUse : Refusal::NoTable;
            else if (!EditorSql::ensurePictureColumns(db, table, &schemaError))
                refusal = Refusal::Schema;
            // A failed look-up or column check leaves the connection open, so it is closed here
            // before its removal below. With no refusal it stays open for the model.
            if (refusal != Refusal::None)
                db.close();
        }
        if (refusal == Refusal::None) {
            // The name is stored before the model is set up, because closeCurrentDatabase and
            // sortTable find the connection through this member alone.
            currentConnectionName = name;
            qDebug() << "verbindung erstellt: " << name;
            setupModelAndView(db);
            updateCurrentDatabaseLabel();
            return;
        }
    }
    // Reached only after a refusal, as success has returned inside the block. The name is free
    // again from here on, which the retry below relies on.
    QSqlDatabase::removeDatabase(name);
    switch (refusal) {
    case Refusal::Corrupt:
        showEditorDatabaseBox(QMessageBox::Information, tr("QiVO"), tr("Database corrupt.\n\nPlease choose another."));
        break;
    case Refusal::NoTable:
        showEditorDatabaseBox(QMessageBox::Information, tr("QiVO"),
                              tr("Database contains no usable table.\n\nPlease choose another."));
        break;
    case Refusal::InUse:
        // The file is intact; it opens once the other program lets go of it.
        qDebug() << "Datenbank von einem anderen Programm gesperrt:" << path;
        // A retry runs the whole opening again from the file check onwards, so it may end in a
        // different refusal, for example when the file has vanished in the meantime. Declining
        // leaves no connection behind.
        if (DatabaseInUsePrompt::askRetry(this, path, tr("Die Datenbank wurde nicht geöffnet.")))
            createConnectionWithPath(path);
        break;
    case Refusal::Schema:
        // The picture columns a database lacks are added when it opens; a file that refuses
        // them (a full disk, a read-only file) says why.
        qDebug() << schemaError;
        showEditorDatabaseBox(QMessageBox::Information, tr("QiVO"),
                              tr("Database schema could not be prepared.\n\nPlease choose another.")
                                  + (schemaError.isEmpty() ? QString() : QStringLiteral("\n\n") + schemaError));
        break;
    case Refusal::None:
        break;
    }
}

// An empty result means that no table was found or that the query failed; only the error tells the
// two apart. setupModelAndView and sortTable leave the second argument out and look at the name
// alone.
QString Editor::firstUserTableName(QSqlDatabase &db, QSqlError *error)
{
    return findFirstProTable(db, error);
}

// A failure goes to the log only. The caller receives just the set and cannot tell from it that
// the query failed.
QSet<QString> Editor::getTableColumns(QSqlDatabase &db, const QString &tableName)
{
    QString error;
    const QSet<QString> columns = EditorSql::tableColumns(db, tableName, &error);
    if (!error.isEmpty())
        qDebug() << "Fehler bei PRAGMA table_info:" << error;
    return columns;
}

// Does the same preparation as createConnectionWithPath, but the reason for a failure ends up in
// the log instead of a box; the caller learns only whether it worked.
bool Editor::ensureEditorColumns(QSqlDatabase &db, const QString &tableName)
{
    QString error;
    const bool ok = EditorSql::ensurePictureColumns(db, tableName, &error);
    if (!error.isEmpty())
        qDebug() << error;
    return ok;
}

// Table and column names cannot be bound as SQL parameters, so they have to be quoted before they
// are put into a statement's text.
QString Editor::quoteSqlIdentifier(const QString &identifier)
{
    return quoteIdentifier(identifier);
}

// Needs an open connection. Builds the chain from table to model to view and mapper, then connects
// the signals. The buttons are enabled only near the end, so an early return leaves them disabled
// by the cleanup.
void Editor::setupModelAndView(QSqlDatabase &db)
{
    cleanupBeforeDatabaseSwitch();

    // The same table every statement of the editor works on: the first user table.
    const QString table = firstUserTableName(db);
    if (table.isEmpty()) {
        showEditorDatabaseBox(QMessageBox::Information, tr("QiVO"),
                              QStringLiteral("Datenbank leer ") + db.databaseName() + QStringLiteral("\n\nBitte andere wählen."));
        cleanupBeforeDatabaseSwitch();
        closeCurrentDatabase();
        return;
    }

    model = new ManifestModel(this, db);
    model->setTable(table);
    // Each edited field is written to the file at once, so there is no separate save step. The
    // outcome comes back through the stored and storeFailed signals connected below.
    model->setEditStrategy(QSqlTableModel::OnFieldChange);
    if (!model->select()) {
        qDebug() << "Fehler beim Laden der Tabelle:" << model->lastError().text();
        showEditorDatabaseBox(QMessageBox::Warning, tr("QiVO"),
                              tr("Database table could not be loaded.\n\nError: %1")
                                  .arg(SqlFailure::reasonText(model->lastError(), db)));
        return;
    }

    // Titles, mappings and widths go by column position, 1 to 6, so they depend on the order of
    // the table's columns. Only the ID column is looked up by name.
    model->setHeaderData(1, Qt::Horizontal, tr("Name"), Qt::EditRole);
    model->setHeaderData(2, Qt::Horizontal, tr("Description"), Qt::EditRole);
    model->setHeaderData(3, Qt::Horizontal, tr("Text to project on target"), Qt::EditRole);
    model->setHeaderData(4, Qt::Horizontal, tr("Source of data"), Qt::EditRole);
    model->setHeaderData(5, Qt::Horizontal, tr("Extern link"), Qt::EditRole);
    model->setHeaderData(6, Qt::Horizontal, tr("Filename"), Qt::EditRole);
    ui->tableView->setModel(model);
    // Hiding comes after setModel, since the view has no columns or rows before it. Row 0 holds
    // the database's own information and is edited in the line edits through the mapper, not in
    // the table.
    ui->tableView->hideColumn(model->fieldIndex(QStringLiteral("ID")));
    ui->tableView->hideRow(0);

    // The cleanup has emptied columnWordWidths, so these first widths rest on the table's width
    // and the titles. The pass scheduled below adds the longest words.
    resetDesignModel();

    for (QLineEdit *edit : {ui->lineEdit_DBname, ui->lineEdit_DBbeschreibung, ui->lineEdit_DBsendeText,
                            ui->lineEdit_DBquelle, ui->lineEdit_DBexternLink})
        edit->clear();
    ui->label_Picture->clear();
    ui->label_DB_picture->clear();
    ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);

    // The model has to be set before the mappings, because QDataWidgetMapper::setModel drops
    // existing ones. toFirst then loads row 0, the information row, into the five fields.
    mapper = new QDataWidgetMapper(this);
    mapper->setModel(model);
    mapper->addMapping(ui->lineEdit_DBname, 1);
    mapper->addMapping(ui->lineEdit_DBbeschreibung, 2);
    mapper->addMapping(ui->lineEdit_DBsendeText, 3);
    mapper->addMapping(ui->lineEdit_DBquelle, 4);
    mapper->addMapping(ui->lineEdit_DBexternLink, 5);
    mapper->toFirst();

    // setModel gives the view a new selection model, so this connection has to be made after it
    // and again for every database.
    connect(ui->tableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Editor::bildAnzeigenNachNeuerZeile);
    // The saved mark follows the edits that reached the file; one the file refused is said.
    connect(model, &ManifestModel::stored, this, &Editor::on_modelDataChanged);
    connect(model, &ManifestModel::storeFailed, this, &Editor::reportEditNotStored);
    // Every row shows its whole texts: rows follow their texts, the columns' widths and the rows
    // the model fetches.
    connect(model, &QAbstractItemModel::dataChanged, this, &Editor::scheduleRowHeights);
    connect(model, &QAbstractItemModel::rowsInserted, this, &Editor::scheduleRowHeights);
    connect(model, &QAbstractItemModel::modelReset, this, &Editor::scheduleRowHeights);
    // The header outlives the model, unlike the senders above, whose connections vanish when they
    // are deleted. Without UniqueConnection, each opened database would add another call per
    // resize.
    connect(ui->tableView->horizontalHeader(), &QHeaderView::sectionResized, this, &Editor::scheduleRowHeights,
            Qt::UniqueConnection);
    // select() ran before these connections existed, so its reset reached no one; the first pass
    // has to be requested by hand.
    scheduleRowHeights();

    ui->tableView->horizontalHeader()->setSectionsMovable(true);
    ui->addRowButton->setEnabled(true);
    ui->deleteRowButton->setEnabled(true);
    ui->toolButtonLoadPicture->setEnabled(true);
    ui->toolButtonRemovePicture->setEnabled(true);

    bildAnzeigenDBNachItemClicked();
    updateCurrentDatabaseLabel();
}

// Detaches everything that depends on the open model. It may run twice in a row, as when
// switchToDatabase is followed by setupModelAndView: deleting a null pointer does nothing.
void Editor::cleanupBeforeDatabaseSwitch()
{
    if (!ui)
        return;
    // Users go before what they use: first the view lets go of the model, then the mapper is
    // deleted, then the model. Both pointers become null, so the handlers that test model return
    // early.
    ui->tableView->setModel(nullptr);
    delete mapper;
    mapper = nullptr;
    delete model;
    model = nullptr;
    columnWordWidths.clear();
    for (QLineEdit *edit : {ui->lineEdit_DBname, ui->lineEdit_DBbeschreibung, ui->lineEdit_DBsendeText,
                            ui->lineEdit_DBquelle, ui->lineEdit_DBexternLink})
        edit->clear();
    ui->label_Picture->clear();
    ui->label_DB_picture->clear();
    ui->addRowButton->setEnabled(false);
    ui->deleteRowButton->setEnabled(false);
    ui->toolButtonLoadPicture->setEnabled(false);
    ui->toolButtonRemovePicture->setEnabled(false);
}

// Call cleanupBeforeDatabaseSwitch first: a living model holds a handle to the connection, and Qt
// then warns on removal and its queries stop working. Without a current name there is nothing to
// do.
void Editor::closeCurrentDatabase()
{
    if (currentConnectionName.isEmpty())
        return;
    // A copy is kept because the member is cleared right away, while the name is still needed to
    // close and remove the connection.
    const QString name = currentConnectionName;
    currentConnectionName.clear();
    if (QSqlDatabase::contains(name)) {
        // The false keeps Qt from opening a closed connection just to look it up. The handle ends
        // with this block, before removeDatabase below.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isValid() && db.isOpen()) {
            qDebug() << "verbindung to close: " << QSqlDatabase::connectionNames() << name;
            db.close();
        }
    }
    qDebug() << "verbindung to remove: " << QSqlDatabase::connectionNames() << name;
    QSqlDatabase::removeDatabase(name);
}

// Opens only a connection: no model is built and currentDatabasePath stays as it is. Data goes
// into the view through switchToDatabase instead.
void Editor::openDatabase(const QString &dbName)
{
    closeCurrentDatabase();
    // The counter keeps names apart even for the same file: with the counter at 0, "a.pro" becomes
    // "a.pro_0" and the next call gives "a.pro_1".
    const QString name = QStringLiteral("%1_%2").arg(dbName).arg(editorConnectionCounter++);
    bool opened = false;
    QString error;
    {
        // The result and the error text are copied out of the block, since the handle must not
        // outlive it; otherwise closeCurrentDatabase could not remove the connection cleanly
        // later.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        opened = db.open();
        error = db.lastError().text();
    }
    if (opened)
        currentConnectionName = name;
    else
        qDebug() << "Fehler beim Öffnen der Datenbank:" << error;
}

// Draws on the same counter as openDatabase, so a number is not handed out twice between them: if
// this returns "x_3", the next name from either ends in 4.
QString Editor::generateUniqueConnectionName(const QString &baseName)
{
    return QStringLiteral("%1_%2").arg(baseName).arg(editorConnectionCounter++);
}

// The order matters: the model goes before its connection, and the new path is set before opening,
// because the label and the file's time stamp are taken from currentDatabasePath.
void Editor::switchToDatabase(const QString &path)
{
    cleanupBeforeDatabaseSwitch();
    closeCurrentDatabase();
    currentDatabasePath = path;
    createConnectionWithPath(path);
}

// --- Entries --------------------------------------------------------------------------------

int Editor::modelRowId(int row) const
{
    // rowCount covers only the rows the model has fetched so far, so a row further down also
    // yields -1 until it is loaded.
    if (!model || row < 0 || row >= model->rowCount())
        return -1;
    const QVariant value = model->record(row).value(QStringLiteral("ID"));
    bool ok = false;
    const int id = value.toInt(&ok);
    // The null check stands beside ok because a null ID could otherwise pass as the number 0.
    // Callers treat every negative result as "no entry".
    return ok && !value.isNull() ? id : -1;
}

int Editor::get_SQL_ID_widthTableRow(QSqlDatabase db)
{
    Q_UNUSED(db)
    // The ID is the one of the model's row on screen. Asking the file for the row at that
    // position would not do: without ORDER BY the answer may come from an index, in its order.
    const int row = ui->tableView->currentIndex().row();
    // Without a current cell the row is -1, and modelRowId turns that into -1 too. The log counts
    // rows from 1, so model row 0 appears as 1.
    const int id = modelRowId(row);
    if (id < 0)
        qDebug() << "Kein Ergebnis für Zeile" << row + 1;
    else
        qDebug() << "ID Wert für Zeile" << row + 1 << ":" << id;
    return id;
}

void Editor::on_addRowButton_clicked()
{
    if (!model)
        return;
    // An empty record with the table's fields. The ID is taken out so that the INSERT leaves
    // assigning it to the database.
    QSqlRecord record = model->record();
    record.remove(record.indexOf(QStringLiteral("ID")));
    // These are empty strings, not null ones: a null QString would be stored as NULL.
    for (const char *column : {"column1", "column2", "column3", "column4", "column5"})
        record.setValue(QLatin1String(column), QStringLiteral(""));
    // -1 appends the record at the end. With OnFieldChange, insertRecord also writes it to the
    // file at once, so its result already tells whether the file accepted it.
    if (!model->insertRecord(-1, record)) {
        const QString reason = SqlFailure::reasonText(model->lastError(), model->database());
        qDebug() << "Fehler beim Hinzufügen der Zeile:" << reason;
        // The model took the row back; the table shows what the file holds.
        showEditorDatabaseBox(QMessageBox::Warning, tr("Nicht gespeichert"),
                              tr("Die neue Zeile wurde nicht gespeichert: %1.").arg(reason));
        return;
    }
    on_modelDataChanged();
}

void Editor::on_deleteRowButton_clicked()
{
    if (!model)
        return;
    // Gives one index per fully selected row, which the SelectRows behaviour set in
    // setupModelAndView ensures. IDs are gathered for the deletion, so it does not depend on row
    // positions.
    const QModelIndexList rows = ui->tableView->selectionModel()->selectedRows(0);
    QList<int> ids;
    QStringList names;
    for (const QModelIndex &index : rows) {
        // The information row in the selection stops the whole deletion before the file is
        // touched: with rows 0, 4 and 5 selected, 4 and 5 stay as well.
        if (index.row() == 0) {
            PromptMessage box;
            box.text = tr("Row 1 cannot be deleted because it contains database infos.");
            Prompt::message(box);
            return;
        }
        const int id = modelRowId(index.row());
        // A row without a usable ID is left out. Names are added in the same step, so both lists
        // keep the same length and order.
        if (id >= 0) {
            ids << id;
            names << model->index(index.row(), 1).data().toString();
        }
    }
    // All the rows go in one step, or none: the table then shows what the file holds.
    QSqlDatabase db = model->database();
    QString reason;
    // The open table's name is the model's: asked of the file it would wait again for a file
    // another program holds.
    const bool deleted = EditorSql::deleteRows(db, model->tableName(), ids, &reason);
    if (!deleted) {
        qDebug() << "Fehler beim Löschen der Zeilen" << ids << ":" << reason;
        showEditorDatabaseBox(QMessageBox::Warning, tr("Nicht gelöscht"),
                              names.size() > 1 ? tr("Die %1 markierten Zeilen wurden nicht gelöscht: %2.")
                                                     .arg(names.size())
                                                     .arg(reason)
                              : names.first().isEmpty()
                                  ? tr("Die markierte Zeile wurde nicht gelöscht: %1.").arg(reason)
                                                        : tr("Die Zeile „%1“ wurde nicht gelöscht: %2.")
                                                              .arg(names.first(), reason));
        // Nothing was deleted: the table shows what the file holds. Reading it again would only
        // wait for a file another program holds once more, and empty the table.
        return;
    }
    qDebug() << "rows deleted: " << ids;
    // Without any ID no entry was removed, so neither the file's time nor the saved mark is
    // touched.
    if (!ids.isEmpty())
        on_modelDataChanged();
    // The rows were deleted past the model, so it has to read the table again. SQLite reports no
    // result size and Qt loads rows in blocks; the loop fetches the rest, so that rowCount covers
    // every entry.
    model->select();
    while (model->canFetchMore())
        model->fetchMore();
}

void Editor::reportEditNotStored(int row, int column, const QString &reason, bool inUse, const QVariant &value)
{
    const QString field = model ? model->headerData(column, Qt::Horizontal).toString() : QString();
    QString text;
    if (row == 0) {
        // Both texts go into a single arg call, which replaces them in one pass. In chained calls
        // a "%2" inside the first text would be taken for a placeholder.
        text = tr("Die Datenbankinformation „%1“ wurde nicht gespeichert: %2.").arg(field, reason);
    } else {
        const QString entry = model ? model->index(row, 1).data().toString() : QString();
        text = tr("Die Änderung von „%1“ in „%2“ wurde nicht gespeichert: %3.").arg(field, entry, reason);
    }
    qDebug() << "Änderung nicht gespeichert:" << row << column << reason;
    text += QStringLiteral("\n\n") + tr("Angezeigt wird wieder, was in der Datenbank steht.");
    if (!inUse) {
        showEditorDatabaseBox(QMessageBox::Warning, tr("Nicht gespeichert"), text);
        return;
    }
    // The same value once more, when the other program has let go of the file.
    if (DatabaseInUsePrompt::askRetry(this, currentDatabasePath, text) && model)
        model->setData(model->index(row, column), value);
}

// Runs after a stored edit, an added entry and a deletion. The time is set through an open file,
// as setFileTime requires; if the file cannot be opened, the mark below still appears.
void Editor::on_modelDataChanged()
{
    // The file's time tells sync and backup that it changed; a vanished file is not created.
    QFile file(currentDatabasePath);
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
        file.close();
    }
    ui->label_savedAutomatic->setText(tr("<html><head/><body><p align='center'>automatically<br/>saved</p></body></html>"));
    ui->label_savedAutomatic->setStyleSheet(QStringLiteral("background: yellow;"));
    // The mark stays for one second. Passing this as context drops the timer if the editor is
    // destroyed before it fires.
    QTimer::singleShot(1000, this, [this] {
        ui->label_savedAutomatic->clear();
        ui->label_savedAutomatic->setStyleSheet(QStringLiteral("background: transparent;"));
    });
}

void Editor::sortTable()
{
    if (!QSqlDatabase::contains(currentConnectionName)) {
        qDebug() << "Keine aktive Datenbankverbindung gefunden.";
        return;
    }
    {
        // The handle and the query live only in this block, so neither holds on to the connection
        // while the trees are refilled.
        QSqlDatabase db = QSqlDatabase::database(currentConnectionName, false);
        if (!db.isOpen()) {
            qDebug() << "Datenbankverbindung ist nicht geöffnet.";
            return;
        }
        QSqlQuery query(db);
        const QString statement =
            QStringLiteral("SELECT * FROM %1 ORDER BY column1 ASC;").arg(quoteIdentifier(firstUserTableName(db)));
        query.prepare(statement);
        qDebug() << "\nQuery: " << statement;
        if (query.exec())
            qDebug() << "query.exec erfolgreich:\n" << query.lastError().text();
        else
            qDebug() << "Fehler beim query.exec:\n" << query.lastError().text();
    }
    refillBothTrees();
}

void Editor::itemSelectionChangedListWidget()
{
    // An empty selection, as after the tree's items are removed, leaves the open database alone.
    // For a folder, itemClicked decides by the path whether anything is opened.
    const QList<QTreeWidgetItem *> selected = ui->treeWidget->selectedItems();
    if (!selected.isEmpty())
        itemClicked(selected.first(), 0);
}

// --- Look -----------------------------------------------------------------------------------

void Editor::updateCurrentDatabaseLabel()
{
    if (!ui || !ui->label_currentDatabase)
        return;
    QLabel *label = ui->label_currentDatabase;
    // File names are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    if (currentDatabasePath.isEmpty()) {
        label->setText(tr("Keine Datenbank geöffnet"));
        label->setToolTip(QString());
        return;
    }
    const QFileInfo info(currentDatabasePath);
    // fileName is empty for a path that ends in a slash; the whole path is shown then.
    const QString name = info.fileName().isEmpty() ? currentDatabasePath : info.fileName();
    label->setToolTip(OutsideText::toolTip(info.exists() ? info.canonicalFilePath()
                                                          : QDir::fromNativeSeparators(currentDatabasePath)));
    // A label not laid out yet has hardly any width and would cut the name to almost nothing: a
    // width of 12 counts as 200, while 150 stays 150. Cutting in the middle keeps the file's
    // ending visible.
    const int width = label->width() <= 20 ? 200 : label->width();
    label->setText(label->fontMetrics().elidedText(name, Qt::ElideMiddle, width));
}

void Editor::resetDesignModel()
{
    // Columns 1 to 3 get a quarter of the table's width, 4 to 6 an eighth, each at least as much
    // as its title and its longest word need (a word is never cut inside).
    const int w = ui->tableView->width();
    const QHeaderView *header = ui->tableView->horizontalHeader();
    // At a table width of 800, columns 1 to 3 get 200 each and 4 to 6 get 100, together 900, so
    // the table scrolls sideways. A longest word needing 260 widens its column to 260; a column
    // not measured yet counts as 0.
    for (int column = 1; column <= 6; ++column)
        ui->tableView->setColumnWidth(column, qMax(qMax(column <= 3 ? w / 4 : w / 8, header->sectionSizeHint(column)),
                                                   columnWordWidths.value(column)));
}

void Editor::scheduleRowHeights()
{
    if (rowHeightsPending)
        return;
    // Many signals in a row, such as one per fetched block, lead to a single pass once control is
    // back in the event loop.
    rowHeightsPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, so a change during the pass can request another. New column
        // widths do so through sectionResized; the next pass finds the same widths, no resize is
        // signalled, and it settles.
        rowHeightsPending = false;
        // The database may have been switched or closed since the request, so the model is taken
        // from the view now and may be null.
        QAbstractItemModel *shown = ui ? ui->tableView->model() : nullptr;
        if (!shown)
            return;
        // The item's margins beside its text.
        const int margins = 2 * (ui->tableView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ui->tableView) + 1) + 4;
        const QFontMetrics metrics(ui->tableView->font());
        static const QRegularExpression space(QStringLiteral("\\s+"));
        // Starting from nothing lets columns become narrower again when a long word has been
        // removed.
        columnWordWidths.clear();
        for (int row = 0; row < shown->rowCount(); ++row) {
            for (int column = 1; column <= 6 && column < shown->columnCount(); ++column) {
                // The first access creates the entry with 0. With margins of 10, the words 30 and
                // 60 wide give 40 and 70, so 70 remains.
                int &widest = columnWordWidths[column];
                for (const QString &word : shown->index(row, column).data().toString().split(space, Qt::SkipEmptyParts))
                    widest = qMax(widest, metrics.horizontalAdvance(word) + margins);
            }
        }
        // Widths come before heights, because the column width decides where texts wrap and so how
        // tall a row becomes.
        resetDesignModel();
        ui->tableView->resizeRowsToContents();
    });
}

void Editor::on_toolButton_globalDatabaseInformation_clicked()
{
    // isHidden reports only whether the panel itself was hidden. isVisible would also be false
    // while a parent is not shown, and the toggle would then go wrong.
    ui->widget_globalDatabaseInformation->setVisible(ui->widget_globalDatabaseInformation->isHidden());
}

void Editor::on_pushButton_closeGlobalDBInformation_clicked()
{
    ui->widget_globalDatabaseInformation->hide();
}
