// The sync centre object: construction and wiring, the row builder, the select-all boxes, the
// signal that tells the main window whether files wait, closing and destruction.
#include "network/SyncCenter.h"

#include "mainwindow/CustomTableWidget.h"
#include "network/SyncTableRows.h"
#include "network/core/BackgroundStep.h"
#include "ui_SyncCenter.h"
#include "widgets/ScreenReaderNames.h"

#include <QPushButton>

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalBlocker>

#include <vector>

SyncCenter::SyncCenter(QWidget *parent)
    : QDialog(parent)
    , networkManager(new QNetworkAccessManager(this))
    , ui(new Ui_SyncCenter)
{
    SyncFile::registerMetaTypes();
    ui->setupUi(this);
    nameForScreenReaders({{ui->tableWidget_filesForSyncing, tr("Dateien zum Abgleich")},
                          {ui->tableWidget_factoryDatabases, tr("Datenbanken des Herstellers")},
                          {ui->tableWidget_communityDatabases, tr("Community-Datenbanken")},
                          {ui->tableWidget_archivesInCloud, tr("Archive in der Cloud")},
                          {ui->tableWidget_removeFilesFromServer, tr("Dateien in der Cloud")}});

    connectCheckBoxToTable(ui->checkBox_selectAll_filesDownload, ui->tableWidget_filesForSyncing);
    connectCheckBoxToTable(ui->checkBox_allItemsArchiveInCloud, ui->tableWidget_archivesInCloud);
    connectCheckBoxToTable(ui->checkBox_selectAllFilesRemove, ui->tableWidget_removeFilesFromServer);
    connectCheckBoxToTable(ui->checkBox_checkAllFactoryDatabases, ui->tableWidget_factoryDatabases);
    connectCheckBoxToTable(ui->checkBox_checkAllCommunityDatabases, ui->tableWidget_communityDatabases);

    for (int which = 0; which < SyncTableRows::kTableCount; ++which) {
        auto *shown = static_cast<CustomTableWidget *>(table(which));
        QHeaderView *header = shown->horizontalHeader();
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        // A click on a column header sorts the rows off the window's thread (synccenter_sort.cpp),
        // instead of the table's own sort; the header shows the order.
        shown->setSortingEnabled(false);
        disconnect(header, &QHeaderView::sectionClicked, shown, &CustomTableWidget::onHeaderClicked);
        header->setSectionsClickable(true);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(-1, Qt::AscendingOrder);
        connect(header, &QHeaderView::sectionClicked, this, [this, which](int column) { sortByHeaderClick(which, column); });
    }

    ui->tableWidget_removeFilesFromServer->setColumnHidden(3, true);
    ui->tableWidget_filesForSyncing->setColumnHidden(5, true);
    ui->tableWidget_factoryDatabases->setColumnHidden(5, true);
    ui->tableWidget_communityDatabases->setColumnHidden(5, true);

    connect(ui->tableWidget_filesForSyncing, &QTableWidget::itemChanged, this, &SyncCenter::tablesChanged_emitSignal);
    connect(ui->tableWidget_factoryDatabases, &QTableWidget::itemChanged, this, &SyncCenter::tablesChanged_emitSignal);
    connect(ui->tableWidget_communityDatabases, &QTableWidget::itemChanged, this, &SyncCenter::tablesChanged_emitSignal);

    ui->stackedWidget->setCurrentIndex(2);
    ui->toolButton_chooseCommunityDB->setChecked(true);

    pageButtonGroup.addButton(ui->toolButton_chooseFiles, 0);
    pageButtonGroup.addButton(ui->toolButton_choosefactoryDB, 1);
    pageButtonGroup.addButton(ui->toolButton_chooseCommunityDB, 2);
    pageButtonGroup.addButton(ui->toolButton_chooseArchive, 3);
    pageButtonGroup.addButton(ui->toolButton_chooseRemove, 4);
    connect(&pageButtonGroup, &QButtonGroup::idClicked, ui->stackedWidget, &QStackedWidget::setCurrentIndex);

    ui->toolButton_choosefactoryDB->hide();
    ui->toolButton_chooseArchive->hide();

    refreshTimer.setSingleShot(true);
    connect(&refreshTimer, &QTimer::timeout, this, &SyncCenter::performPendingRefresh);

    ui->progressBar_syncRefresh->setRange(0, 0);
    ui->progressBar_syncRefresh->hide();
    // The list request in flight can be ended: its Cancel shows beside the busy bar.
    m_cancelRefreshButton = new QPushButton(tr("Abbrechen"), this);
    m_cancelRefreshButton->setObjectName(QStringLiteral("pushButton_syncRefreshCancel"));
    m_cancelRefreshButton->hide();
    ui->horizontalLayout_syncStatusBar->insertWidget(
        ui->horizontalLayout_syncStatusBar->indexOf(ui->progressBar_syncRefresh) + 1, m_cancelRefreshButton);
    connect(m_cancelRefreshButton, &QPushButton::clicked, this, &SyncCenter::cancelFileListRefresh);
    ui->pushButton_syncRefreshList->setIcon(QIcon(QStringLiteral(":/icons/globalesuche_index_reload.png")));
    ui->pushButton_syncRefreshList->setIconSize(QSize(22, 22));

    // The form's sheet is a bare declaration; as a rule for the sync centre itself it leaves the
    // boxes the sync centre opens alone, and it can be followed by the tables' tick boxes, which
    // the main window's sheet leaves without a colour: they are drawn from the program's tick
    // pictures.
    setStyleSheet(QStringLiteral("QWidget#SyncCenter { ") + styleSheet() + QStringLiteral(" }\n")
                  + QStringLiteral("QTableView::indicator { width: 14px; height: 14px; }"
                                   "QTableView::indicator:unchecked { image: url(:/resources/images/tick_unchecked.png); }"
                                   "QTableView::indicator:checked { image: url(:/resources/images/tick_checked.png); }"));

    updateSyncRefreshStatusLabel();
}

