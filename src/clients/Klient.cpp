#include "clients/Klient.h"

#include "ui_Klient.h"

#include "app/DatabaseInUsePrompt.h"
#include "app/Prompt.h"
#include "app/core/StartQuestions.h"
#include "clients/PictureLabelFit.h"
#include "clients/core/ClientDatabaseFile.h"
#include "clients/core/ClientDatabaseAudit.h"
#include "clients/core/ClientDatabasePaths.h"
#include "clients/core/ClientDatabaseStartupCheck.h"
#include "clients/core/ClientDatabaseSql.h"
#include "clients/core/ClientFolders.h"
#include "clients/core/ClientInfoText.h"
#include "clients/core/ClientSortProxyModel.h"
#include "clients/core/ClientTableModel.h"
#include "documents/TextEdit.h"
#include "widgets/WholeTitles.h"
#include "widgets/ScreenReaderNames.h"

#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QBoxLayout>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTableView>

namespace {

const char kRowIcon[] = ":/icons/stift_grau_ohneRand.png";

} // namespace

Klient::Klient(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Klient)
{
    // Given a parent, it is a part of that window (a page of the main window) from the start, not
    // a window of its own that a layout would move there: a move restyles every widget built.
    if (parent)
        setWindowFlags(Qt::Widget);
    ui->setupUi(this);
    nameForScreenReaders({{ui->lineEdit_searchClientTable, tr("Klienten suchen")},
                          {ui->pushButton_clearSearchClientTable, tr("Suche leeren")},
                          {ui->tableView, tr("Klienten")},
                          {ui->pushButton_removeClientPicture, tr("Bild des Klienten entfernen")},
                          {ui->pushButton_addClientPicture, tr("Bild des Klienten hinzufügen")},
                          {ui->tableWidget_timeLineFiles, tr("Dateien des Klienten")},
                          {ui->pushButton_minusTimeline, tr("Gewählte Datei löschen")},
                          {ui->pushButton_openClientsFolderExtern, tr("Ordner des Klienten öffnen")},
                          {ui->pushButton_addSomethingToTimeline, tr("Datei hinzufügen")}});
    // The client page fits the main window at its own size and a laptop's screen: the timeline
    // keeps room for a few files and lets the list scroll, and the tool bar's gaps are a little
    // narrower than the form's.
    ui->widget_inspektor_unten->setMinimumHeight(200);
    ui->horizontalLayout_9->setSpacing(16);
    // The form's placeholder picture fits the label like every picture shown later.
    PictureLabelFit::show(ui->label_fotoClient, ui->label_fotoClient->pixmap());
}

Klient::~Klient()
{
    // The text viewer is a window of its own; the preview dialog goes with the window.
    delete textPreview.data();
    delete previewDialog.data();
    delete ui;
}

void Klient::keyPressEvent(QKeyEvent *)
{
    // Embedded in the main window: Escape must not close it, Return must not press a button.
}

void Klient::closeEvent(QCloseEvent *)
{
}

void Klient::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateTexts();
    // Titles and buttons measured again in the new type, once its style sheet is in force.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        QMetaObject::invokeMethod(
            this,
            [this] {
                applyColumnWidths();
                arrangeToolbar();
            },
            Qt::QueuedConnection);
}

void Klient::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    arrangeToolbar();
}

