#pragma once

#include <QWidget>

class DBChecker;

namespace Ui {
class Editor;
}

// The database editor for the user's remedy databases. It owns the database checker for its
// whole lifetime and starts a check of the databases folder from its "Check databases" button.
class Editor : public QWidget
{
    Q_OBJECT

public:
    explicit Editor(QWidget *parent = nullptr);
    ~Editor() override;

    DBChecker *dbChecker() const { return m_dbChecker; }

    // Refills the editor's database trees from the databases folder.
    void refreshTreeWidgets();

public slots:
    void on_pushButton_checkDatabases_clicked();
    void handleFinishFromDBChecker();

private:
    void populateTreeWidget();
    void populateTreeWidgetFolderOperations();

    Ui::Editor *ui;
    DBChecker *m_dbChecker = nullptr;
};
