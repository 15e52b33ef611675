// The add menus above the two editor tables, and the lists of stored files that belong to the
// same group of editor operations.
#include "sending/Senden.h"

#include "app/core/AppPaths.h"
#include "app/core/Clock.h"
#include "ui_Senden.h"

#include <QCursor>
#include <QDir>
#include <QHeaderView>
#include <QMenu>

// Builds the add menu for one table and runs it at once. Each entry captures the table name by
// value and passes it on to the method that adds the row; "target" also gets the entries for the
// current client and the last photo, any other name the shorter menu.
void Senden::createMenu4AddButton(QString table)
{
    ui->tableWidget_target->horizontalHeader()->hide();
    ui->tableWidgetResult->horizontalHeader()->hide();

    // sender() gives the clicked button because the click slots call this method directly; without
    // a widget as sender the menu has no parent and opens near the cursor.
    QWidget *parent = qobject_cast<QWidget *>(sender());
    QMenu menu(parent);
    applyMenuStyle(&menu);

    const auto add = [this, &menu](const QString &text, auto action) {
        connect(menu.addAction(text), &QAction::triggered, this, action);
    };
    add(tr("Insert new line"), [this, table] { addNewLineActionFunction(table); });
    menu.addSeparator();
    if (table == QLatin1String("target")) {
        add(tr("Add current client"), [this, table] { clientChoosenToLoad_Senden(klientAktuell, table); });
        menu.addSeparator();
        add(tr("Add last photo taken"), [this, table] {
            if (lastAnalysisPicture.isNull()) {
                showMessage(tr("No analysis photo available."));
                return;
            }
            addBildTextRateRow(table, lastAnalysisPicture, QString(), QStringLiteral("Rate"), QJsonObject());
        });
        menu.addSeparator();
    }
    add(tr("Add client"), [this, table] {
        // The copy keeps the list steady while a client is being chosen.
        const QList<KlientStruct> clients = klientenListe;
        KlientStruct chosen;
        if (chooseClientFromList(clients, &chosen))
            clientChoosenToLoad_Senden(chosen, table);
    });
    add(tr("Add device"), [this, table] { addDevicesHandle(table); });
    add(tr("Add directive"), [this, table] { addDirektiveRow(table); });

    const QPoint position = parent ? parent->mapToGlobal(parent->rect().bottomLeft()) + QPoint(0, 2)
                                   : QCursor::pos() + QPoint(30, -150);
    // exec blocks until the menu closes, so the menu can live on the stack.
    menu.exec(position);
}

void Senden::on_toolButton_addPackageSenden_clicked()
{
    createMenu4AddButton(QStringLiteral("destination"));
}

void Senden::on_toolButton_addTargetSenden_clicked()
{
    createMenu4AddButton(QStringLiteral("target"));
}

namespace {

// Returns bare names without the folder path, sorted regardless of case. A missing folder gives an
// empty list, and a subfolder whose name ends in .json is listed too.
QStringList sendenJsonFilesOf(AppPaths::Folder folder)
{
    QDir dir(AppPaths::folder(folder));
    return dir.entryList({QStringLiteral("*.json")}, QDir::AllEntries | QDir::NoDotAndDotDot,
                         QDir::Name | QDir::IgnoreCase);
}

} // namespace

void Senden::createFileListAddAnalyse()
{
    fileListAddAnalyse = sendenJsonFilesOf(AppPaths::Folder::Tests);
}

void Senden::createFileListAddSave()
{
    fileListAddSave = sendenJsonFilesOf(AppPaths::Folder::DestinationTargetFiles);
}

QString Senden::createNameForSend()
{
    // Without an am/pm marker hh counts 24 hours, so three in the afternoon gives 15:00:00.
    return Clock::now().toString(QStringLiteral("yyyy-MM-dd__hh:mm:ss"));
}