void Klient::arrangeToolbar()
{
    auto *firstRow = qobject_cast<QBoxLayout *>(ui->widget_3->layout());
    auto *outer = qobject_cast<QBoxLayout *>(layout());
    if (!firstRow || !outer)
        return;
    if (!toolbarSecondRow) {
        toolbarSecondRow = new QWidget(this);
        toolbarSecondRow->setObjectName(QStringLiteral("widget_toolbarSecondRow"));
        toolbarSecondRow->setAttribute(Qt::WA_StyledBackground);
        toolbarSecondRow->setStyleSheet(
            QStringLiteral("QWidget#widget_toolbarSecondRow { background-color: rgb(228, 228, 228); }"));
        auto *row = new QHBoxLayout(toolbarSecondRow);
        row->setContentsMargins(firstRow->contentsMargins());
        row->setSpacing(firstRow->spacing());
        row->addStretch(1);
        outer->insertWidget(outer->indexOf(ui->widget_3) + 1, toolbarSecondRow);
        toolbarSecondRow->hide();
    }
    // What one row needs at the least: the filter and sorting, the buttons, the spacings
    // between the row's five parts and its margins.
    const auto least = [](QWidget *widget) { return QWidgetItem(widget).minimumSize().width(); };
    const QMargins margins = firstRow->contentsMargins();
    ui->widget_toolbarFilterSortBlock->layout()->invalidate();
    const int need = margins.left() + margins.right() + 4 * firstRow->spacing() + ui->horizontalLayout_8->spacing()
                     + least(ui->widget_toolbarFilterSortBlock) + least(ui->pushButton_addClient)
                     + least(ui->pushButton_deleteClient) + least(ui->pushButton_useThisClient);
    const bool twoRows = need > ui->widget_3->width();
    if (twoRows == toolbarSecondRow->isVisibleTo(this))
        return;
    auto *secondRow = static_cast<QHBoxLayout *>(toolbarSecondRow->layout());
    if (twoRows) {
        ui->horizontalLayout_8->removeWidget(ui->pushButton_addClient);
        ui->horizontalLayout_8->removeWidget(ui->pushButton_deleteClient);
        firstRow->removeWidget(ui->pushButton_useThisClient);
        secondRow->insertWidget(0, ui->pushButton_addClient);
        secondRow->insertWidget(1, ui->pushButton_deleteClient);
        secondRow->addWidget(ui->pushButton_useThisClient);
    } else {
        for (QPushButton *button : {ui->pushButton_addClient, ui->pushButton_deleteClient, ui->pushButton_useThisClient})
            secondRow->removeWidget(button);
        ui->horizontalLayout_8->insertWidget(0, ui->pushButton_addClient);
        ui->horizontalLayout_8->insertWidget(1, ui->pushButton_deleteClient);
        firstRow->addWidget(ui->pushButton_useThisClient);
    }
    toolbarSecondRow->setVisible(twoRows);
}

void Klient::applyHeaderTexts()
{
    if (!clientTableModel)
        return;
    const QStringList headers = {tr("Number"), tr("Salutation"), tr("First Name"), tr("Surname"), tr("Birthday"),
                                 tr("Street + Nr"), tr("Postcode"), tr("Town"), tr("Note 1"), tr("Note 2")};
    for (int column = 0; column < headers.size() && column < clientTableModel->columnCount(); ++column)
        clientTableModel->setHeaderData(column, Qt::Horizontal, headers.at(column));
    const int lastUsedColumn = clientTableModel->fieldIndex(QStringLiteral("last_used"));
    if (lastUsedColumn >= 0)
        clientTableModel->setHeaderData(lastUsedColumn, Qt::Horizontal, tr("Zuletzt benutzt"));
}

void Klient::retranslateTexts()
{
    // Only the form's texts: its own retranslation would also put back its style sheets and
    // empty the labels that show the client.
    setWindowTitle(tr("Klientenverwaltung"));
    ui->lineEdit_searchClientTable->setPlaceholderText(tr("Filter:"));
    ui->label_clientSort->setText(tr("Sortierung:"));
    ui->pushButton_addClient->setText(tr("Klient hinzufügen"));
    ui->pushButton_deleteClient->setText(tr("Delete client"));
    ui->pushButton_useThisClient->setText(tr("Set choosen client as active"));

    if (ui->comboBox_clientSort->count() > 0) {
        const QSignalBlocker blocker(ui->comboBox_clientSort);
        const int current = ui->comboBox_clientSort->currentIndex();
        fillClientSortCombo();
        ui->comboBox_clientSort->setCurrentIndex(current);
    }
    applyHeaderTexts();

    // The kind column of the timeline; each row carries its file's path.
    QTableWidget *timeline = ui->tableWidget_timeLineFiles;
    for (int row = 0; row < timeline->rowCount(); ++row) {
        if (QTableWidgetItem *kind = timeline->item(row, 1))
            kind->setText(ClientFolders::timelineLabelText(kind->data(Qt::UserRole).toString()));
    }
}

