// The follow-up window's results table: one row per result, one column per test, check boxes
// that choose the results for charts and print, and edits written back into the file.
#include "analysis/TestWiederholung.h"

#include "app/core/OutsideText.h"

#include "analysis/core/FollowUpDocument.h"
#include "app/Prompt.h"
#include "ui_TestWiederholung.h"
#include "widgets/CellWidgetItem.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int kFollowUpRowHeight = 17;

// A container with one centred check box, as column 0 and the header hold them.
QWidget *followUpCheckBoxContainer(QWidget *parent, const QString &toolTip, QCheckBox **box)
{
    // The layout in the container is what centres the box, since a widget placed straight into a
    // cell would fill it. The box belongs to the container and is handed back through the pointer.
    // It is ticked before any caller can connect to it, so building a table triggers no chart
    // update.
    auto *container = new QWidget(parent);
    container->setToolTip(toolTip);
    auto *layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    *box = new QCheckBox(container);
    (*box)->setTristate(false);
    (*box)->setChecked(true);
    layout->addWidget(*box);
    return container;
}

// Looks the box up through the cell widget, and gives null if the cell has none, so callers have
// to test the result.
QCheckBox *followUpRowCheckBox(const QTableWidget *table, int row)
{
    QWidget *cell = table->cellWidget(row, 0);
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

} // namespace

QString TestWiederholung::cellText(int intensity) const
{
    return FollowUpDocument::isUntested(intensity) ? tr("ungetestet") : QString::number(intensity);
}

// Builds the table anew from analysisJson. The rows come from the first test, and each test adds
// one column from 3 on. All check boxes are replaced by ticked ones, so an earlier selection does
// not survive a refill.
void TestWiederholung::fillTableWidget()
{
    QTableWidget *table = ui->tableWidget;
    // Without this, each item set below would be reported as a change, and slotTableItemChanged
    // treats a change as an edit and writes the file.
    const QSignalBlocker blocker(table);

    const QString choose = tr("Choose multiple results.");
    const auto header = [table](int column, const QString &text, const QString &toolTip) {
        auto *item = new QTableWidgetItem(text);
        item->setToolTip(toolTip);
        table->setHorizontalHeaderItem(column, item);
    };
    header(0, tr(""), choose);
    header(1, tr("Result"), tr("Result"));
    header(2, tr("Database"), tr("Database"));
    table->verticalHeader()->hide();
    if (analysisJson.isEmpty())
        return;

    // QJsonObject returns its keys sorted, so the order of the columns is stable.
    // slotTableItemChanged relies on the same order to get from a column back to its test.
    const QStringList testKeys = analysisJson.keys();
    const QStringList rowKeys = FollowUpDocument::analysisRowKeys(analysisJson);
    const QJsonObject analysisRows = FollowUpDocument::firstTest(analysisJson).value(QStringLiteral("destination")).toObject();
    table->setRowCount(int(rowKeys.size()));
    // Three fixed columns come before the tests: check box, result and database. Two tests make
    // five columns.
    table->setColumnCount(int(testKeys.size()) + 3);

    QHeaderView *horizontal = table->horizontalHeader();
    if (headerCheckBoxContainer)
        headerCheckBoxContainer->deleteLater();
    // The box is a child of the header's viewport, laid over section 0, because a header section
    // cannot hold a widget itself. Both pointers are replaced together, so they refer to the same
    // new container.
    headerCheckBoxContainer = followUpCheckBoxContainer(horizontal->viewport(), choose, &headerCheckBox);
    headerCheckBoxContainer->setObjectName(QStringLiteral("headerCheckBoxContainer"));
    headerCheckBox->setAccessibleName(tr("Alle Ergebnisse wählen"));
    connect(headerCheckBox, &QCheckBox::stateChanged, this, &TestWiederholung::onHeaderCheckBoxStateChanged);
    // The header outlives every refill, so without UniqueConnection each call would add one more
    // connection and the geometry would be set several times per change. The check box is new each
    // time and needs no such care.
    connect(horizontal, &QHeaderView::sectionResized, this, &TestWiederholung::syncHeaderCheckBoxGeometry,
            Qt::UniqueConnection);
    connect(horizontal, &QHeaderView::geometriesChanged, this, &TestWiederholung::syncHeaderCheckBoxGeometry,
            Qt::UniqueConnection);
    syncHeaderCheckBoxGeometry();

    QList<QJsonObject> tests;
    for (int j = 0; j < testKeys.size(); ++j) {
        tests << analysisJson.value(testKeys.at(j)).toObject();
        // A date that cannot be read gives an empty column title; the column itself is still shown
        // with its values.
        const QDateTime date = QDateTime::fromString(tests.last().value(QStringLiteral("datum")).toString(), Qt::ISODateWithMs);
        header(3 + j, date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString(), tr("Result"));
    }

    for (int i = 0; i < rowKeys.size(); ++i) {
        QCheckBox *box = nullptr;
        CellWidgetItem::place(table, i, 0, followUpCheckBoxContainer(table, choose, &box));
        connect(box, &QCheckBox::stateChanged, this, &TestWiederholung::stateChangedCheckBoxTable);

        const QJsonObject row = analysisRows.value(rowKeys.at(i)).toObject();
        box->setAccessibleName(tr("Ergebnis wählen: %1").arg(row.value(QLatin1String("text")).toString()));
        // Pairs each text column with its JSON field. slotTableItemChanged uses the same pairs in
        // the other direction, so both places have to change together.
        for (const auto &[column, field] : {std::pair{1, "text"}, std::pair{2, "datenbankName"}}) {
            const QString text = row.value(QLatin1String(field)).toString();
            auto *item = new QTableWidgetItem(text);
            item->setToolTip(OutsideText::toolTip(text));
            table->setItem(i, column, item);
        }
        table->setRowHeight(i, kFollowUpRowHeight);

        for (int j = 0; j < tests.size(); ++j) {
            // The value is looked up by row number, not by the row's key, so row i means the i-th
            // entry in each test.
            auto *item = new QTableWidgetItem(cellText(FollowUpDocument::intensityAt(tests.at(j), i)));
            item->setTextAlignment(Qt::AlignCenter);
            table->setItem(i, 3 + j, item);
        }
    }
    // Every column is as wide as its title and texts (a date, "Datenbank", the results' names);
    // the last takes what room is left. A year of tests on a narrow window scrolls sideways
    // rather than cutting its dates or names.
    for (int column = 1; column < table->columnCount(); ++column)
        horizontal->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    horizontal->setStretchLastSection(true);
    table->setColumnWidth(0, 10);
    table->scrollToBottom();

    updateHeaderCheckBoxState();
}

