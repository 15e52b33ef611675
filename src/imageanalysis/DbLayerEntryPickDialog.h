#pragma once

#include "imageanalysis/core/DbLayerEntry.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class DbLayerBrowserPanel;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

// "Wähle aus Datenbank…": one entry of one remedy database for a single region of the image
// analysis. The databases folder is browsed on the left, the entries of the selected database
// are listed on the right, and three check boxes say what the caller takes over from the entry
// (name, picture, description). The dialog reads databases and changes nothing outside itself;
// the caller reads the chosen entry and the flags after exec() returned Accepted.
class DbLayerEntryPickDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DbLayerEntryPickDialog(QWidget *parent = nullptr);
    ~DbLayerEntryPickDialog() override;

    // The entry that was current at the acceptance; a default entry (id -1) until then.
    DbLayerEntry selectedEntry() const { return chosenEntry; }
    bool applyName() const { return takeName; }
    bool applyImage() const { return takeImage; }
    bool applyDescription() const { return takeDescription; }

    // The entries listed now, row i showing entry i.
    const QList<DbLayerEntry> &listedEntries() const { return entries; }
    // Lists the entries of one database; an unreadable one lists nothing.
    void showDatabaseEntries(const QString &path);
    void clearEntryList();

private slots:
    void onTreeSelectionChanged();
    void onFilterClicked();
    void onSearchClicked();
    void onClearFilterClicked();
    void onSearchTextChanged(const QString &text);
    void onEntrySelectionChanged();
    void onEntryDoubleClicked();
    void onApplyFlagsChanged();
    void onAcceptClicked();

private:
    void buildUi();
    void updateAcceptButton();
    bool acceptCurrentEntry();
    // The given databases flat in the tree, the entry list emptied; nothing selected.
    void showSearchHits(const QStringList &paths);
    // The databases kept after a content search: shown as hits, the first one selected.
    void takeSearchHits(const QStringList &paths);

    DbLayerBrowserPanel *browser = nullptr;
    QListWidget *entryList = nullptr;
    QLabel *entryListLabel = nullptr;
    QCheckBox *nameCheckBox = nullptr;
    QCheckBox *imageCheckBox = nullptr;
    QCheckBox *descriptionCheckBox = nullptr;
    QPushButton *acceptButton = nullptr;
    QPushButton *rejectButton = nullptr;

    QList<DbLayerEntry> entries;
    DbLayerEntry chosenEntry;
    bool takeName = true;
    bool takeImage = true;
    bool takeDescription = false;
};