SyncCenter::~SyncCenter()
{
    // A list still being read is waited for and dropped.
    qDeleteAll(findChildren<BackgroundStep *>(QString(), Qt::FindDirectChildrenOnly));
    if (listReply) {
        QNetworkReply *reply = listReply;
        listReply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    delete ui;
    ui = nullptr;
}

void SyncCenter::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void SyncCenter::connectCheckBoxToTable(QCheckBox *checkBox, QTableWidget *tableWidget)
{
    const auto apply = [this, checkBox, tableWidget] {
        const Qt::CheckState state = checkBox->checkState();
        // The rows of a table being sorted are all ticked, also those not yet back in it.
        settleSorts();
        // One pass, one signal at its end, however many rows there are.
        {
            const QSignalBlocker quiet(tableWidget);
            // Nor does its view hear of each row: it is drawn anew once.
            const QSignalBlocker quietRows(tableWidget->model());
            for (int row = 0; row < tableWidget->rowCount(); ++row) {
                QTableWidgetItem *item = tableWidget->item(row, 0);
                if (item && (item->flags() & Qt::ItemIsUserCheckable))
                    item->setCheckState(state);
            }
        }
        tableWidget->viewport()->update();
        if (countsForNewFiles(tableWidget))
            tablesChanged_emitSignal(nullptr);
    };
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    connect(checkBox, &QCheckBox::checkStateChanged, tableWidget, apply);
#else
    connect(checkBox, &QCheckBox::stateChanged, tableWidget, apply);
#endif
}

bool SyncCenter::countsForNewFiles(const QTableWidget *table) const
{
    return ui && (table == ui->tableWidget_filesForSyncing || table == ui->tableWidget_factoryDatabases
                  || table == ui->tableWidget_communityDatabases);
}

void SyncCenter::tablesChanged_emitSignal(QTableWidgetItem *item)
{
    Q_UNUSED(item)
    const int rows = ui->tableWidget_communityDatabases->rowCount() + ui->tableWidget_factoryDatabases->rowCount()
                     + ui->tableWidget_filesForSyncing->rowCount();
    if (rows <= 0)
        emit signal_noFilesAvailableInSyncCenter();
    else
        emit signal_newFilesAvailableInSyncCenter();
}

void SyncCenter::addSingleItemToListWidget(SyncFile sync, QString color, bool alreadyOnDevice)
{
    QTableWidget *table = tableForAction(sync.action);
    appendRows({SyncComparison::Row{std::move(sync), std::move(color), alreadyOnDevice}});
    // As the row's check box would have told it.
    if (!alreadyOnDevice && countsForNewFiles(table))
        tablesChanged_emitSignal(nullptr);
}

QTableWidget *SyncCenter::tableForAction(const QString &action) const
{
    return table(SyncTableRows::tableOf(action));
}

QTableWidget *SyncCenter::table(int which) const
{
    switch (SyncTableRows::Table(which)) {
    case SyncTableRows::Archives:
        return ui->tableWidget_archivesInCloud;
    case SyncTableRows::Removal:
        return ui->tableWidget_removeFilesFromServer;
    case SyncTableRows::FactoryDatabases:
        return ui->tableWidget_factoryDatabases;
    case SyncTableRows::CommunityDatabases:
        return ui->tableWidget_communityDatabases;
    case SyncTableRows::OwnFiles:
        break;
    }
    return ui->tableWidget_filesForSyncing;
}

void SyncCenter::appendRows(const QList<SyncComparison::Row> &rows)
{
    std::vector<SyncTableRows> prepared;
    for (int which = 0; which < SyncTableRows::kTableCount; ++which)
        prepared.emplace_back(table(which)->columnCount());
    for (const SyncComparison::Row &row : rows)
        prepared[SyncTableRows::tableOf(row.file.action)].add(row);
    settleSorts();
    for (int which = 0; which < SyncTableRows::kTableCount; ++which) {
        if (prepared[which].size() == 0)
            continue;
        ++m_sorts[which].generation;  // a sort under way lacks the new rows
        m_sorts[which].sorting = false;
        // A sorted table is sorted again with its new rows, the cells of each row together.
        QTableWidget *shown = table(which);
        prepared[which].appendTo(shown);
        int column = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
        if (wantedSort(which, &column, &order)) {
            shown->sortItems(column, order);
            m_sorts[which].column = column;
            m_sorts[which].order = order;
        }
    }
}
