// The print list's selection table: one row per entry with a check box per printable part,
// a row of column check boxes and a remove button per entry.
#include "mainwindow/Camera.h"

#include "widgets/WholeTitles.h"
#include "mainwindow/CameraForm.h"
#include "widgets/CellWidgetItem.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>

#include <iterator>

namespace {

// Fills the selection table of the print list and keeps its check boxes, the flags in druckList
// and the print preview in step. Table row 0 holds the column boxes, and row i + 1 belongs to
// druckList entry i; building, removal and renumbering all rely on this offset. A box of an entry
// carries its list index in the property named here, and its handler uses that index to write the
// flag. A column box writes no flags itself: it sets the boxes below it, whose handlers do so.
const char *const kPrintListIndexProperty = "druckListIndex";

// The flag of an entry that a column of the selection table shows (column 0 the entry text).
bool *printFlagOfColumn(DatenbankForm &entry, int column)
{
    // Returning a pointer lets one mapping serve both reading and writing. Other columns, such as
    // the remove column 10, give nullptr, so callers test the result first. The pointer leads into
    // the entry itself and must not be kept across changes to the list.
    switch (column) {
    case 0: return &entry.isDatenbankeintragForPrint;
    case 1: return &entry.isBildForPrint;
    case 2: return &entry.isIntensitaetForPrint;
    case 3: return &entry.isDatenbankNameForPrint;
    case 4: return &entry.isBeschreibungForPrint;
    case 5: return &entry.isSendetextForPrint;
    case 6: return &entry.isFokustextForPrint;
    case 7: return &entry.isKreisDiagrammForPrint;
    case 8: return &entry.isBalkenDiagrammForPrint;
    case 9: return &entry.isLegendeForPrint;
    default: return nullptr;
    }
}

// Adding the content to the layout makes the holder its parent. The search for a box in a cell and
// the search for a remove button's row both depend on this nesting.
QWidget *centredCellHolder(QWidget *content)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(content);
    holder->setStyleSheet(QStringLiteral("background: transparent;"));
    return holder;
}

QCheckBox *checkBoxInPrintCell(QTableWidget *table, int row, int column)
{
    // The box is a child of the cell's holder, not the cell widget itself. Cells without a widget
    // or without a box give nullptr.
    QWidget *cell = table->cellWidget(row, column);
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

} // namespace

void Camera::createTableWidgetSelectionPrintHeader()
{
    QTableWidget *table = ui->tableWidget_printSelection;
    QHeaderView *header = table->horizontalHeader();
    // Column 0 holds the entry text and takes the width that the other columns leave over.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // The check-box columns keep their narrow width unless their header needs more ("Senden").
    for (int column = 1; column < table->columnCount(); ++column)
        header->resizeSection(column, qMax(header->defaultSectionSize(), header->sectionSizeHint(column)));
    // The short titles of the check-box columns name the part of the print in full as tool tip.
    const char *const wholeTitles[] = {"Ergebnis",      "Bild",           "Intensität", "Datenbankname",
                                       "Beschreibung",  "Sendetext",      "Fokustext",  "Kreisdiagramm",
                                       "Balkendiagramm", "Legende",       "Entfernen"};
    // Both limits are needed: the table may have fewer columns than there are titles, or more.
    for (int column = 0; column < table->columnCount() && column < int(std::size(wholeTitles)); ++column)
        if (QTableWidgetItem *title = table->horizontalHeaderItem(column))
            title->setToolTip(QString::fromUtf8(wholeTitles[column]));
    // A larger type widens the columns to their titles again.
    WholeTitles::of(table);
    table->verticalHeader()->hide();
    // Mouse events of a table arrive at its viewport, so a filter on the table itself would not
    // see them.
    table->viewport()->installEventFilter(this);
}

void Camera::createTableWidgetSelectionPrintTable()
{
    if (!ui)
        return;
    QTableWidget *table = ui->tableWidget_printSelection;
    table->setRowCount(0);
    const int count = int(druckList.size());
    QProgressDialog progress(tr("Creating table..."), tr("Cancel"), 0, count, this);
    progress.setMinimumDuration(100);
    progress.setWindowModality(Qt::WindowModal);

    // The row of column boxes has none in column 0, which shows text.
    table->insertRow(0);
    for (int column = 1; column <= 9; ++column)
        CellWidgetItem::place(table, 0, column, createCheckboxForColumn(column));
    // Three entries give four rows, so the loop can fill row i + 1 without inserting.
    table->setRowCount(count + 1);
    for (int i = 0; i < count; ++i) {
        // With a window-modal dialog setValue also processes events, which is how a click on
        // Cancel gets through to the check below.
        progress.setValue(i);
        if (progress.wasCanceled())
            break;
        for (int column = 1; column <= 9; ++column)
            CellWidgetItem::place(table, i + 1, column, createCheckboxWidgetPrintPartsForPrintTable(i, column));
        auto *remove = new QPushButton;
        remove->setIcon(QIcon(QStringLiteral(":/icons/remove.png")));
        remove->setIconSize(QSize(14, 14));
        remove->setStyleSheet(QStringLiteral("background: transparent;"));
        remove->setAccessibleName(tr("Aus dem Druck nehmen: %1").arg(druckList.at(i).text));
        CellWidgetItem::place(table, i + 1, 10, centredCellHolder(remove));
        // The button is captured instead of its row, because rows move up when an earlier entry is
        // removed.
        connect(remove, &QPushButton::clicked, this, [this, remove] { onPrintRemoveButtonClicked(remove); });
        if (!druckList.at(i).text.isEmpty())
            table->setItem(i + 1, 0, new QTableWidgetItem(druckList.at(i).text));
    }
    ui->listWidget_protokollOptions->setVisible(druckMitProtokoll);
    progress.setValue(count);
    updatePrintEmptyHint();
}