// The new state is not needed, because the header box and the charts are both worked out from all
// the boxes.
void TestWiederholung::stateChangedCheckBoxTable(int state)
{
    Q_UNUSED(state)
    updateHeaderCheckBoxState();
    updateCharts();
}

// The header box is ticked only if every row is: one unticked row out of ten clears it, and so
// does a table without rows.
void TestWiederholung::updateHeaderCheckBoxState()
{
    if (!headerCheckBox)
        return;
    const QTableWidget *table = ui->tableWidget;
    bool all = table->rowCount() > 0;
    for (int row = 0; all && row < table->rowCount(); ++row) {
        const QCheckBox *box = followUpRowCheckBox(table, row);
        all = box && box->isChecked();
    }
    // Without the blocker, unticking a single row would clear the header box, and its slot would
    // then untick all the other rows.
    const QSignalBlocker blocker(headerCheckBox);
    headerCheckBox->setChecked(all);
}

// Passes the header's state on to all rows. Their signals are blocked, so fifty rows lead to one
// chart update at the end instead of fifty.
void TestWiederholung::onHeaderCheckBoxStateChanged(int state)
{
    const QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QCheckBox *box = followUpRowCheckBox(table, row)) {
            const QSignalBlocker blocker(box);
            box->setChecked(state == Qt::Checked);
        }
    }
    updateCharts();
}

// The box only floats over the header and does not follow it by itself, so its rectangle is taken
// from section 0 again whenever the header reports a new size or geometry.
void TestWiederholung::syncHeaderCheckBoxGeometry()
{
    if (!ui || !headerCheckBoxContainer)
        return;
    const QHeaderView *header = ui->tableWidget->horizontalHeader();
    if (!header)
        return;
    headerCheckBoxContainer->setGeometry(header->sectionViewportPosition(0), 0, header->sectionSize(0), header->height());
    headerCheckBoxContainer->show();
}

// Shows the name of the selected result and moves the focus to the slider, so the arrow keys set a
// value for this row at once.
void TestWiederholung::zeileGewaehltInTableWidget()
{
    const int row = ui->tableWidget->currentRow();
    if (row < 0)
        return;
    const QTableWidgetItem *item = ui->tableWidget->item(row, 1);
    if (!item)
        return;
    ui->label_inTableGewaehlterWert->setText(item->text());
    ui->horizontalSlider->setFocus(Qt::OtherFocusReason);
}

