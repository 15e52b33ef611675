// Reading the editor tables into rows, filling them from saved documents, copying between
// them, and showing a saved sending in the monitor tables of the send list.
#include "sending/Senden.h"

#include "app/core/GlobalValues.h"
#include "network/core/BackgroundStep.h"
#include "sending/core/SendungJson.h"
#include "ui_Senden.h"
#include "widgets/ClickableLabel.h"

#include <QDebug>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>

#include <memory>

namespace {

// The widget itself when it is a T, otherwise the first T inside it.
template <typename T>
T *sendenFindInCell(QWidget *cell)
{
    // findChild looks only at descendants, so the cell widget itself has to be tried first. The
    // result is null when neither matches; the cell must not be null.
    if (auto *self = qobject_cast<T *>(cell))
        return self;
    return cell->findChild<T *>();
}

void sendenAppendLine(QString &text, const QString &line)
{
    // The line break goes only between parts: "a" and then "b" give "a\nb", with no break at the
    // start.
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    text += line;
}

} // namespace

// Collects each table row into one ZeilenForm. A name that matches none of the three comparisons,
// "destination" among them, reads tableWidgetResult.
QList<ZeilenForm> Senden::readUniversalTable(QString table)
{
    QTableWidget *tableWidget = ui->tableWidgetResult;
    if (table == QLatin1String("target"))
        tableWidget = ui->tableWidget_target;
    else if (table == QLatin1String("sendeTabelleDestination"))
        tableWidget = ui->tableWidget_destination_Tabelle;
    else if (table == QLatin1String("sendeTabelleTarget"))
        tableWidget = ui->tableWidget_target_Tabelle;
    if (!tableWidget) {
        qWarning() << "readUniversalTable: TableWidget pointer ist null für table =" << table;
        return {};
    }

    QList<ZeilenForm> rows;
    for (int row = 0; row < tableWidget->rowCount(); ++row) {
        ZeilenForm form;
        form.zeile = 2;
        // Contents are recognised by widget type, not by column number, so columns can move
        // without a change here. Texts from several columns are joined in column order, while a
        // later picture or rate replaces an earlier one.
        for (int column = 0; column < tableWidget->columnCount(); ++column) {
            ClickableLabel *label = nullptr;
            QLineEdit *rateEdit = nullptr;
            if (QWidget *cell = tableWidget->cellWidget(row, column)) {
                label = sendenFindInCell<ClickableLabel>(cell);
                rateEdit = sendenFindInCell<QLineEdit>(cell);
                if (auto *edit = sendenFindInCell<QTextEdit>(cell))
                    sendenAppendLine(form.text, edit->toPlainText());
            }
            // A cell can hold both a widget and an item; the item text then follows the widget
            // text.
            if (const QTableWidgetItem *item = tableWidget->item(row, column); item && !item->text().isEmpty())
                sendenAppendLine(form.text, item->text());
            // The picture is fitted into 800 x 800 with its proportions kept: 1600 x 1200 becomes
            // 800 x 600, and a smaller 400 x 200 is enlarged to 800 x 400.
            if (label && !label->picture().isNull())
                form.picture = label->picture().scaled(800, 800, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            if (rateEdit) {
                form.rate = rateEdit->text().trimmed();
                qDebug() << "rate da" << form.rate;
            }
        }
        // Rows without content are appended too, so the list index equals the table row.
        rows.append(form);
    }
    return rows;
}

// Adds the rows stored under tableJson to the editor table tableToLoad without emptying it. A
// missing key yields an empty object and therefore no rows. QJsonObject returns its keys sorted as
// text, which decides the row order.
void Senden::jsonToTable(QString tableJson, QString tableToLoad, QJsonObject object)
{
    const QJsonObject rows = object.value(tableJson).toObject();
    const QStringList keys = rows.keys();
    for (const QString &key : keys) {
        const QJsonObject row = rows.value(key).toObject();
        const QPixmap picture = SendungJson::pictureFromBase64(row.value(QStringLiteral("picture")).toString());
        QString text = row.value(QStringLiteral("text")).toString();
        // The value "DB_SendeText" is a placeholder and is left out; other values follow the text
        // after a blank line, so "A" and "B" become "A\n\nB". The beschreibung below is handled
        // the same way.
        if (row.contains(QStringLiteral("sendeText"))) {
            const QString sendeText = row.value(QStringLiteral("sendeText")).toString();
            if (sendeText != QLatin1String("DB_SendeText"))
                text += QStringLiteral("\n\n") + sendeText;
        }
        if (row.contains(QStringLiteral("beschreibung"))) {
            const QString beschreibung = row.value(QStringLiteral("beschreibung")).toString();
            if (beschreibung != QLatin1String("DB_Beschreibung"))
                text += QStringLiteral("\n\n") + beschreibung;
        }
        // A row without this key hands on an empty object, just as copyAndAddUniversalTables does.
        const QJsonObject record = row.value(GlobalValues::sendenSnapshotKey()).toObject();
        addBildTextRateRow(tableToLoad, picture, text, QStringLiteral("Rate"), record);
    }
}

// The client is used only for the log line; loading depends on the path alone.
void Senden::openClientDocumentInEditor(const QString &path, const KlientStruct &klient)
{
    qDebug() << "openClientDocumentInEditor:" << path << klient.nachname << klient.vorname;
    openSendungInEditor(path);
}

// The editor tables are not emptied first, so whatever they already hold stays when a document is
// opened. An unreadable or empty document leaves them untouched.
void Senden::openSendungInEditor(const QString &path)
{
    if (path.isEmpty()) {
        qDebug() << "no path";
        return;
    }
    bool opened = false;
    const QJsonObject document = SendungJson::readDocument(path, &opened);
    if (!opened) {
        qWarning() << "Couldn't open save file.";
        return;
    }
    if (document.isEmpty())
        return;
    const QJsonObject frame = SendungJson::projectFrame(document);
    jsonToTable(QStringLiteral("destination"), QStringLiteral("destination"), frame);
    jsonToTable(QStringLiteral("target"), QStringLiteral("target"), frame);
    ui->tableWidgetResult->scrollToBottom();
    ui->tableWidget_target->scrollToBottom();
}

// All source rows are read before the first one is added, so copying a table onto itself ends
// after the original rows. Pictures arrive in the size readUniversalTable scaled them to.
void Senden::copyAndAddUniversalTables(QString source, QString dest)
{
    const QList<ZeilenForm> rows = readUniversalTable(source);
    for (const ZeilenForm &row : rows)
        addBildTextRateRow(dest, row.picture, row.text, row.rate, QJsonObject());
}

QList<ZeilenForm> Senden::createZeilenListeFromJsonObject(const QJsonObject &rows)
{
    return SendungJson::rowsFromTableObject(rows);
}

// QFileInfo reports size 0 for a file that does not exist, so such a path takes the direct way and
// ends at the opened check.
void Senden::showSendungInMonitor(const QString &path)
{
    // A large sending is read on a thread of its own; the monitor shows it once it is read.
    if (QFileInfo(path).size() > kMonitorReadAtOnceBytes) {
        readSendungForMonitor(path);
        return;
    }
    bool opened = false;
    const QJsonObject document = SendungJson::readDocument(path, &opened);
    showSendungDocumentInMonitor(path, document, opened);
}

// Runs one reading at a time and remembers only the path asked for last. If B is requested while A
// is being read, the call just stores B; when A ends, the paths differ, A's result is dropped and
// B is read.
void Senden::readSendungForMonitor(const QString &path)
{
    if (!monitorReader)
        monitorReader = new BackgroundStep(this);
    monitorReadPath = path;
    // Raising monitorFillRun also stops a filling still under way, because its waiting slices
    // carry the old number. The copy in monitorReadRun later shows whether something else has
    // taken over the monitor.
    monitorReadRun = ++monitorFillRun;
    if (monitorReader->isRunning())
        return;  // the sending asked for last is read when the running reading ends
    // Both functions share ownership of the result, so it outlives this call. The reading function
    // touches only the result and the path, no widget or member.
    auto result = std::make_shared<QPair<QJsonObject, bool>>(QJsonObject(), false);
    monitorReader->start([result, path] { result->first = SendungJson::readDocument(path, &result->second); },
                         [this, result, path] {
                             const QString wanted = monitorReadPath;
                             // Cleared before the checks, so that an empty path means no reading
                             // is wanted.
                             monitorReadPath.clear();
                             // Another sending shown or the monitor cleared meanwhile.
                             if (wanted.isEmpty() || monitorReadRun != monitorFillRun)
                                 return;
                             if (wanted != path) {
                                 // Started from the event loop, after this callback has returned,
                                 // so the reader is not asked for a new reading from within the
                                 // end of the old one.
                                 QTimer::singleShot(0, this, [this, wanted] { readSendungForMonitor(wanted); });
                                 return;
                             }
                             showSendungDocumentInMonitor(path, result->first, result->second);
                         });
}

// Replaces the monitor contents and starts the filling. A document that could not be opened or is
// empty returns before the tables are cleared, so the rows shown earlier stay.
void Senden::showSendungDocumentInMonitor(const QString &path, const QJsonObject &document, bool opened)
{
    if (!opened) {
        qDebug() << "Couldn't open send file." << path;
        return;
    }
    if (document.isEmpty())
        return;
    const QJsonObject frame = SendungJson::projectFrame(document);
    ui->tableWidget_destination_Tabelle->setRowCount(0);
    ui->tableWidget_target_Tabelle->setRowCount(0);
    // The rows go in in slices of a few milliseconds, so a sending of thousands of rows does not
    // hold up the window; another selection or a cleared monitor ends the filling. Each table
    // takes its first rows at once and the following ones as it is scrolled to its end.
    monitorFillRows.clear();
    // Both tables share one list, destination rows first. With 3 destination and 2 target rows,
    // monitorFillTargetStart is 3, monitorFillNext starts at 0 and monitorFillTargetNext at 3.
    for (const QString &table : {QStringLiteral("destination"), QStringLiteral("target")}) {
        if (table == QLatin1String("target"))
            monitorFillTargetStart = monitorFillRows.size();
        const QJsonObject rows = frame.value(table).toObject();
        for (auto it = rows.begin(); it != rows.end(); ++it)
            monitorFillRows.append({table, it.value().toObject()});
    }
    monitorFillNext = 0;
    monitorFillTargetNext = monitorFillTargetStart;
    // The limit counts rows per table, not both together.
    monitorFillLimit = kMonitorPageRows;
    monitorFillScheduled = false;
    // The new number makes slices still waiting for the previous sending return at once.
    fillMonitorSlice(++monitorFillRun);
    if (previewDialog && previewDialog->isVisible())
        updatePreviewFromFile(path);
}

// Tells whether a table has rows left within the current limit. The target index starts at
// monitorFillTargetStart, which must be subtracted: with start 3, limit 10 and next 13, ten rows
// are in and the answer is false.
bool Senden::monitorFillHasMore(bool target) const
{
    if (target)
        return monitorFillTargetNext < monitorFillRows.size()
               && monitorFillTargetNext - monitorFillTargetStart < monitorFillLimit;
    return monitorFillNext < monitorFillTargetStart && monitorFillNext < monitorFillLimit;
}

void Senden::fillMonitorSlice(quint64 run)
{
    if (run != monitorFillRun)
        return;
    monitorFillScheduled = false;
    // The first slice always takes a usual sending whole, so it shows at once.
    const qsizetype atLeast = monitorFillNext == 0 && monitorFillTargetNext == monitorFillTargetStart ? 50 : 0;
    qsizetype added = 0;
    QElapsedTimer slice;
    slice.start();
    // The first slice adds up to 50 rows however long they take; beyond that, and in later slices,
    // 30 ms is the bound. The time is checked between rows, so one slow row can exceed it.
    while ((monitorFillHasMore(false) || monitorFillHasMore(true)) && (added < atLeast || slice.elapsed() < 30)) {
        // A reference, so the increment below advances the right counter. Destination rows go
        // first, until they run out or reach the limit.
        qsizetype &next = monitorFillHasMore(false) ? monitorFillNext : monitorFillTargetNext;
        // The names refer into monitorFillRows, so the list must not change while this row is
        // being loaded.
        const auto &[table, row] = monitorFillRows.at(next++);
        QJsonObject one;
        // The loader expects an object of keyed rows, so the single row is wrapped under one key.
        one.insert(SendungJson::rowKey(0), row);
        loadMonitorTable(table, one);
        ++added;
    }
    if (monitorFillHasMore(false) || monitorFillHasMore(true)) {
        // While this is set, onMonitorScrolled does not start a second filling beside the waiting
        // slice.
        monitorFillScheduled = true;
        QTimer::singleShot(0, this, [this, run] { fillMonitorSlice(run); });
        return;
    }
    // Reaching this point may only mean that the page is full. The list is dropped when both
    // tables are complete, and an empty list tells onMonitorScrolled that nothing is left.
    if (monitorFillNext >= monitorFillTargetStart && monitorFillTargetNext >= monitorFillRows.size())
        monitorFillRows.clear();
    // Widths are measured once per page, not after each slice.
    ui->tableWidget_destination_Tabelle->resizeColumnsToContents();
    ui->tableWidget_target_Tabelle->resizeColumnsToContents();
}

// Loads the next page when a bar reaches its end. Any bar other than that of the target table
// counts as the destination bar.
void Senden::onMonitorScrolled(QScrollBar *bar, int value)
{
    if (!ui || value < bar->maximum() || monitorFillScheduled || monitorFillRows.isEmpty())
        return;
    const bool target = bar == ui->tableWidget_target_Tabelle->verticalScrollBar();
    // The limit is left out on purpose here: the question is whether the table has rows left at
    // all, since the limit is raised next.
    const bool waiting = target ? monitorFillTargetNext < monitorFillRows.size() : monitorFillNext < monitorFillTargetStart;
    if (!waiting)
        return;
    // The limit is shared, so scrolling one table to its end also lets the other take its next
    // rows. The unchanged run number continues the filling instead of restarting it.
    monitorFillLimit += kMonitorPageRows;
    fillMonitorSlice(monitorFillRun);
}

void Senden::loadMonitorTable(const QString &table, const QJsonObject &rows)
{
    fillMonitorTableFromJson(table, rows, ui->tableWidget_destination_Tabelle, ui->tableWidget_target_Tabelle);
}

// Takes the two tables as parameters, so it is not tied to the window's own monitor tables, which
// loadMonitorTable passes in.
void Senden::fillMonitorTableFromJson(const QString &table, const QJsonObject &rows, QTableWidget *destination,
                                      QTableWidget *target)
{
    const QStringList keys = rows.keys();
    for (const QString &key : keys) {
        const QJsonObject row = rows.value(key).toObject();
        const QPixmap picture = SendungJson::pictureFromBase64(row.value(QStringLiteral("picture")).toString());
        QString text = row.value(QStringLiteral("text")).toString();
        // A missing or empty text becomes "-" before removeComments runs, so the test sees the
        // text as stored.
        if (text.isEmpty())
            text = QStringLiteral("-");
        text = removeComments(text);
        const QString rate = row.value(QStringLiteral("rate")).toString();
        addMonitorTableRow(table, Qt::Checked, picture, text, rate, destination, target);
    }
}

void Senden::on_toolButton_newProject_clicked()
{
    resetSendeEditor();
}

// Accepts null and then does nothing. Setting the row count to 0 drops existing rows, so a filled
// table can be set up again.
void setupPreviewMonitorTable(QTableWidget *table)
{
    if (!table)
        return;
    // The columns must exist before the resize mode of column 2 is set, because the header can
    // only address existing sections.
    table->setColumnCount(4);
    table->setRowCount(0);
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table->setAlternatingRowColors(true);
    table->setWordWrap(true);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab reaches the table, whose rows the arrow keys and the page keys scroll.
    table->setFocusPolicy(Qt::StrongFocus);
    table->setShowGrid(false);
    table->setColumnWidth(0, 30);
    // Hidden, not removed, so the other columns keep the indexes 1 to 3.
    table->setColumnHidden(0, true);
    table->setColumnWidth(1, 70);
    // Column 2 is in Stretch mode, so it takes the free width and does not stay at 240.
    table->setColumnWidth(2, 240);
    table->setColumnWidth(3, 100);
}
