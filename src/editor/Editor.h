#pragma once

#include <QImage>
#include <QString>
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

signals:
    // Asks the main window for a photo in a capture mode ("fotoFuerDatenbankGlobal",
    // "fotoFuerDatenbankEintrag"), and to stop or start its camera.
    void editorFordertBildBeiCameraAn(QString modus);
    void bitteHauptCameraAusschalten();
    void bitteHauptCameraEinschalten();

public slots:
    void on_pushButton_checkDatabases_clicked();
    void handleFinishFromDBChecker();
    // A camera photo the editor asked for. The pictures of databases and entries come with the
    // editor's entry pages; until then it only reports itself.
    void getFotoFromCamera(QImage foto, QString modus);

private:
    void populateTreeWidget();
    void populateTreeWidgetFolderOperations();

    Ui::Editor *ui;
    DBChecker *m_dbChecker = nullptr;
};
