#pragma once

#include "databases/core/DbCheckFindings.h"

#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>

class QCheckBox;
class QScrollArea;
class QVBoxLayout;

// Checks the remedy databases of a folder tree and lists the faulty ones in its own window,
// grouped by what can be done about them: repair, delete, or keep with a note. After every
// repair or deletion it emits dbCheckerFished so the owner can reload its trees.
class DBChecker : public QDialog
{
    Q_OBJECT

public:
    explicit DBChecker(QWidget *parent = nullptr);
    ~DBChecker() override;

    // Checks every .pro file below the folder under a progress dialog and shows the findings.
    // Linked folders are not entered and files whose real path lies outside the folder are
    // left out; a cancel while the tree is still being walked ends the scan without a result.
    void scanDatabases(const QString &folder);
    // The longest the folder walk runs between two turns of the event loop (default 50 ms).
    void setWalkSliceMs(int milliseconds);

    const DbCheckFindings &findings() const { return m_findings; }

signals:
    void dbCheckerFished();

public slots:
    void showResults();
    void repairSelectedDatabases();
    void deleteSelectedDatabases();
    void deleteSelectedNotices();
    void closeDatabase();

private:
    using BoxMap = QMap<QString, QCheckBox *>;

    QWidget *messageParent();
    void clearResults();
    void dropSectionWidget();
    void addResultSection(QVBoxLayout *layout, const QString &title, const QString &description,
                          const QString &buttonText, const QStringList &paths, DbCheckSection section);
    void deleteCheckedFiles(const BoxMap &boxes);
    void finishAction(bool repaired, const QStringList &errors);
    // The file still lies in the scanned folder, links resolved.
    bool isInDatabasesFolder(const QString &path) const;

    DbCheckFindings m_findings;
    bool scanning = false;
    int walkSliceMs = 50;
    BoxMap repairBoxes;
    BoxMap deleteBoxes;
    BoxMap noteBoxes;
    QVBoxLayout *m_layout = nullptr;
    QScrollArea *resultArea = nullptr;
};