void Klient::initClientTable()
{
    while (!initClientTablePart()) {
    }
}

bool Klient::initClientTablePart()
{
    switch (tableSetupPart++) {
    case 0:
        prepareClientTable();
        return false;
    case 1:
        // A register that is not loaded (or loaded by a retry of its own) ends the set-up; the
        // timelines of a register that maintenance brings back need the pencil all the same.
        if (!loadRegister(true)) {
            loadRowIcon();
            tableSetupPart = kTableSetupDone;
            return true;
        }
        return false;
    case 2:
        // The pencil of the timeline's rows, a large picture, before any timeline is shown.
        loadRowIcon();
        return false;
    case 3:
        applyCompactColumnWidths();
        return false;
    case 4:
        fitColumnsToTitles();
        return false;
    case 5:
        showLoadedRegister();
        return true;
    default:
        tableSetupPart = kTableSetupDone;
        return true;
    }
}

void Klient::loadRowIcon()
{
    rowIcon = QIcon();
    rowIcon.addPixmap(QPixmap(QString::fromLatin1(kRowIcon)), QIcon::Normal, QIcon::Off);
}

void Klient::prepareClientTable()
{
    initialised = true;
    fillColorPalettes();

    sortMode = clampClientSortMode(QSettings().value(QStringLiteral("clientSortMode"), 0).toInt());
    // Styled before the register fills it: a style sheet set on a filled table polishes it anew.
    ui->tableView->setAlternatingRowColors(true);
    ui->tableView->setStyleSheet(QStringLiteral(
        "QTableView { alternate-background-color: #f6ffea; background-color: #ffffff; color: #24292f; }"
        "QTableView::item { color: #24292f; }QHeaderView::section { color: #24292f; }"));

    // Wired before the first load, so that a register that cannot be loaded now works once
    // maintenance has brought it back.
    connect(ui->lineEdit_searchClientTable, &QLineEdit::textChanged, this, &Klient::filterTable);
    connect(ui->comboBox_clientSort, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Klient::onComboBoxClientSortChanged);
    connect(ui->tableWidget_timeLineFiles, &QTableWidget::itemSelectionChanged, this,
            &Klient::itemSelectionChangedTableWidgetTimeLine);
    // Enter on a row does what a double click does: the field of its current column is edited.
    connect(ui->tableView, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        if (index.isValid() && (index.flags() & Qt::ItemIsEditable))
            ui->tableView->edit(index);
    });
}

void Klient::completeListSetup()
{
    if (listSetUp || !initialised || !clientTableModel)
        return;
    listSetUp = true;
    fillClientSortCombo();
    {
        // The list was sorted by this choice as it was filled.
        const QSignalBlocker blocker(ui->comboBox_clientSort);
        ui->comboBox_clientSort->setCurrentIndex(sortMode);
    }

    // A register shown read-only gets no scan client: it could not be stored.
    if (readOnlyRegisterReason.isEmpty() && !scanClientPresent())
        addClientAnonymScan();

    ui->label_clientInspectorData->setTextFormat(Qt::RichText);
    loadClientPictureFromDisc();
    updateInspectorText();
}

void Klient::fillColorPalettes()
{
    palettes = clientColorPalettes();
}

QSqlDatabase Klient::openClientDatabase()
{
    return openClientDatabaseConnection(true);
}

