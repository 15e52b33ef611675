// The sync centre object: construction and wiring, the row builder, the select-all boxes, the
// signal that tells the main window whether files wait, closing and destruction.
#include "network/SyncCenter.h"

#include "network/SyncTableModel.h"
#include "network/SyncTableRows.h"
#include "network/core/BackgroundStep.h"
#include "ui_SyncCenter.h"
#include "widgets/RowTickKey.h"
#include "widgets/ScreenReaderNames.h"
#include "widgets/TabChain.h"

#include <QPushButton>

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTableView>

#include <vector>

SyncCenter::SyncCenter(QWidget *parent)
    : QDialog(parent)
    , networkManager(new QNetworkAccessManager(this))
    , ui(new Ui_SyncCenter)
{
    // Given a parent, it is a part of that window (a page of the main window) from the start, not
    // a window of its own that a layout would move there: a move restyles every widget built.
    if (parent)
        setWindowFlags(Qt::Widget);
    SyncFile::registerMetaTypes();
    ui->setupUi(this);
    // The form's style sheet is in place before anything is polished: a rule for the sync centre
    // itself (not the boxes it opens), the tables' tick boxes drawn from the program's tick
    // pictures (the main window's sheet leaves them without a colour), and the tables on the
    // page's background with a selected row in its light blue.
    // The five tables show their rows through models of their own (one row per file, no item
    // per cell). Their column titles:
    const QStringList ownTitles = {tr("Filename"), tr("Date"), tr("Location"), tr("Comparison"), tr("Type"), tr("Origin")};
    const QStringList databaseTitles = {tr("FileName"), tr("Date"), tr("Location"), tr("Comparison"), tr("Type"), tr("Origin")};
    m_models[SyncTableRows::OwnFiles] = new SyncTableModel(ownTitles, this);
    m_models[SyncTableRows::Archives] = new SyncTableModel({tr("Name"), tr("Date"), tr("Location")}, this);
    m_models[SyncTableRows::Removal] =
        new SyncTableModel({tr("Name"), tr("Date"), tr("Location"), tr("Relation"), tr("Type")}, this);
    m_models[SyncTableRows::FactoryDatabases] = new SyncTableModel(databaseTitles, this);
    m_models[SyncTableRows::CommunityDatabases] = new SyncTableModel(databaseTitles, this);
    for (int which = 0; which < SyncTableRows::kTableCount; ++which) {
        QTableView *shown = table(which);
        shown->setModel(m_models[which]);
        QHeaderView *header = shown->horizontalHeader();
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        // A click on a column header sorts the rows off the window's thread (synccenter_sort.cpp),
        // instead of the view's own sort; the header shows the order.
        shown->setSortingEnabled(false);
        header->setSectionsClickable(true);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(-1, Qt::AscendingOrder);
        connect(header, &QHeaderView::sectionClicked, this, [this, which](int column) { sortByHeaderClick(which, column); });
        // Space ticks the current row, whichever column a header click left current.
        RowTickKey::install(shown);
        // A tick in the own-files or a database table tells the main window whether files wait.
        if (countsForNewFiles(which))
            connect(m_models[which], &SyncTableModel::ticksChanged, this, &SyncCenter::tablesChanged_emitSignal);
    }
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

    ui->tableWidget_removeFilesFromServer->setColumnHidden(3, true);
    ui->tableWidget_filesForSyncing->setColumnHidden(5, true);
    ui->tableWidget_factoryDatabases->setColumnHidden(5, true);
    ui->tableWidget_communityDatabases->setColumnHidden(5, true);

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
    TabChain::placeAfter(m_cancelRefreshButton, ui->progressBar_syncRefresh);
    connect(m_cancelRefreshButton, &QPushButton::clicked, this, &SyncCenter::cancelFileListRefresh);
    ui->pushButton_syncRefreshList->setIcon(QIcon(QStringLiteral(":/icons/globalesuche_index_reload.png")));
    ui->pushButton_syncRefreshList->setIconSize(QSize(22, 22));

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

void SyncCenter::connectCheckBoxToTable(QCheckBox *checkBox, QTableView *table)
{
    const auto apply = [checkBox, table] {
        // One pass, one signal at its end, however many rows there are.
        if (auto *rows = qobject_cast<SyncTableModel *>(table->model()))
            rows->setAllTicks(checkBox->checkState());
    };
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    connect(checkBox, &QCheckBox::checkStateChanged, table, apply);
#else
    connect(checkBox, &QCheckBox::stateChanged, table, apply);
#endif
}

bool SyncCenter::countsForNewFiles(int which)
{
    return which == SyncTableRows::OwnFiles || which == SyncTableRows::FactoryDatabases
           || which == SyncTableRows::CommunityDatabases;
}

void SyncCenter::tablesChanged_emitSignal()
{
    const int rows = model(SyncTableRows::CommunityDatabases)->rowCount()
                     + model(SyncTableRows::FactoryDatabases)->rowCount() + model(SyncTableRows::OwnFiles)->rowCount();
    if (rows <= 0)
        emit signal_noFilesAvailableInSyncCenter();
    else
        emit signal_newFilesAvailableInSyncCenter();
}

void SyncCenter::addSingleItemToListWidget(SyncFile sync, QString color, bool alreadyOnDevice)
{
    const int which = SyncTableRows::tableOf(sync.action);
    appendRows({SyncComparison::Row{std::move(sync), std::move(color), alreadyOnDevice}});
    // As the row's check box would have told it.
    if (!alreadyOnDevice && countsForNewFiles(which))
        tablesChanged_emitSignal();
}

QTableView *SyncCenter::table(int which) const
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

SyncTableModel *SyncCenter::model(int which) const
{
    return m_models[size_t(qBound(0, which, SyncTableRows::kTableCount - 1))];
}

void SyncCenter::releaseAside(SyncTableRows::Shown rows)
{
    if (rows.blocks.empty())
        return;
    auto held = std::make_shared<SyncTableRows::Shown>(std::move(rows));
    auto *releasing = new BackgroundStep(this);
    releasing->start([held] { *held = SyncTableRows::Shown(); }, [releasing] { releasing->deleteLater(); });
}

void SyncCenter::appendRows(const QList<SyncComparison::Row> &rows)
{
    std::vector<SyncTableRows> prepared;
    for (int which = 0; which < SyncTableRows::kTableCount; ++which)
        prepared.emplace_back(model(which)->columnCount());
    for (const SyncComparison::Row &row : rows)
        prepared[SyncTableRows::tableOf(row.file.action)].add(row);
    for (int which = 0; which < SyncTableRows::kTableCount; ++which) {
        if (prepared[which].size() == 0)
            continue;
        ++m_sorts[which].generation;  // a sort under way lacks the new rows
        m_sorts[which].sorting = false;
        // A sorted table is sorted again with its new rows (a few rows, on the window's thread).
        model(which)->appendRows(prepared[which]);
        int column = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
        if (wantedSort(which, &column, &order)) {
            model(which)->sort(column, order);
            m_sorts[which].column = column;
            m_sorts[which].order = order;
        }
    }
}
