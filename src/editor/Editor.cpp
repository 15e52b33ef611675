// The database editor as a window: construction, page navigation, resizing, the database
// check, the databases folder, the instructions and the hand-over of camera pictures.
#include "editor/Editor.h"
#include "widgets/OwnEventFilters.h"
#include "ui_Editor.h"

#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/OutsideText.h"
#include "databases/DBChecker.h"
#include "databases/core/OpenDatabases.h"
#include "editor/core/ManifestModel.h"
#include "widgets/FlowLayout.h"
#include "widgets/LabelTextRoom.h"
#include "widgets/ToolButtonTextRoom.h"
#include "widgets/TabChain.h"
#include "widgets/WholeContentScrollArea.h"
#include "widgets/ScreenReaderNames.h"

#include <QAbstractButton>
#include <QDataWidgetMapper>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QStandardPaths>
#include <QTextDocument>
#include <QUrl>

namespace {

QString editorDatabasesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Qivo/Databases");
}

} // namespace

Editor::Editor(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Editor)
{
    // Given a parent, it is a part of that window (a page of the main window) from the start, not
    // a window of its own that a layout would move there: a move restyles every widget built.
    if (parent)
        setWindowFlags(Qt::Widget);
    ui->setupUi(this);
    setWindowTitle(tr("Editor"));
    nameForScreenReaders({{ui->treeWidget, tr("Datenbanken")},
                          {ui->tableView, tr("Einträge der Datenbank")},
                          {ui->lineEdit_db_name, tr("Name der Datenbank")},
                          {ui->spinBox_numbers_begin, tr("Nummern ab")},
                          {ui->spinBox_numbers_end, tr("Nummern bis")},
                          {ui->lineEdit_textPreNumber, tr("Text vor der Nummer")},
                          {ui->lineEdit_textPostNumber, tr("Text nach der Nummer")},
                          {ui->treeWidget_fileOperations, tr("Datenbank-Dateien")}});
    // The number generator's description wraps, but its heading is one long word: the column
    // keeps at least that word's width (and some room for the label's frame and padding).
    {
        QTextDocument description;
        description.setDefaultFont(ui->label_3->font());
        description.setDocumentMargin(0);
        description.setHtml(ui->label_3->text());
        description.setTextWidth(0);
        ui->label_3->setMinimumWidth(qCeil(description.idealWidth()) + 2 * ui->label_3->margin() + 16);
    }
    ui->tableView->setStyleSheet(QStringLiteral(
        "QTableView { alternate-background-color: rgb(252, 252, 250); background-color: #f4f4f4; color: #24292f; }"
        "QTableView::item { color: #24292f; }QHeaderView::section { color: #24292f; }"));

    // The organizer's help keeps its whole text on a laptop's screen: its page and panel keep
    // half the form's margins and spacing.
    ui->horizontalLayout_9->setContentsMargins(24, 24, 24, 24);
    ui->horizontalLayout_9->setSpacing(24);
    ui->verticalLayout_7->setSpacing(12);
    // The organizer's two buttons stand out from their panel with a frame of their own.
    for (QPushButton *button : {ui->pushButton_checkDatabases, ui->pushButton_OpenFolder})
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: #f4f4f4; text-align: left; border: 1px solid #a8b1bb; border-radius: 4px; "
            "padding: 5px 8px; }"
            "QPushButton:hover { background: #ffffff; }"
            "QPushButton:pressed { background: #e2e6ea; }"));

    // The tool row's buttons never elide their texts; the row's last label gives way instead.
    // Nor do the buttons of the editor's pages, whatever the type the program starts with.
    for (QToolButton *button : {ui->newCategoryButton, ui->addRowButton, ui->deleteRowButton, ui->toolButtonLoadPicture,
                                ui->toolButtonRemovePicture, ui->toolButton_globalDatabaseInformation,
                                ui->toolButton_chooseEditor, ui->toolButton_chooseExcel,
                                ui->toolButton_chooseNumberGenerator, ui->toolButton_chooseOrganizer})
        ToolButtonTextRoom::keepWhole(button);

    // The menu of the editor's pages is as wide as the form holds it, or as its buttons' texts
    // need at larger type: never squeezed below them.
    {
        QWidget *menu = ui->widget__menu;
        const QMargins margins = ui->verticalLayout_31->contentsMargins();
        ui->verticalLayout_31->addStrut(menu->minimumWidth() - margins.left() - margins.right());
        menu->setMinimumWidth(0);
        // Fixed: as wide as it asks to be, which its buttons' texts decide (no width limit of
        // the form's, which the buttons would reach over).
        menu->setMaximumWidth(QWIDGETSIZE_MAX);
        menu->setSizePolicy(QSizePolicy::Fixed, menu->sizePolicy().verticalPolicy());
    }

    // The tool row's buttons stay in one row where the editor is wide enough, else their groups
    // wrap to a second (a laptop's screen, larger type); the database's name and the saved mark
    // keep their place at the right.
    {
        QHBoxLayout *row = ui->horizontalLayout_19;
        while (QLayoutItem *item = row->takeAt(0))
            delete item;
        auto *buttons = new QWidget(ui->widget_toolBarDBEditor);
        auto *flow = new FlowLayout(buttons);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->setSpacing(row->spacing());
        const QList<QList<QToolButton *>> groups{{ui->newCategoryButton},
                                                 {ui->addRowButton, ui->deleteRowButton},
                                                 {ui->toolButtonLoadPicture, ui->toolButtonRemovePicture},
                                                 {ui->toolButton_globalDatabaseInformation}};
        for (const QList<QToolButton *> &group : groups) {
            auto *box = new QWidget(buttons);
            auto *boxRow = new QHBoxLayout(box);
            // A wider gap between groups than between the buttons of one.
            boxRow->setContentsMargins(0, 0, &group == &groups.constLast() ? 0 : 2 * row->spacing(), 0);
            boxRow->setSpacing(row->spacing());
            for (QToolButton *button : group)
                boxRow->addWidget(button);
            flow->addWidget(box);
        }
        row->addWidget(buttons);
        // The database's name gives way first (down to its least width), before the buttons wrap.
        QSizePolicy namePolicy = ui->label_currentDatabase->sizePolicy();
        namePolicy.setHorizontalPolicy(QSizePolicy::Ignored);
        ui->label_currentDatabase->setSizePolicy(namePolicy);
        row->addWidget(ui->label_currentDatabase);
        row->addWidget(ui->label_savedAutomatic);
        ui->widget_toolBarDBEditor->setMaximumHeight(QWIDGETSIZE_MAX);
        // The row is as high as its rows of buttons; the database's table takes the rest.
        ui->verticalLayout_16->setStretch(ui->verticalLayout_16->indexOf(ui->widget_toolBarDBEditor), 0);
        ui->verticalLayout_16->setStretch(ui->verticalLayout_16->indexOf(ui->horizontalLayout_3), 1);
    }

    // The pages' descriptions scroll where the page is too low for them (a laptop's screen, a
    // larger type), and the number generator's labels keep their whole texts.
    // A scroll area measures the widget it takes: the long texts are put back afterwards, and
    // measured once their page is shown.
    for (QLabel *description : {ui->label_2, ui->label_3, ui->label}) {
        auto *scroll = new WholeContentScrollArea(description->parentWidget());
        scroll->setAccessibleName(tr("Erklärung"));
        delete description->parentWidget()->layout()->replaceWidget(description, scroll);
        const QString text = description->text();
        description->clear();
        scroll->setWidget(description);
        description->setText(text);
        // Tab reaches the description where it is read, before the buttons below it.
        TabChain::placeAfter(scroll, description);
    }
    for (QLabel *label : {ui->label_4, ui->label_5, ui->label_7, ui->label_9, ui->label_10})
        LabelTextRoom::keepWhole(label);

    // The organizer's help stands in the page's row beside its tree where both have their room,
    // else below the tree (arrangeOrganizer); the column that centred it goes.
    {
        QWidget *help = ui->widget_textDatabaseOrganizer;
        ui->horizontalLayout_7->removeWidget(help);
        ui->horizontalLayout_9->removeItem(ui->verticalLayout_8);
        delete ui->verticalLayout_8;
        ui->verticalLayout_8 = nullptr;
        ui->horizontalLayout_7 = nullptr;
        ui->horizontalLayout_9->addWidget(help);
        ui->stackedWidget_datenbankEditorPage4->installEventFilter(this);
        ui->treeWidget_fileOperations->installEventFilter(this);
        QAbstractItemModel *files = ui->treeWidget_fileOperations->model();
        connect(files, &QAbstractItemModel::rowsInserted, this, &Editor::scheduleOrganizerArrangement);
        connect(files, &QAbstractItemModel::rowsRemoved, this, &Editor::scheduleOrganizerArrangement);
        connect(files, &QAbstractItemModel::dataChanged, this, &Editor::scheduleOrganizerArrangement);
        connect(ui->treeWidget_fileOperations, &QTreeWidget::itemExpanded, this, &Editor::scheduleOrganizerArrangement);
        connect(ui->treeWidget_fileOperations, &QTreeWidget::itemCollapsed, this, &Editor::scheduleOrganizerArrangement);
        arrangeOrganizer();
    }

    ui->addRowButton->setEnabled(false);
    ui->deleteRowButton->setEnabled(false);
    ui->toolButtonLoadPicture->setEnabled(false);
    ui->toolButtonRemovePicture->setEnabled(false);

    connect(ui->newCategoryButton, &QToolButton::clicked, this, &Editor::newDatabaseButtonclicked);

    ui->label_savedAutomatic->clear();
    ui->label_savedAutomatic->setStyleSheet(QStringLiteral("background: transparent;"));
    updateCurrentDatabaseLabel();

    ui->treeWidget->setColumnCount(1);
    ui->treeWidget->setHeaderLabel(tr("Files and Folders"));
    // The headers get an opaque look of their own: the main window makes every header
    // transparent, which leaves them dark behind dark text.
    for (QHeaderView *header : {ui->treeWidget->header(), ui->tableView->horizontalHeader(), ui->tableView->verticalHeader()})
        header->setStyleSheet(QStringLiteral(
            "QHeaderView { background-color: #eaeaea; }"
            "QHeaderView::section { background-color: #eaeaea; color: #24292f; border: none; "
            "border-right: 1px solid #d0d7de; border-bottom: 1px solid #d0d7de; padding: 2px 4px; }"));
    // Database names often begin alike ("Homoeopathie …"): the editor tree is as wide as its
    // longest name where the editor has room (fitTreeWidth), and both trees shorten longer ones
    // in the middle, so that their different ends stay in view; the tool tip holds the name.
    for (QTreeWidget *tree : {ui->treeWidget, ui->treeWidget_fileOperations})
        tree->setTextElideMode(Qt::ElideMiddle);
    ui->tableView->installEventFilter(this);
    ui->treeWidget->installEventFilter(this);
    QAbstractItemModel *items = ui->treeWidget->model();
    connect(items, &QAbstractItemModel::rowsInserted, this, &Editor::scheduleTreeWidth);
    connect(items, &QAbstractItemModel::rowsRemoved, this, &Editor::scheduleTreeWidth);
    connect(items, &QAbstractItemModel::dataChanged, this, &Editor::scheduleTreeWidth);
    connect(ui->treeWidget, &QTreeWidget::itemExpanded, this, &Editor::scheduleTreeWidth);
    connect(ui->treeWidget, &QTreeWidget::itemCollapsed, this, &Editor::scheduleTreeWidth);
    if (QAbstractButton *corner = ui->tableView->findChild<QAbstractButton *>())
        corner->setStyleSheet(QStringLiteral("QTableCornerButton::section { background-color: #eaeaea; border: none; }"));

    ui->stackedWidget_datenbankEditor->setCurrentIndex(0);
    ui->toolButton_chooseEditor->setChecked(true);
    pageButtonGroup.addButton(ui->toolButton_chooseEditor, 0);
    pageButtonGroup.addButton(ui->toolButton_chooseExcel, 1);
    pageButtonGroup.addButton(ui->toolButton_chooseNumberGenerator, 2);
    pageButtonGroup.addButton(ui->toolButton_chooseOrganizer, 3);
    connect(&pageButtonGroup, &QButtonGroup::idClicked, ui->stackedWidget_datenbankEditor,
            &QStackedWidget::setCurrentIndex);

    databasesPath = editorDatabasesFolder();

    editorTreeRoot = new QTreeWidgetItem(ui->treeWidget);
    editorTreeRoot->setText(0, databasesPath);
    editorTreeRoot->setToolTip(0, OutsideText::toolTip(databasesPath));
    editorTreeRoot->setIcon(0, QIcon(QStringLiteral(":/icons/tree_folder.svg")));
    fileOperationsTreeRoot = new QTreeWidgetItem(ui->treeWidget_fileOperations);
    fileOperationsTreeRoot->setText(0, databasesPath);
    fileOperationsTreeRoot->setToolTip(0, OutsideText::toolTip(databasesPath));
    fileOperationsTreeRoot->setIcon(0, QIcon(QStringLiteral(":/icons/tree_folder.svg")));

    populateTreeWidget(editorTreeRoot, databasesPath);
    populateTreeWidgetFolderOperations(fileOperationsTreeRoot, databasesPath);

    connect(ui->treeWidget, &QTreeWidget::itemClicked, this, &Editor::itemClicked);
    connect(ui->treeWidget, &QTreeWidget::itemChanged, this, &Editor::itemChanged);

    ui->widget_globalDatabaseInformation->hide();

    ui->treeWidget_fileOperations->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->treeWidget_fileOperations, &QTreeWidget::customContextMenuRequested, this, &Editor::showContextMenu);

    contextMenuItem = nullptr;
    editorTreeRoot->setExpanded(true);
    fileOperationsTreeRoot->setExpanded(true);

    connect(this, &Editor::signal_calculationOfNumbersReady, this, &Editor::slot_NummernDatenbankBerechnen);

    m_dbChecker = new DBChecker(this);
    connect(m_dbChecker, &DBChecker::dbCheckerFished, this, &Editor::handleFinishFromDBChecker);

    // A download that replaces the open database finds it closed, and opens it again after: the
    // table never writes into a file that was replaced, nor shows what that file held.
    OpenDatabases::add(
        this, [this] { return currentConnectionName.isEmpty() ? QString() : currentDatabasePath; },
        [this] {
            cleanupBeforeDatabaseSwitch();
            closeCurrentDatabase();
        },
        [this](const QString &path) { switchToDatabase(path); });
}