bool Klient::installClientDatabaseIfMissing()
{
    using namespace ClientDatabaseMigration;
    switch (installClientDatabaseTemplate(clientDatabaseFilePath())) {
    case TemplateInstallResult::Failed:
        Prompt::critical(nullptr, tr("Error"), tr("Could not install client database template.\n\nFile could not be copied."));
        return false;
    case TemplateInstallResult::Installed: {
        PromptMessage message;
        message.text = tr("Installing database for clients.\n\nQiVO installed Default-version.");
        Prompt::message(message);
        break;
    }
    case TemplateInstallResult::AlreadyPresent:
        break;
    }
    return true;
}

QSqlDatabase Klient::openClientDatabaseConnection(bool switchJournalMode)
{
    if (!installClientDatabaseIfMissing())
        return QSqlDatabase();
    QString error;
    QSqlDatabase db =
        ClientDatabaseMigration::openMainConnection(clientDatabaseFilePath(), &error, switchJournalMode);
    if (!db.isValid() || !db.isOpen()) {
        Prompt::critical(nullptr, tr("Database error"), tr("Error opening client database:\n%1").arg(error));
        return QSqlDatabase();
    }
    return db;
}

void Klient::tableStart(bool verifyBeforeLoad)
{
    if (!loadRegister(verifyBeforeLoad))
        return;
    applyColumnWidths();
    showLoadedRegister();
}