QString Camera::printColumnTitle(int column) const
{
    // Titles broken over several lines become one line for the accessible names; a column without
    // a header item gives an empty string.
    const QTableWidgetItem *title = ui->tableWidget_printSelection->horizontalHeaderItem(column);
    return title ? title->text().simplified() : QString();
}

QWidget *Camera::createCheckboxWidgetPrintPartsForPrintTable(int index, int index_Y)
{
    auto *box = new QCheckBox;
    box->setProperty(kPrintListIndexProperty, index);
    // Stays true for an index outside the list or a column without a flag.
    bool checked = true;
    if (index >= 0 && index < druckList.size()) {
        if (bool *flag = printFlagOfColumn(druckList[index], index_Y))
            checked = *flag;
    }
    // Set before the signal is connected, so that building the table neither writes flags nor
    // rebuilds the preview for each box.
    box->setChecked(checked);
    box->setStyleSheet(QStringLiteral("background: transparent;"));
    box->setAccessibleName(tr("%1 drucken: %2")
                               .arg(printColumnTitle(index_Y),
                                    index >= 0 && index < druckList.size() ? druckList.at(index).text : QString()));
    connect(box, &QCheckBox::stateChanged, this,
            [this, box, index_Y](int state) { onPrintPartCheckStateChanged(box, index_Y, Qt::CheckState(state)); });
    return centredCellHolder(box);
}

void Camera::onPrintPartCheckStateChanged(QCheckBox *box, int column, Qt::CheckState state)
{
    // Read at the time of the change, since the index is renumbered when entries are removed.
    const int index = box->property(kPrintListIndexProperty).toInt();
    if (index < 0 || index >= druckList.size())
        return;
    if (bool *flag = printFlagOfColumn(druckList[index], column))
        *flag = state == Qt::Checked;
    if (printColumnToggleActive) {
        // While a whole column switches, rebuild only once every box shows the same state.
        QTableWidget *table = ui->tableWidget_printSelection;
        bool anyChecked = false;
        bool anyUnchecked = false;
        // Row 0 counts too, as the column box already has its new state. With three checked
        // entries being switched off, the first two changes still meet a checked box and return;
        // the third finds four unchecked boxes and goes on to the preview.
        for (int row = 0; row < table->rowCount(); ++row) {
            if (QCheckBox *other = checkBoxInPrintCell(table, row, column)) {
                (other->isChecked() ? anyChecked : anyUnchecked) = true;
                if (anyChecked && anyUnchecked)
                    return;
            }
        }
    }
    createPrintPreview();
}

QWidget *Camera::createCheckboxForColumn(int column)
{
    auto *box = new QCheckBox;
    // The column box starts checked whatever the entries' flags say, and being set before the
    // connection it does not switch them.
    box->setChecked(true);
    box->setStyleSheet(QStringLiteral("background: transparent;"));
    box->setAccessibleName(tr("%1 in allen Zeilen drucken").arg(printColumnTitle(column)));
    connect(box, &QCheckBox::stateChanged, this, [this, column](int state) {
        // The handlers of the boxes run inside setChecked, so the flag covers them all by the time
        // it is cleared.
        printColumnToggleActive = true;
        QTableWidget *table = ui->tableWidget_printSelection;
        for (int row = 1; row < table->rowCount(); ++row)
            if (QCheckBox *part = checkBoxInPrintCell(table, row, column))
                part->setChecked(state != Qt::Unchecked);
        printColumnToggleActive = false;
        createPrintPreview();
    });
    return centredCellHolder(box);
}

void Camera::onPrintRemoveButtonClicked(QPushButton *button)
{
    QTableWidget *table = ui->tableWidget_printSelection;
    int row = -1;
    for (int r = 1; r < table->rowCount(); ++r) {
        // Identifies the row by the holder around the button, as a row number stored earlier could
        // be outdated.
        if (table->cellWidget(r, 10) == button->parentWidget()) {
            row = r;
            break;
        }
    }
    if (row < 1 || row - 1 >= druckList.size())
        return;
    // Row 3 stands for list index 2. The list and the table lose the entry together to keep the
    // offset of one.
    druckList.removeAt(row - 1);
    table->removeRow(row);
    createPrintPreview();
    // Boxes below the removed row still carry an index that is one too high and would write to the
    // wrong entry. After row 2 is removed, the box with index 2 moves from row 3 to row 2 and gets
    // index 1.
    for (int r = 1; r < table->rowCount(); ++r)
        for (int column = 0; column < table->columnCount(); ++column)
            if (QWidget *cell = table->cellWidget(r, column))
                for (QCheckBox *box : cell->findChildren<QCheckBox *>())
                    box->setProperty(kPrintListIndexProperty, r - 1);
}