// Takes an edited cell into analysisJson and writes the file. Names and database names go to the
// result's text fields, while columns from 3 on are values of one test. Column 0 holds no data and
// is ignored.
void TestWiederholung::slotTableItemChanged(QTableWidgetItem *item)
{
    if (!item || item->column() == 0 || analysisJson.isEmpty())
        return;
    const QJsonValue destination = FollowUpDocument::firstTest(analysisJson).value(QStringLiteral("destination"));
    const int row = item->row();
    // The rows were made from the first test's entries, so a row beyond their number has nothing
    // to store into.
    if (!destination.isObject() || row < 0 || row >= destination.toObject().size())
        return;
    const int column = item->column();
    const QString text = item->text().trimmed();
    // The refill and setText below change items themselves; unblocked, they would call this slot
    // again and write the file again.
    const QSignalBlocker blocker(ui->tableWidget);

    if (column == 1 || column == 2) {
        FollowUpDocument::setAnalysisRowField(analysisJson, row,
                                              column == 1 ? QStringLiteral("text") : QStringLiteral("datenbankName"),
                                              text);
        writeDocument(column == 1 ? "Couldn't open save file in slotTableItemChanged (col == 1)"
                                  : "Couldn't open save file in slotTableItemChanged (col == 2)");
        fillTableWidget();
        if (column == 1)
            updateCharts();
        return;
    }
    // Column 5 belongs to test 2, the third key in sorted order.
    const int test = column - 3;
    if (test >= analysisJson.size())
        return;
    const QString testKey = analysisJson.keys().at(test);
    if (!analysisJson.value(testKey).toObject().value(QStringLiteral("destination")).isObject())
        return;
    const FollowUpDocument::TypedValue typed = FollowUpDocument::parseTypedValue(text);
    // Nothing has been stored at this point, so filling the table again puts the old value back in
    // place of the rejected text.
    if (!typed.valid) {
        Prompt::information(this, tr("Ungültiger Wert"),
                            tr("Bitte einen ganzzahligen Wert zwischen 0 und 100 oder 'n.t.' eingeben."));
        fillTableWidget();
        updateCharts();
        return;
    }
    // The value is set in memory first. The cell and the charts therefore show it even if the
    // write fails, in line with the message writeDocument gives.
    FollowUpDocument::setIntensity(analysisJson, test, row, typed.value);
    writeDocument("Couldn't open save file in slotTableItemChanged (col >= 3)");
    // The cell shows what was stored (a clamped number, or untested).
    item->setText(cellText(typed.value));
    updateCharts();
}

// Gives the names in table order. A ticked row without an item still adds an empty name, so the
// list has one entry per ticked row and matches checkedRowIndices.
QStringList TestWiederholung::checkedResultNames() const
{
    QStringList names;
    const QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QCheckBox *box = followUpRowCheckBox(table, row);
        if (box && box->isChecked())
            names << (table->item(row, 1) ? table->item(row, 1)->text() : QString());
    }
    return names;
}

QList<int> TestWiederholung::checkedRowIndices() const
{
    QList<int> rows;
    const QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QCheckBox *box = followUpRowCheckBox(table, row);
        if (box && box->isChecked())
            rows << row;
    }
    return rows;
}

// Copies the ticked rows into another table without the check box column, so column 1 here becomes
// column 0 there. Unlike the print, it takes the database names in every case.
void TestWiederholung::fillSelectedTable(QTableWidget *selectedTable)
{
    const QTableWidget *table = ui->tableWidget;
    // A table without columns would give -1, which is raised to 0.
    const int columns = std::max(0, table->columnCount() - 1);
    selectedTable->setColumnCount(columns);
    QStringList labels;
    for (int column = 1; column <= columns; ++column) {
        const QTableWidgetItem *header = table->horizontalHeaderItem(column);
        labels << (header ? header->text() : QString());
    }
    selectedTable->setHorizontalHeaderLabels(labels);
    for (int column = 0; column < columns; ++column) {
        if (QTableWidgetItem *header = selectedTable->horizontalHeaderItem(column)) {
            QFont font = header->font();
            // The fonts have to be set before the columns and rows are fitted below, since their
            // sizes are measured from them.
            font.setPointSize(40);
            header->setFont(font);
        }
    }
    const QList<int> rows = checkedRowIndices();
    selectedTable->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        for (int column = 1; column <= columns; ++column) {
            const QTableWidgetItem *source = table->item(rows.at(i), column);
            auto *copy = new QTableWidgetItem(source ? source->text() : QString());
            QFont font = copy->font();
            font.setPointSize(28);
            copy->setFont(font);
            copy->setTextAlignment(Qt::AlignCenter);
            selectedTable->setItem(i, column - 1, copy);
        }
    }
    // With the scroll bars off, nothing outside the visible area could be reached, so columns and
    // rows are fitted to their contents first and the widget's size is fixed last.
    selectedTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    selectedTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    selectedTable->resizeColumnsToContents();
    selectedTable->resizeRowsToContents();
    selectedTable->adjustSize();
    selectedTable->setFixedSize(selectedTable->size());
}
