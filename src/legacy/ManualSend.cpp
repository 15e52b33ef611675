/*
 * Lets the user collect stored texts from database files and hand them over for sending. A click
 * on a file fills the table, the takeover button copies the ticked rows into two static lists, and
 * Ok emits those lists and empties them. Because the lists belong to no single dialog, entries can
 * be gathered from several files in turn, and they remain if the window is closed by other means
 * than Ok or Cancel.
 */
#include "legacy/ManualSend.h"
#include "widgets/OwnEventFilters.h"
#include "ui_ManualSend.h"

#include "app/core/AppPaths.h"
#include "app/core/OutsideText.h"
#include "legacy/core/ManualSendReader.h"
#include "widgets/CellWidgetItem.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>

namespace {

// The entries taken over, shared by every dialog: names and send texts, index-aligned.
QStringList &takenOverNames()
{
    static QStringList names;
    return names;
}

QStringList &takenOverTexts()
{
    static QStringList texts;
    return texts;
}

QTableWidgetItem *manualSendHeader(const QString &text, const QString &toolTip)
{
    auto *item = new QTableWidgetItem(text);
    item->setToolTip(toolTip);
    return item;
}

} // namespace

ManualSend::ManualSend(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ManualSend)
{
    // This has to come first, as everything below uses the widgets it creates. It also connects
    // the on_..._clicked slots by name, so renaming a button or its slot breaks the link without a
    // compile error.
    ui->setupUi(this);
    fillDatabaseList();
    connect(ui->listWidget_Files, &QListWidget::itemClicked, this, &ManualSend::itemClicked);
    // Mouse events over the cells arrive at the table's viewport, so a filter on the table itself
    // would miss them.
    ui->tableWidget_inhaltDatenbank->viewport()->installEventFilter(this);
}

// eventFilter reads `ui`, but the watched table is a child widget that is destroyed only later, by
// the base class. The filters must therefore be gone before `ui` is deleted.
ManualSend::~ManualSend()
{
    // Nothing the window watches reaches it while it goes.
    OwnEventFilters::removeAll(this);
    delete ui;
    ui = nullptr;
}

void ManualSend::fillDatabaseList()
{
    ui->listWidget_Files->clear();
    const QDir folder(AppPaths::folder(AppPaths::Folder::Databases));
    // The entries are bare file names; itemClicked puts the same folder in front of them again.
    ui->listWidget_Files->addItems(folder.entryList({QStringLiteral("*.pro")}));
}

void ManualSend::itemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    qDebug() << "row [" << ui->listWidget_Files->row(item) << "] == " << item->text();
    const QString path = AppPaths::folder(AppPaths::Folder::Databases) + QLatin1Char('/') + item->text();
    const ManualSendColumns columns = readManualSendColumns(path);

    QTableWidget *table = ui->tableWidget_inhaltDatenbank;
    table->setRowCount(int(columns.names.size()));
    table->setColumnCount(3);
    table->setHorizontalHeaderItem(0, manualSendHeader(tr("Send"), tr("Check to send.")));
    table->setHorizontalHeaderItem(1, manualSendHeader(tr("Name"), tr("Name")));
    table->setHorizontalHeaderItem(2, manualSendHeader(tr("Text to be sent"), tr("Send text")));
    // The header's own minimum follows the table's 14-point font and would widen the box column.
    table->horizontalHeader()->setMinimumSectionSize(24);
    table->setColumnWidth(0, 24);
    table->setColumnWidth(1, 250);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);

    // Row 0 is the database's information row: it stays empty.
    for (int i = 1; i < columns.names.size(); ++i) {
        // The table takes ownership of the items, and setItem deletes the one a previously shown
        // file left in the cell.
        auto *name = new QTableWidgetItem(columns.names.at(i));
        name->setToolTip(OutsideText::toolTip(columns.names.at(i)));
        table->setItem(i, 1, name);
        // The text list may be shorter than the name list; the missing texts are shown as empty.
        table->setItem(i, 2, new QTableWidgetItem(i < columns.texts.size() ? columns.texts.at(i) : QString()));
    }
    // The boxes get a loop of their own because a name of one blank ends them, while names and
    // texts go on to the last row. If row 3 is the first with such a name, rows 1 and 2 get a box,
    // and nothing from row 3 on gets one in this pass.
    for (int i = 1; i < columns.names.size(); ++i) {
        if (columns.names.at(i) == QLatin1String(" "))
            break;
        auto *cell = new QWidget;
        cell->setToolTip(tr("Check for sending."));
        auto *layout = new QHBoxLayout(cell);
        // The box sits inside a plain widget so that it can be centred; sendCheckBox therefore
        // searches the cell's children rather than casting the cell widget.
        layout->addWidget(new QCheckBox);
        layout->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        layout->setContentsMargins(0, 0, 0, 0);
        CellWidgetItem::place(table, i, 0, cell);
    }
}

// Gives null for a row whose first cell holds no widget, such as the information row, so callers
// must test the result.
QCheckBox *ManualSend::sendCheckBox(int row) const
{
    QWidget *cell = ui->tableWidget_inhaltDatenbank->cellWidget(row, 0);
    return cell ? cell->findChild<QCheckBox *>() : nullptr;
}

// Makes the whole first column clickable: a left release on a cell beside its box toggles the box
// too. Returning true keeps that release from the table, and everything else goes on to the base
// class.
bool ManualSend::eventFilter(QObject *watched, QEvent *event)
{
    QTableWidget *table = ui->tableWidget_inhaltDatenbank;
    if (watched == table->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // The event position is relative to the viewport, which is what indexAt expects.
            const QModelIndex index = table->indexAt(mouse->position().toPoint());
            if (index.isValid() && index.column() == 0) {
                if (QCheckBox *box = sendCheckBox(index.row())) {
                    box->toggle();
                    event->accept();
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ManualSend::on_pushButton_takeover_clicked()
{
    QTableWidget *table = ui->tableWidget_inhaltDatenbank;
    QStringList taken;
    for (int row = 0; row < table->rowCount(); ++row) {
        QCheckBox *box = sendCheckBox(row);
        if (!box || !box->isChecked())
            continue;
        const QString name = table->item(row, 1) ? table->item(row, 1)->text() : QString();
        const QString text = table->item(row, 2) ? table->item(row, 2)->text() : QString();
        // Both lists grow together, even by an empty text, because the receiver pairs names and
        // texts by index.
        takenOverNames() << name;
        takenOverTexts() << text;
        taken << name;
        qDebug() << "nameItem" << name;
        // Clearing the tick keeps the next press from taking the same row again. A row ticked anew
        // is added a second time, as duplicates are not checked.
        box->setChecked(false);
    }
    // Only the names of this press are appended, since the list widget already shows the earlier
    // ones.
    ui->listWidget->addItems(taken);
}

void ManualSend::on_pushButton_Ok_clicked()
{
    // The signal has to go out before the lists are cleared, or the receivers would get nothing.
    emit OkClicked(takenOverNames(), takenOverTexts());
    takenOverNames().clear();
    takenOverTexts().clear();
    close();
}

// Discards everything taken over so far, including entries gathered in another dialog, since the
// lists are shared.
void ManualSend::on_pushButton_cancel_clicked()
{
    close();
    takenOverNames().clear();
    takenOverTexts().clear();
}
