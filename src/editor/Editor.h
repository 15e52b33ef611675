#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QModelIndex>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>

class DBChecker;
class ManifestModel;
class QDataWidgetMapper;
class QSqlError;

namespace Ui {
class Editor;
}

// The database editor: the practitioner's remedy databases (.pro files in the databases
// folder) on four pages. The table page opens one database at a time and writes every change
// at once; the spreadsheet page exports and imports .xlsx workbooks; the generator page makes
// databases of numbers; the organizer page works on the folder tree. The main window embeds
// one editor in its tools page, refreshes its trees and hands it camera pictures.
//
// The slots are split by concern: editor_table.cpp (opening and editing a database),
// editor_tree.cpp (the two folder trees), editor_organizer.cpp (file operations),
// editor_newdatabase.cpp, editor_pictures.cpp, editor_spreadsheet.cpp, editor_numbers.cpp.
class Editor : public QDialog
{
    Q_OBJECT

public:
    explicit Editor(QWidget *parent = nullptr);
    ~Editor() override;

    // Refills both folder trees from the databases folder.
    void refreshTreeWidgets();
    // A picture the editor asked the main window's camera for, by capture mode
    // ("fotoFuerDatenbankEintrag": the current entry, "fotoFuerDatenbankGlobal": the database).
    void getFotoFromCamera(QImage image, QString mode);
    // Adds one existing file, with the folders on its way, to both trees.
    void addDatabaseFileToTrees(const QString &path);

    Ui::Editor *form() const { return ui; }
    DBChecker *dbChecker() const { return m_dbChecker; }
    ManifestModel *tableModel() const { return model; }
    QString connectionName() const { return currentConnectionName; }
    // The database chosen last in the table page (kept when opening it failed).
    static QString chosenDatabasePath() { return currentDatabasePath; }
    QTreeWidgetItem *editorRoot() const { return editorTreeRoot; }
    QTreeWidgetItem *organizerRoot() const { return fileOperationsTreeRoot; }
    // The organizer item the file operations work on (set by the context menu).
    void setContextMenuItem(QTreeWidgetItem *item) { contextMenuItem = item; }

signals:
    void bitteHauptCameraAusschalten();
    void bitteHauptCameraEinschalten();
    void signal_calculationOfNumbersReady(QStringList numberList, QString databaseName);
    void signalEditor_filesChanged();
    void signalEditor_databaseFileAdded(QString absolutePath);
    void editorFordertBildBeiCameraAn(QString modus);

public slots:
    // Window (Editor.cpp)
    void instructions();
    void on_pushButton_OpenFolder_clicked();
    void on_pushButton_checkDatabases_clicked();
    void handleFinishFromDBChecker();

    // Folder trees and file operations (editor_tree.cpp, editor_organizer.cpp)
    void itemClicked(QTreeWidgetItem *item, int column);
    void itemChanged(QTreeWidgetItem *item, int column);
    bool areProblematicLettersInPath(QString text);
    void populateTreeWidget(QTreeWidgetItem *parentItem, const QString &path);
    void populateTreeWidgetFolderOperations(QTreeWidgetItem *parentItem, const QString &path);
    void aktualisiereTreeWidgetFileOperations();
    void showContextMenu(const QPoint &pos);
    void checkAllChildren(QTreeWidgetItem *item, Qt::CheckState state);
    void checkOrUncheckAllProFiles(QTreeWidgetItem *item, Qt::CheckState state);
    void checkAllProFiles();
    void uncheckAllProFiles();
    void collectCheckedProFiles(QTreeWidgetItem *item, QStringList &checkedProFiles);
    QStringList getAllCheckedProFiles();
    void createNewFolder();
    void renameFileOrFolder();
    void duplicateFileOrFolder();
    bool copyDir(const QString &srcPath, const QString &dstPath);
    void moveTo(QTreeWidgetItem *item, const QString &destinationPath);
    void populateMoveToMenu(QMenu *moveToMenu);
    void collectAllFolders(QTreeWidgetItem *item, QStringList &folderList);
    void deleteFileOrFolder();
    bool doesItemExistWithName(const QString &name, const QString &path);
    QTreeWidgetItem *findItemByPath(QTreeWidgetItem *parentItem, const QString &path);
    QTreeWidgetItem *ensureEditorFolderChain(QTreeWidgetItem *root, const QString &fileAbsolutePath);
    // Widens the editor tree to its longest name, up to a third of the editor's width, so that
    // names alike in their start and end stay apart; later, once the tree has changed.
    void fitTreeWidth();
    void scheduleTreeWidth();
    // The organizer's help beside its tree where the page has room for the tree's longest name
    // and the help's width, else below the tree; once the page is shown. Later, once the tree
    // has changed.
    void arrangeOrganizer();
    void scheduleOrganizerArrangement();
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // Table editing (editor_table.cpp)
    void createConnectionWithPath(const QString &path);
    void openDatabase(const QString &dbName);
    void closeCurrentDatabase();
    void cleanupBeforeDatabaseSwitch();
    void setupModelAndView(QSqlDatabase &db);
    void resetDesignModel();
    // The rows of the table as high as their texts and its columns as wide as their longest
    // words, once the table has settled.
    void scheduleRowHeights();
    QString generateUniqueConnectionName(const QString &baseName);
    QString firstUserTableName(QSqlDatabase &db, QSqlError *error = nullptr);
    bool ensureEditorColumns(QSqlDatabase &db, const QString &tableName);
    QSet<QString> getTableColumns(QSqlDatabase &db, const QString &tableName);
    QString quoteSqlIdentifier(const QString &identifier);
    // The ID of the view's current row, taken from the model's row; -1 without one.
    int get_SQL_ID_widthTableRow(QSqlDatabase db);
    void on_addRowButton_clicked();
    void on_deleteRowButton_clicked();
    // Marks the open database as changed: its file time, and the yellow "automatically saved"
    // for a second; called once a change reached the file.
    void on_modelDataChanged();
    // Tells that an edit of a cell was not stored, and why; an edit refused because another
    // program holds the file can be tried again with the same value.
    void reportEditNotStored(int row, int column, const QString &reason, bool inUse, const QVariant &value);
    void sortTable();
    void itemSelectionChangedListWidget();
    void updateCurrentDatabaseLabel();
    void on_toolButton_globalDatabaseInformation_clicked();
    void on_pushButton_closeGlobalDBInformation_clicked();