bool Klient::loadRegister(bool verifyBeforeLoad)
{
    // A register shown read-only is left behind when it is loaded anew.
    if (QSqlDatabase::contains(ClientDatabaseMigration::readOnlyConnectionName())) {
        releaseClientModel();
        readOnlyRegisterReason.clear();
        QSqlDatabase::database(ClientDatabaseMigration::readOnlyConnectionName(), false).close();
        QSqlDatabase::removeDatabase(ClientDatabaseMigration::readOnlyConnectionName());
    }
    QString table;
    QSqlDatabase db;
    if (verifyBeforeLoad) {
        // The file is checked read-only before the main connection opens it: that switches it to
        // the write-ahead log, which a file that fails its check must not get.
        if (!installClientDatabaseIfMissing())
            return false;
        const QString connection = ClientDatabaseMigration::mainConnectionName();
        const QString path = QSqlDatabase::contains(connection)
                                 ? QSqlDatabase::database(connection, false).databaseName()
                                 : clientDatabaseFilePath();
        const QString nativePath = QDir::toNativeSeparators(path);
        const ClientDatabaseMigration::ClientDatabaseStartupCheck check =
            ClientDatabaseMigration::checkClientDatabaseBeforeOpening(path);
        if (check.inUse) {
            // The register is whole; it is loaded once the other program lets go of it.
            qDebug() << "Klientenregister von einem anderen Programm gesperrt:" << nativePath << check.details();
            // At the start the question comes once the main window stands.
            StartQuestions::ask([klient = QPointer<Klient>(this), path] {
                if (klient && DatabaseInUsePrompt::askRetry(klient, path, tr("Die Klientenliste wurde nicht geladen.")))
                    klient->tableStart(true);
            });
            return false;
        }
        if (check.besideRefused != SqlFailure::BesideRefusal::None) {
            db = openRegisterReadOnly(path, check);
            if (!db.isValid())
                return false;
            table = check.report.tableName;
        } else if (!check.passed()) {
            Prompt::warning(this, tr("Client database"),
                            tr("The client list was not loaded.\n\nThe database file was not changed or replaced:\n%1\n\n"
                               "%2\n\nOpen Settings → Client database check and repair… when you want to review it "
                               "or restore a backup.")
                                .arg(nativePath, check.details()));
            return false;
        }
        if (!db.isValid()) {
            table = check.report.tableName;
            db = openClientDatabase();
            if (!db.isValid() || !db.isOpen())
                return false;
        }
    } else {
        db = openClientDatabase();
        if (!db.isValid() || !db.isOpen())
            return false;
        QString error;
        table = ClientDatabaseMigration::findClientTable(db, &error);
        if (table.isEmpty()) {
            Prompt::warning(this, tr("Client database"),
                            tr("The client list was not loaded.\n\nThe database file was not changed or replaced:\n%1\n\n%2")
                                .arg(QDir::toNativeSeparators(db.databaseName()), error));
            return false;
        }
    }

    releaseClientModel();
    clientTableModel = new ClientTableModel(this, db);
    connect(clientTableModel, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &topLeft) {
        refreshKlient(topLeft);
        // A renamed client's timeline shows its new folder; another field leaves it as it is.
        if (!timelineShows(klientAktuell))
            createTableWidgetTimeLine();
    });
    connect(clientTableModel, &QAbstractItemModel::dataChanged, this, &Klient::onModelDataChanged);
    connect(clientTableModel, &QAbstractItemModel::rowsInserted, this, &Klient::onModelDataChanged);
    connect(clientTableModel, &QAbstractItemModel::rowsRemoved, this, &Klient::onModelDataChanged);
    connect(clientTableModel, &QAbstractItemModel::modelReset, this, &Klient::onModelDataChanged);
    connect(clientTableModel, &ClientTableModel::selectFinished, this, &Klient::onModelDataChanged);
    connect(clientTableModel, &ClientTableModel::editRefused, this,
            [this](const QString &title, const QString &message) { Prompt::warning(this, title, message); });
    // The same edit once more, when the other program has let go of the register.
    connect(clientTableModel, &ClientTableModel::editRefusedInUse, this,
            [this](const QString &message, const QPersistentModelIndex &index, const QVariant &value) {
                const QString path = clientTableModel ? clientTableModel->database().databaseName() : QString();
                if (DatabaseInUsePrompt::askRetry(this, path, message) && index.isValid() && clientTableModel
                    && index.model() == clientTableModel)
                    clientTableModel->setData(index, value);
            });
    connect(clientTableModel, &ClientTableModel::clientRenamed, this, &Klient::onClientRenamed);
    connect(clientTableModel, &ClientTableModel::clientAboutToBeRenamed, this, &Klient::clientAboutToBeRenamed);

    clientTableModel->setReadOnlyReason(db.connectionName() == ClientDatabaseMigration::readOnlyConnectionName()
                                            ? readOnlyRegisterReason
                                            : QString());
    showReadOnlyBanner(clientTableModel->readOnlyReason());
    clientTableModel->setTable(table);
    clientTableModel->setEditStrategy(QSqlTableModel::OnFieldChange);
    if (!reloadClientModel()) {
        const QString error = clientTableModel->lastError().text();
        // No half-loaded model: every later step (the scan-client check among them) would see
        // an empty register.
        releaseClientModel();
        Prompt::critical(this, tr("Database error"), tr("Error loading client table:\n%1").arg(error));
        return false;
    }

    applyHeaderTexts();

    if (!clientSortProxy) {
        clientSortProxy = new ClientSortProxyModel(this);
        clientSortProxy->setDynamicSortFilter(true);
    }
    clientSortProxy->setSourceModel(clientTableModel);
    ui->tableView->setModel(clientSortProxy);
    ui->tableView->verticalHeader()->hide();
    ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    return true;
}

void Klient::showLoadedRegister()
{
    if (!clientTableModel)
        return;
    applyClientSortMode();
    if (QItemSelectionModel *selection = ui->tableView->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this, &Klient::tableViewSelectionChanged,
                Qt::UniqueConnection);
    completeListSetup();
}

bool Klient::reloadClientModel()
{
    return clientTableModel && clientTableModel->select();
}