Editor::~Editor()
{
    // Nothing the window watches reaches it while it goes.
    OwnEventFilters::removeAll(this);
    cleanupBeforeDatabaseSwitch();
    closeCurrentDatabase();
    delete ui;
    ui = nullptr;
}

void Editor::refreshTreeWidgets()
{
    populateTreeWidget(editorTreeRoot, databasesPath);
    populateTreeWidgetFolderOperations(fileOperationsTreeRoot, databasesPath);
}

void Editor::handleFinishFromDBChecker()
{
    refreshTreeWidgets();
}

void Editor::on_pushButton_checkDatabases_clicked()
{
    const QString folder = editorDatabasesFolder();
    if (!folder.isEmpty())
        m_dbChecker->scanDatabases(folder);
}

void Editor::on_pushButton_OpenFolder_clicked()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(editorDatabasesFolder()));
}

void Editor::instructions()
{
    PromptMessage box;
    box.text = tr(
        "Instructions for using the editor\n\n"
        "The first line of a database is reserved for optional administrative information about the database.\n\n"
        "DB_Name: the name of the database.\n\n"
        "DB_Beschreibung: shown whenever an item has no description of its own.\n\n"
        "DB_Sendetext: sent whenever an item of this database is sent.\n\n"
        "DB_Quelle: source and author of the database.\n\n"
        "DB_Externer_Link: shown whenever an item has no link of its own.\n\n"
        "DB_Bild_DateiName: the name of the picture; information only, not editable.\n\n"
        "DB_Bild: shown whenever an item has no picture of its own; it is imported with the 'Load' button.\n\n"
        "The EXCEL import inserts the rows after the first line, the export begins after it and leaves it out; "
        "the import creates a database with the name of the EXCEL file.\n\n"
        "Moving, attaching or deleting a database is done in the operating system in the folder "
        "\"Documents/Qivo/Databases\".\n\n"
        "Data is edited by double-clicking a cell or through the text fields; changes are taken over when you "
        "leave the cell.");
    Prompt::message(box);
}

void Editor::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    resetDesignModel();
    updateCurrentDatabaseLabel();
    fitTreeWidth();
}

void Editor::closeEvent(QCloseEvent *)
{
}

bool Editor::eventFilter(QObject *watched, QEvent *event)
{
    if (ui && (watched == ui->tableView || watched == ui->treeWidget) && event->type() == QEvent::FontChange) {
        scheduleRowHeights();
        scheduleTreeWidth();
    }
    // The organizer's page at another width, shown again, or its tree in another type.
    if (ui && watched == ui->stackedWidget_datenbankEditorPage4
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        arrangeOrganizer();
    if (ui && watched == ui->treeWidget_fileOperations
        && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        scheduleOrganizerArrangement();
    return QDialog::eventFilter(watched, event);
}

void Editor::reject()
{
    if (isWindow())
        QDialog::reject();
}

void Editor::getFotoFromCamera(QImage image, QString mode)
{
    qDebug() << Q_FUNC_INFO << mode << image.size();
    if (mode == QLatin1String("fotoFuerDatenbankGlobal"))
        empfangeFertigesBildVonCamera_DB_Picture(image);
    else if (mode == QLatin1String("fotoFuerDatenbankEintrag"))
        empfangeFertigesBildVonCamera(image);
}
