#pragma once

#include "imageanalysis/core/DbLayerDatabaseBrowser.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QDialog;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// What tells the browsers of the two database-layer dialogs apart: the object names of their
// widgets, the prefixes of their database connections and the chooser's text.
struct DbLayerBrowserNames
{
    QString searchEdit;         // the text field of the search bar
    QString filterButton;       // "Filter"
    QString searchButton;       // "Suche"
    QString clearFilterButton;  // "Auswahl löschen"
    QString tree;
    QString preview;                  // the preview text; empty: the dialog has no preview
    QString searchConnectionPrefix;   // one connection per database the content search opens
    QString previewConnectionPrefix;  // one connection per preview
    QString chooserText;              // the label above the hits in the chooser
};

// The database browser that each dialog of the database layer carries: the search bar (text
// field, "Filter", "Suche", "Auswahl löschen"), the tree of the databases folder, the file-name
// filter, the content search with its progress dialog and the chooser of hits, and the preview
// of one database.
//
// The panel creates its widgets as children of the owning dialog; the dialog puts them into
// its own layout (searchBar(), tree(), preview()) and connects their signals to its own slots,
// which call the operations here. What the dialog does with a found database is its own: the
// panel reports a double click on a database (databaseActivated) and the hits the practitioner
// kept after a content search (searchHitsChosen, emitted while the search's progress dialog is
// still open).
class DbLayerBrowserPanel : public QObject
{
    Q_OBJECT

public:
    DbLayerBrowserPanel(const DbLayerBrowserNames &names, QWidget *owner);
    ~DbLayerBrowserPanel() override;

    QWidget *searchBar() const { return m_searchBar; }
    QLineEdit *searchEdit() const { return m_searchEdit; }
    QPushButton *filterButton() const { return m_filterButton; }
    QPushButton *searchButton() const { return m_searchButton; }
    QPushButton *clearFilterButton() const { return m_clearFilterButton; }
    QTreeWidget *tree() const { return m_tree; }
    QTextEdit *preview() const { return m_preview; }  // nullptr without a preview name

    QString databaseRoot() const { return m_browser.root(); }
    const DbLayerDatabaseBrowser &browser() const { return m_browser; }

    // The path of the first selected tree item; empty when no database is selected.
    QString selectedPath() const;

    // The full tree of the databases folder, read anew with a new file index; nothing selected.
    void reloadTree();
    // The databases of the last full tree whose file names match the wildcard pattern, flat
    // below "Treffer in der Suche:"; the full tree for an empty pattern, an empty tree when
    // nothing matches.
    void applyFileNameFilter(const QString &pattern);
    // The given databases flat below "Treffer in der Suche:", each with its path as tool tip;
    // an empty tree when there is none. Nothing selected.
    void showHits(const QStringList &paths);

    // The content search for the text field's text: the messages, the progress dialog
    // ("Abbruch", Esc and closing it cancel alike), the chooser, then searchHitsChosen.
    void runContentSearch();
    // The chooser of hits, run modally: the kept paths in hit order; empty when rejected.
    QStringList chooseSearchHits(const QStringList &hits);

    // The names of the database's entries in the preview, one per line; empty on any failure.
    void showPreview(const QString &path);
    void clearPreview();

    // The progress dialog while a content search runs, else nullptr.
    QDialog *progressDialog() const { return m_progress; }

signals:
    // The tree's selection changed (also when it became empty).
    void selectionChanged();
    // A database item or hit was double-clicked.
    void databaseActivated(const QString &path);
    // The paths the practitioner kept in the chooser after a content search, never empty.
    void searchHitsChosen(const QStringList &paths);

private:
    void buildWidgets(QWidget *owner);
    QTreeWidgetItem *addDatabaseItem(QTreeWidgetItem *parent, const QString &fileName, const QString &path);
    void addNodes(QTreeWidgetItem *parent, const QList<DbBrowserTreeNode> &nodes);
    QTreeWidgetItem *beginHitList();
    void endHitList(QTreeWidgetItem *root);

    DbLayerBrowserNames m_names;
    QWidget *m_owner = nullptr;
    DbLayerDatabaseBrowser m_browser;

    QWidget *m_searchBar = nullptr;
    QLineEdit *m_searchEdit = nullptr;
    QPushButton *m_filterButton = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_clearFilterButton = nullptr;
    QTreeWidget *m_tree = nullptr;
    QTextEdit *m_preview = nullptr;
    QDialog *m_progress = nullptr;
};