QSqlDatabase Klient::openRegisterReadOnly(const QString &path,
                                          const ClientDatabaseMigration::ClientDatabaseStartupCheck &check)
{
    // SQLite could not make its log or the log's index beside the register: the file itself is
    // whole. What refuses is named with what to do; a repair or an older copy would not help.
    const QString nativePath = QDir::toNativeSeparators(path);
    const QString remedy =
        check.besideRefused == SqlFailure::BesideRefusal::Disk
            ? tr("Geben Sie auf dem Datenträger Platz frei und starten Sie Qivo dann neu.")
            : tr("Erlauben Sie das Anlegen von Dateien im Ordner „%1“ und starten Sie Qivo dann neu.")
                  .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    QString error;
    QSqlDatabase db;
    if (check.readableAsIs)
        db = ClientDatabaseMigration::openReadOnlyConnection(path, &error);
    if (!db.isValid()) {
        const QFileInfo log(path + QStringLiteral("-wal"));
        const QString unread =
            log.exists() && log.size() > 0
                ? QStringLiteral("\n\n")
                      + tr("Die letzten Änderungen stehen noch im Protokoll „%1“ neben der Datei; sie werden gelesen, "
                           "sobald die Ursache behoben ist.")
                            .arg(QDir::toNativeSeparators(log.filePath()))
                : QString();
        Prompt::warning(this, tr("Klientenregister"),
                        tr("Die Klientenliste wurde nicht geladen: %1.\n\nDie Datei des Klientenregisters selbst "
                           "wurde nicht verändert:\n%2")
                                .arg(check.besideReason, nativePath)
                            + unread + QStringLiteral("\n\n") + remedy);
        return QSqlDatabase();
    }
    readOnlyRegisterReason = check.besideReason;
    Prompt::warning(this, tr("Klientenregister nur lesbar"),
                    tr("Das Klientenregister wird nur zum Lesen gezeigt, Änderungen können nicht gespeichert werden: "
                       "%1.\n\nDie Datei des Klientenregisters selbst ist in Ordnung:\n%2\n\n%3")
                        .arg(check.besideReason, nativePath, remedy));
    return db;
}

void Klient::showReadOnlyBanner(const QString &reason)
{
    auto *outer = qobject_cast<QBoxLayout *>(layout());
    if (!readOnlyBanner && !reason.isEmpty() && outer) {
        readOnlyBanner = new QLabel(this);
        readOnlyBanner->setObjectName(QStringLiteral("label_registerReadOnly"));
        readOnlyBanner->setWordWrap(true);
        readOnlyBanner->setTextFormat(Qt::PlainText);
        readOnlyBanner->setStyleSheet(QStringLiteral(
            "QLabel#label_registerReadOnly { background-color: #fff8c5; color: #24292f; border: 1px solid #d4a72c; "
            "border-radius: 4px; padding: 6px 10px; margin: 0px 24px 8px 24px; }"));
        outer->insertWidget(outer->indexOf(ui->horizontalLayout_2), readOnlyBanner);
    }
    if (!readOnlyBanner)
        return;
    readOnlyBanner->setText(tr("Nur lesen: Änderungen am Klientenregister können nicht gespeichert werden: %1.")
                                .arg(reason));
    readOnlyBanner->setVisible(!reason.isEmpty());
    ui->pushButton_addClient->setEnabled(reason.isEmpty());
    ui->pushButton_deleteClient->setEnabled(reason.isEmpty());
}

void Klient::releaseClientModel()
{
    if (ui && ui->tableView) {
        QItemSelectionModel *oldSelection = ui->tableView->selectionModel();
        ui->tableView->setModel(nullptr);
        if (oldSelection && oldSelection != ui->tableView->selectionModel())
            delete oldSelection;
    }
    if (clientSortProxy)
        clientSortProxy->setSourceModel(nullptr);
    delete clientTableModel;
    clientTableModel = nullptr;
}

QSqlTableModel *Klient::clientModel() const
{
    return clientTableModel;
}

void Klient::onModelDataChanged()
{
    if (suppressClientsListChanged || (clientTableModel && clientTableModel->isSelecting()))
        return;
    emit clientsListChanged();
}

