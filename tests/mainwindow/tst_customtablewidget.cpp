// The table that sorts itself on header clicks.
#include "TestMain.h"

#include "mainwindow/CustomTableWidget.h"

#include <QHeaderView>

namespace {

// A table of 8 columns; column c of row r holds the text given for that row and column.
void fill(CustomTableWidget &table, const QList<QStringList> &rows)
{
    // The size has to be set before the items, because setItem does not place an item in a row the
    // table does not have yet.
    table.setColumnCount(8);
    table.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            table.setItem(r, c, new QTableWidgetItem(rows[r][c]));
}

// Reads the rows in their present order, so a test sees the result of a sort. A cell without an
// item counts as an empty text and keeps its place in the list.
QStringList column(const QTableWidget &table, int c)
{
    QStringList texts;
    for (int r = 0; r < table.rowCount(); ++r)
        texts << (table.item(r, c) ? table.item(r, c)->text() : QString());
    return texts;
}

void clickHeader(QTableWidget &table, int section)
{
    // The section position is relative to the header's viewport, so the click goes to the viewport
    // and not to the header itself. With sections 100 wide, section 6 is clicked at x = 650, which
    // must lie inside the shown width.
    QHeaderView *header = table.horizontalHeader();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The texts tell sorting rules apart: "C" comes before "a" only when case counts, and "10" before
// "2" only when numbers are compared as text.
const QList<QStringList> kRows = {
    {"b", "10", "", "", "", "", "Mo", "2024-01-02 10:00:00"},
    {"a", "9", "", "", "", "", "Di", "2023-12-31 23:59:59"},
    {"C", "2", "", "", "", "", "Mi", "2024-01-02 09:00:00"},
};

} // namespace

class TestCustomTableWidget : public QObject
{
    Q_OBJECT

private slots:
    void clicksAlternateWhicheverColumn()
    {
        CustomTableWidget table;
        fill(table, kRows);
        table.resize(900, 300);
        table.show();

        // The first click on a section sorts ascending, the second one on the same section
        // descending.
        clickHeader(table, 0);
        QCOMPARE(column(table, 0), QStringList({"C", "a", "b"})); // case-sensitive text order
        clickHeader(table, 0);
        QCOMPARE(column(table, 0), QStringList({"b", "a", "C"}));
        clickHeader(table, 1); // another column: ascending again, numbers compared as text
        QCOMPARE(column(table, 1), QStringList({"10", "2", "9"}));
        QCOMPARE(table.horizontalHeader()->sortIndicatorSection(), 1);
        QCOMPARE(table.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        clickHeader(table, 1);
        QCOMPARE(column(table, 1), QStringList({"9", "2", "10"}));
        QCOMPARE(table.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    void columnSixSortsByColumnSeven()
    {
        CustomTableWidget table;
        fill(table, kRows);
        table.onHeaderClicked(6);
        QCOMPARE(column(table, 7), QStringList({"2023-12-31 23:59:59", "2024-01-02 09:00:00", "2024-01-02 10:00:00"}));
        QCOMPARE(column(table, 6), QStringList({"Di", "Mi", "Mo"}));
        // The weekday texts would give Di, Mi, Mo alphabetically too, so the indicator on section
        // 7 is what shows the column really used.
        QCOMPARE(table.horizontalHeader()->sortIndicatorSection(), 7);
        table.onHeaderClicked(6);
        QCOMPARE(column(table, 6), QStringList({"Mo", "Mi", "Di"}));
    }

    void withBuiltInSortingTheHandlerDecides()
    {
        CustomTableWidget table;
        fill(table, kRows);
        // QTableWidget now sorts by the clicked section on its own as well; the indicator must
        // still end on 7, not on 6.
        table.setSortingEnabled(true);
        table.resize(900, 300);
        table.show();
        clickHeader(table, 6);
        QCOMPARE(column(table, 6), QStringList({"Di", "Mi", "Mo"}));
        QCOMPARE(table.horizontalHeader()->sortIndicatorSection(), 7);
    }

    void tableWithoutColumnSeven()
    {
        CustomTableWidget table;
        // Seven columns end at index 6, so the column that clicks on 6 sort by does not exist.
        table.setColumnCount(7);
        table.setRowCount(2);
        table.setItem(0, 6, new QTableWidgetItem(QStringLiteral("z")));
        table.setItem(1, 6, new QTableWidgetItem(QStringLiteral("y")));
        table.onHeaderClicked(6);
        QCOMPARE(column(table, 6), QStringList({"z", "y"})); // nothing to sort by: order kept
        table.onHeaderClicked(6);
        QCOMPARE(table.rowCount(), 2);
    }
};

QIVO_TEST_MAIN(TestCustomTableWidget)
#include "tst_customtablewidget.moc"
