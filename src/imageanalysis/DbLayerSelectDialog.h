#pragma once

#include "imageanalysis/core/DbLayerPoolEntry.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class DbLayerBrowserPanel;
class QLabel;
class QListWidget;
class QPushButton;

// Puts together the pool of remedy databases of the database layer. The dialog edits a copy of
// the pool it is given; the opener takes pool() only after "Fertig" (exec() returned Accepted).
class DbLayerSelectDialog : public QDialog
{
    Q_OBJECT

public:
    DbLayerSelectDialog(const QList<DbLayerPoolEntry> &pool, int defaultResultCount, QWidget *parent = nullptr);
    ~DbLayerSelectDialog() override;

    QList<DbLayerPoolEntry> pool() const { return m_pool; }

private slots:
    void onTreeSelectionChanged();
    void onFilterClicked();
    void onSearchClicked();
    void onClearFilterClicked();
    void onAddToPool();
    void onRemoveFromPool();
    void onSearchTextChanged(const QString &text);

private:
    void buildUi();
    void refreshPoolList();
    bool poolContains(const QString &path) const;
    void addPathsToPool(const QStringList &paths, bool replace);
    // The last step of a content search: keep or replace the pool, then add the kept hits.
    void takeOverSearchHits(const QStringList &paths);

    QList<DbLayerPoolEntry> m_pool;
    int m_defaultResultCount = 3;

    DbLayerBrowserPanel *m_browser = nullptr;
    QPushButton *m_addButton = nullptr;
    QLabel *m_poolLabel = nullptr;
    QListWidget *m_poolList = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_rejectButton = nullptr;
    QPushButton *m_acceptButton = nullptr;
};