void Klient::applyColumnWidths()
{
    applyCompactColumnWidths();
    fitColumnsToTitles();
}

void Klient::applyCompactColumnWidths()
{
    if (!clientTableModel || !clientSortProxy)
        return;
    QHeaderView *header = ui->tableView->horizontalHeader();
    for (int column = 0; column < clientSortProxy->columnCount(); ++column)
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    applyCompactColumnWidth(clientTableModel->fieldIndex(QStringLiteral("Nummer")), 52);
    applyCompactColumnWidth(clientTableModel->fieldIndex(QStringLiteral("Anrede")), 64);
    applyCompactColumnWidth(clientTableModel->fieldIndex(QStringLiteral("Postleitzahl")), 56);
}

void Klient::fitColumnsToTitles()
{
    if (!clientTableModel || !clientSortProxy)
        return;
    // Every column keeps its own title whole; the room beyond the titles goes to the columns
    // whose texts would be cut (a long surname), and where the titles alone need more than the
    // view has, the table scrolls sideways with each column as wide as its texts.
    // The helper made for the table fits the columns as it is made; kept, it fits them anew.
    if (auto *titles = ui->tableView->findChild<WholeTitles *>(QString(), Qt::FindDirectChildrenOnly))
        titles->refit();
    else
        WholeTitles::of(ui->tableView, WholeTitles::Cells::OneLine);
}

void Klient::applyCompactColumnWidth(int column, int minimumWidth)
{
    if (column < 0 || !clientSortProxy)
        return;
    const int viewportWidth = ui->tableView->viewport()->width();
    const int columns = clientSortProxy->columnCount();
    const int share = viewportWidth <= 0 ? 48 : qMax(48, 2 * viewportWidth / qMax(4, 3 * columns));
    const int measured = measureColumnWidth(column);
    const int title = ui->tableView->horizontalHeader()->sectionSizeHint(column);
    const int width = qMax(title, qMax(minimumWidth, qMax(share, (4 * measured + 3) / 5)));
    ui->tableView->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    ui->tableView->setColumnWidth(column, width);
}

int Klient::measureColumnWidth(int column) const
{
    const QFontMetrics metrics = ui->tableView->fontMetrics();
    const int rows = qMin(clientSortProxy->rowCount(), 5000);
    int cellWidth = 0;
    for (int row = 0; row < rows; ++row)
        cellWidth = qMax(cellWidth, metrics.horizontalAdvance(clientSortProxy->index(row, column).data().toString()));
    const int headerWidth =
        metrics.horizontalAdvance(clientTableModel->headerData(column, Qt::Horizontal).toString());
    return qMax(headerWidth + 28, cellWidth + 16);
}

KlientStruct Klient::currentClient() const
{
    return klientAktuell;
}

QString Klient::buildClientInfoText(const KlientStruct &klient) const
{
    return ::buildClientInfoText(klient);
}

void Klient::updateInspectorText()
{
    if (!ui->label_clientInspectorData)
        return;
    // The text looks through the client's folder. One action shows the same client several
    // times (selected, its row written, the register read again): the folder is looked
    // through once per turn of the event loop.
    const KlientStruct &k = klientAktuell;
    const QStringList key{QString::number(k.nummer), k.anrede, k.vorname, k.nachname, k.geburtsdatum, k.strasse,
                          k.postleitzahl, k.wohnort, k.bemerkung1, k.bemerkung2};
    if (!inspectorTextHeld || key != inspectorTextKey) {
        inspectorTextKey = key;
        inspectorText = buildClientInfoText(klientAktuell);
        if (!inspectorTextHeld) {
            inspectorTextHeld = true;
            QMetaObject::invokeMethod(this, [this] { inspectorTextHeld = false; }, Qt::QueuedConnection);
        }
    }
    ui->label_clientInspectorData->setText(inspectorText);
}

