#pragma once

#include "analysis/core/AnalysisPickEntry.h"

#include <QDialog>
#include <QList>
#include <QSet>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The entry choice for one database: its entries with check boxes, a filter, "Alle" and
// "Keine" for the visible entries, and a count. Accepting keeps the row IDs of every checked
// entry, hidden ones included.
class AnalysisEntryPickDialog : public QDialog
{
    Q_OBJECT

public:
    AnalysisEntryPickDialog(const QString &title, const QList<AnalysisPickEntry> &entries,
                            const QSet<int> &preselected, bool checkAll, QWidget *parent = nullptr);
    ~AnalysisEntryPickDialog() override;

    void updateCountLabel();
    // The chosen row IDs after an accept.
    QSet<int> selectedIds() const { return m_selectedIds; }

private slots:
    void onFilterTextChanged(const QString &text);
    void onCheckAllVisible();
    void onUncheckAllVisible();
    void onItemChanged();
    void onAcceptClicked();

private:
    QLineEdit *m_filter = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_accept = nullptr;
    QSet<int> m_selectedIds;
    int m_total = 0;
};
