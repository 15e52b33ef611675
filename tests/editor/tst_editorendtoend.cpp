// The database editor inside the main window, driven as the practitioner does: from the
// welcome page into the editor, a click on a database, typing into a cell, and an entry
// picture from the (fake) camera through the extra camera window.
#include "../capture/CameraFixture.h"
#include "EditorFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "capture/ExtraKamera.h"
#include "editor/core/ManifestModel.h"
#include "mainwindow/CameraForm.h"
#include "ui_Editor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace CameraFixture;
using namespace EditorFixture;

class TestEditorEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetHome();
        skipFirstDataSet();
        QDir().mkpath(root());
    }

    void editAndPictureThroughTheMainWindow()
    {
        const QString path = writeDatabase(QStringLiteral("Alpha.pro"));
        FakeCameraInstall fake(&oneCamera);
        const auto camera = startWindow();
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));

        qobject_cast<QToolButton *>(formObject(camera.get(), QStringLiteral("toolButton_gotoDatenbankenEditor")))->click();
        Editor *editor = camera->editorWidget();
        QTRY_VERIFY(editor->isVisible());
        Ui::Editor *form = editor->form();

        // A click on the database in the tree opens it.
        QTreeWidget *tree = form->treeWidget;
        QTreeWidgetItem *item = editor->findItemByPath(editor->editorRoot(), path);
        QVERIFY(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        QCOMPARE(editor->connectionName(), QStringLiteral("EditorConnection_") + path);

        // Typing into a cell stores it when the cell is left (the view commits on the event loop).
        QTableView *view = form->tableView;
        const QModelIndex cell = editor->tableModel()->index(2, 2);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        QLineEdit *input = view->viewport()->findChild<QLineEdit *>();
        QVERIFY(input);
        input->selectAll();
        QTest::keyClicks(input, QStringLiteral("beruhigend"));
        QTest::keyClick(input, Qt::Key_Return);
        QTRY_COMPARE(column(path, QStringLiteral("SELECT column2 FROM table1 WHERE ID = 3")), QVariantList{"beruhigend"});

        // "Capture picture from camera" opens the extra camera window; its picture lands in the row.
        QTimer::singleShot(0, editor, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QAction *capture = menu ? menu->findChild<QAction *>(QStringLiteral("captureFromCameraAction")) : nullptr;
            if (!capture) {
                if (menu)
                    menu->close();
                return;
            }
            menu->setActiveAction(capture);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        form->toolButtonLoadPicture->click();
        QTRY_VERIFY(camera->extraKameraWindow() && camera->extraKameraWindow()->isVisible());
        camera->extraKameraWindow()->photoButton->click();
        fake.session()->deliverCaptures();
        QTRY_COMPARE(column(path, QStringLiteral("SELECT filename FROM table1 WHERE ID = 3")), QVariantList{"Kamera"});
        const QByteArray picture = column(path, QStringLiteral("SELECT bilder FROM table1 WHERE ID = 3")).value(0).toByteArray();
        QVERIFY(picture.startsWith("\xFF\xD8"));
        QCOMPARE(QImage::fromData(picture).size(), fake.session()->still.size().boundedTo(QSize(1024, 1024)));
        QCOMPARE(editor->tableModel()->data(editor->tableModel()->index(2, 6)).toString(), QStringLiteral("Kamera"));
    }

    void newDatabaseReachesTheAnalysisTree()
    {
        const auto camera = startWindow();
        Editor *editor = camera->editorWidget();
        ScriptedPrompts prompts;
        prompts.expectInput(QStringLiteral("Neu")).expectMessageChoosing(QStringLiteral("Datenbank wechseln"),
                                                                        QStringLiteral("Abbruch"));
        editor->newDatabaseButtonclicked();
        QVERIFY(!camera->form()->treeWidget->findItems(QStringLiteral("Neu.pro"), Qt::MatchExactly | Qt::MatchRecursive)
                     .isEmpty());

        // A file operation of the organizer refreshes the main window's trees.
        QDir().mkpath(at(QStringLiteral("Ordner")));
        writeDatabase(QStringLiteral("Ordner/Zweite.pro"));
        editor->setContextMenuItem(editor->findItemByPath(editor->organizerRoot(), at(QStringLiteral("Neu.pro"))));
        editor->duplicateFileOrFolder();
        for (const char *name : {"Neu-kopie.pro", "Zweite.pro"})
            QVERIFY(!camera->form()->treeWidget->findItems(QLatin1String(name), Qt::MatchExactly | Qt::MatchRecursive)
                         .isEmpty());
        QVERIFY(editor->findItemByPath(editor->editorRoot(), at(QStringLiteral("Ordner/Zweite.pro"))));
    }
};

QIVO_TEST_MAIN(TestEditorEndToEnd)
#include "tst_editorendtoend.moc"
