#pragma once

#include "databases/core/DatenbankForm.h"
#include "databases/core/SearchIndex.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class QKeyEvent;
class SearchResultModel;

namespace Ui {
class GlobaleSuche;
}

// The global search over all remedy databases below Qivo/Databases. The first search loads
// every database into an in-memory index; the hits are listed with a check box per row, and
// marked rows go to the main window's filing area or into a new or existing database. The
// result table is a view on a model of the hits, so that tens of thousands of hits cost no
// widget each, and the pictures are loaded only for the rows shown.
class GlobaleSuche : public QDialog
{
    Q_OBJECT

public:
    explicit GlobaleSuche(QWidget *parent = nullptr);
    ~GlobaleSuche() override;

    // Loads the index when there is none (or always with force); true when a usable index is
    // there afterwards.
    bool ensureSearchIndex(bool force);
    // The index the searches read now (none before the first load).
    std::weak_ptr<const SearchIndex> currentIndex() const { return searchIndex; }

signals:
    void signalInSearch_doAnalysisInCamera(QString databaseName);
    void signalInSearch_UebernahmeInMainWindow(QList<DatenbankForm> list);
    void signalInSearch_UebernahmeZuSendebereich(QList<DatenbankForm> list);
    void signalInSearch_searchClosed();
    void signalInSearch_newDatabaseCreated_pleaseReloadTrees();

public slots:
    QList<DatenbankForm> zusammenfuehrenDatenbankenSQL(QStringList databasesList);
    void on_pushButton_starteSuche_clicked();
    void starteSuche();
    void searchSingleWord(QString searchString);
    void searchMultipleWords(QStringList searchList);
    void setTableWidgetResults(QList<DatenbankForm> &list);
    void checkOrUncheckAllResults(int arg1);
    void on_pushButton_markedResults_clicked();
    void onAnalysisChoosen();
    void onTakeOverToClipboardChoosen();
    void onTakeOverToSend();
    void on_lineEdit_returnPressed();
    void on_pushButton_refreshIndex_clicked();
    QList<DatenbankForm> createMarkedResultsList();
    bool createNewDatabaseAndFill();
    bool appendToExistingDatabase();
    bool createNewDatabase(QSqlDatabase &db);
    bool updateDatabase(QSqlDatabase &db, QList<DatenbankForm> markedResultsList);
    bool areProblematicLettersInPath(QString text);
    void updateIndexStatusLabel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The merge of zusammenfuehrenDatenbankenSQL, aside while the progress window shows. With an
    // index, the rows of each file go into it as soon as the file is read and no records are
    // made; an abort leaves it empty.
    // The databases another program holds are left out and go into `inUse` (when given).
    QList<DatenbankForm> mergeWithProgress(const QStringList &databasesList, SearchIndex *index,
                                           QStringList *inUse = nullptr);
    // createMarkedResultsList, telling whether the user cancelled the loading of the pictures;
    // the marks then stay and the list is empty.
    QList<DatenbankForm> collectMarkedResults(bool *cancelled);
    // Whether a row is marked; says "No marked results." when none is.
    bool hasMarkedResults();
    void runSearch(const QStringList &words);
    // Sizes the result table's columns and rows for the model's rows and tells their number.
    void layOutResults();
    SearchIndex::Fields searchedFields() const;
    void dropSearchIndex();
    // The work that holds the window while its progress shows (loading the index, a search,
    // an action on the marked rows). Buttons pressed meanwhile (an accessibility tool reaches
    // them behind the progress window) start nothing: a reload of the index waits until the
    // work is done, every other action is refused.
    enum class Work { None, LoadingIndex, Searching, MarkedResults };
    class WorkScope;
    bool refuseWhileBusy(const char *action) const;
    void runQueuedReload();
    QString askNewDatabaseName();
    static QString databasesFolder();
    // Writes a new database of the marked records at `path`. It is built beside the path and
    // takes the name only whole (NewDatabaseFile); a failure or a cancel is shown, and the name
    // stays free. True when the database is there.
    bool writeNewDatabase(const QString &path, const QString &connectionName, const QList<DatenbankForm> &marked);

    // Why the last createNewDatabase failed, in German words.
    QString lastCreateError;
    // How the last updateDatabase ended: the records written of all, whether the user cancelled,
    // and why a record could not be written (German words; empty when none failed).
    struct FillOutcome
    {
        int written = 0;
        int total = 0;
        bool cancelled = false;
        QString reason;
    };
    FillOutcome lastFill;

    Ui::GlobaleSuche *ui;
    QString searchText;
    // Every entry of the databases. Never changed once loaded: a reload or a new database
    // replaces the pointer, and a search holds its own reference, so what it reads stays until
    // it is done. A reload keeps the index there until the new one is whole.
    std::shared_ptr<const SearchIndex> searchIndex;
    SearchResultModel *resultModel = nullptr;  // the hits of the last completed search
    Work work = Work::None;
    bool reloadQueued = false;
    bool indexLoadCancelled = false;
    QDateTime indexLoadedAt;
    int indexDatabaseCount = 0;
};