    // New database (editor_newdatabase.cpp)
    void newDatabaseButtonclicked();

    // Pictures (editor_pictures.cpp)
    void on_toolButtonLoadPicture_clicked();
    void on_toolButtonRemovePicture_clicked();
    void on_loadPicActionTriggered();
    void on_captureFromCameraActionTriggered();
    void empfangeFertigesBildVonCamera(QImage img);
    void empfangeFertigesBildVonCamera_DB_Picture(QImage img);
    void bildAnzeigenNachNeuerZeile(const QModelIndex &index);
    void bildAnzeigenDBNachItemClicked();
    void on_pushButton_DB_picture_clicked();
    void loadPicAction_globalDBPicture();
    void captureFromCameraAction_globalDBPicture();
    int getDesiredImageId();

    // Spreadsheets (editor_spreadsheet.cpp)
    void on_toolButton_excelImport_clicked();
    void on_toolButton_excelExport_clicked();

    // Number database (editor_numbers.cpp)
    void on_pushButton_generiere_clicked();
    void slot_NummernDatenbankBerechnen(QStringList nummernList, QString databaseName);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Another size of type in the table or the tree (a style sheet may set it on them alone):
    // the table's columns and rows and the tree's width follow it.
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    // Embedded in the main window, the editor is no window of its own: Escape must not hide it.
    void reject() override;

private:
    bool treeWidthPending = false;
    bool organizerArrangementPending = false;
    bool rowHeightsPending = false;
    // Per column of the table, the width of its longest word (from the rows fetched).
    QHash<int, int> columnWordWidths;
    // The ID held by the model's row `row`; -1 when there is no such row or it has no ID.
    int modelRowId(int row) const;
    // The open connection for a picture statement and the entry table's name; false (logged)
    // when no database is open.
    bool openPictureConnection(QSqlDatabase *db, QString *table, const char *logLabel);
    // Stores a picture with its name in the row with the ID and refreshes the row or the model.
    void storePicture(const QImage &image, const QString &name, bool databasePicture);
    void showPicture(const QImage &image, bool databasePicture);
    // The name (column1) of the view's current row.
    QString currentEntryName() const;
    // Says that a picture was not stored or removed, and shows the pictures the file holds.
    void reportPictureNotStored(const QString &text, bool inUse = false);
    // The name check of every name that becomes a file: forbidden characters, "." and "..".
    bool refuseDatabaseName(const QString &name);
    // Whether the path is the open database or a folder that holds it.
    bool touchesOpenDatabase(const QString &path) const;
    static QString openDatabaseRefusal();
    // Opens a database as a click on its tree item does.
    void switchToDatabase(const QString &path);
    // Rebuilds both trees from the databases folder, tells the main window, and opens the file.
    void refillTreesAndOpen(const QString &path);
    void refillBothTrees();

    Ui::Editor *ui = nullptr;
    ManifestModel *model = nullptr;
    QDataWidgetMapper *mapper = nullptr;
    QString databasesPath;
    QTreeWidgetItem *editorTreeRoot = nullptr;
    QTreeWidgetItem *fileOperationsTreeRoot = nullptr;
    QTreeWidgetItem *contextMenuItem = nullptr;
    DBChecker *m_dbChecker = nullptr;
    QButtonGroup pageButtonGroup;
    QString currentConnectionName;

    // The database file chosen last, shared by every editor.
    static inline QString currentDatabasePath;
};
