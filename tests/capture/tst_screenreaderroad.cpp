// The analysis from the client's picture and its result page with a screen reader listening.
// The desktop's accessibility bridge takes every object an accessibility event names, and the
// screen reader asks about it later; an object gone by then must not take the program with it.
// Here the platform's accessibility is switched on (the offscreen platform leaves it off) and an
// update handler does what the bridge and a screen reader do: it takes each event's object and
// later reads it, its parents, its children and its relations by their ids. With
// QIVO_REAL_BRIDGE set (run under xcb with the desktop's accessibility bus) the program's own
// bridge does it instead.
#include "../clients/KlientFixture.h"
#include "../databases/ProFixture.h"
#include "CameraFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/QivoApplication.h"
#include "app/WorkAside.h"
#include "app/core/AppPaths.h"
#include "app/core/AppTypography.h"
#include "app/core/GlobalValues.h"
#include "mainwindow/CameraForm.h"

#include <QAccessible>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace CameraFixture;

namespace {

int readEvents = 0;
QSet<QAccessible::Id> toRead;

// What a screen reader takes from an object.
void read(QAccessibleInterface *iface)
{
    if (!iface || !iface->isValid())
        return;
    (void)iface->role();
    (void)iface->state();
    (void)iface->text(QAccessible::Name);
    (void)iface->text(QAccessible::Description);
    (void)iface->rect();
    for (const auto &relation : iface->relations())
        if (relation.first && relation.first->isValid())
            (void)relation.first->text(QAccessible::Name);
}

// The whole tree below a window, as a screen reader's review of it.
int readTree(QAccessibleInterface *iface, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 40)
        return 0;
    read(iface);
    int count = 1;
    const int children = iface->childCount();
    for (int i = 0; i < children; ++i)
        count += readTree(iface->child(i), depth + 1);
    return count;
}

// A screen reader's questions about the objects it was told of, asked by their ids once the
// program is back in its event loop: each one, the parents up to the window and the children
// beside it.
void readWhatWasNamed()
{
    const QSet<QAccessible::Id> ids = std::exchange(toRead, {});
    for (QAccessible::Id id : ids) {
        QAccessibleInterface *iface = QAccessible::accessibleInterface(id);
        if (!iface || !iface->isValid())
            continue;
        read(iface);
        for (QAccessibleInterface *up = iface->parent(); up && up->isValid(); up = up->parent())
            read(up);
        const int children = qMin(iface->childCount(), 64);
        for (int i = 0; i < children; ++i)
            read(iface->child(i));
        if (QObject *object = iface->object()) {
            for (QObject *child : object->children())
                read(QAccessible::queryAccessibleInterface(child));
        }
    }
}

// The bridge takes the object an event names (and the child it points at) and tells the screen
// reader its id; the questions come later, as posted calls.
void tellTheScreenReader(QAccessibleEvent *event)
{
    ++readEvents;
    QAccessibleInterface *iface = event->accessibleInterface();
    if (!iface || !iface->isValid())
        return;
    const bool asked = !toRead.isEmpty();
    toRead.insert(QAccessible::uniqueId(iface));
    if (event->child() >= 0)
        if (QAccessibleInterface *child = iface->child(event->child()))
            toRead.insert(QAccessible::uniqueId(child));
    if (!asked)
        QMetaObject::invokeMethod(qApp, &readWhatWasNamed, Qt::QueuedConnection);
}

// The platform's accessibility on, with the bridge's walk in place of the bridge.
class ScreenReaderListening
{
public:
    ScreenReaderListening()
    {
        QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (platform)
            platform->setActive(true);
        if (!qEnvironmentVariableIsSet("QIVO_REAL_BRIDGE"))
            QAccessible::installUpdateHandler(tellTheScreenReader);
    }
    ~ScreenReaderListening()
    {
        QAccessible::installUpdateHandler(nullptr);
        toRead.clear();
        if (QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(false);
    }
};

QString clientFolder()
{
    return AppPaths::folder(AppPaths::Folder::Clients) + QStringLiteral("/Muster_Erika");
}

// Erika Muster in the register with a picture of her own, and Alpha.pro with enough entries to
// fill more rows than the table shows.
void writeFixtures()
{
    QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Erika"), QStringLiteral("Muster"))}));
    QList<QStringList> rows;
    for (int i = 0; i < 40; ++i)
        rows.append({QStringLiteral("Mittel %1").arg(i), QStringLiteral("Beschreibung %1").arg(i), QString()});
    ProFixture::writeDatabase(AppPaths::ensureFolder(AppPaths::Folder::Databases) + QStringLiteral("/Alpha.pro"),
                              QStringLiteral("table1"), rows);
    QVERIFY(QDir().mkpath(clientFolder()));
    QImage picture(60, 80, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 3, (x * y) % 256));
    QVERIFY(picture.save(clientFolder() + QStringLiteral("/Profil_Picture.png")));
}

} // namespace

class TestScreenReaderRoad : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestHome::reset();
        skipFirstDataSet();
        writeFontScale(appSettingsFilePath(), 1.5);
    }

    void analysisFromTheClientsPictureOnTheResultPage()
    {
        writeFixtures();
        ScreenReaderListening listening;
        QVERIFY(QAccessible::isActive());
        WorkAside::setProgressDelay(0);
        const auto delay = qScopeGuard([] { WorkAside::setProgressDelay(400); });
        // No camera: the chosen picture is analysed as it is when the button is pressed.
        const auto camera = startWindow();
        camera->setThinkingAnimationDuration(0);
        camera->resize(1134, 803);
        {
            ScriptedPrompts confirmation;
            confirmation.expectMessageChoosing(QStringLiteral("Erika Muster wurde als aktueller Klient gewählt."),
                                               QStringLiteral("OK"));
            camera->klientWindow()->useClientByNumber(1);
        }
        const QList<QTreeWidgetItem *> alpha =
            camera->form()->treeWidget->findItems(QStringLiteral("Alpha.pro"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(alpha.size(), 1);
        alpha.first()->setCheckState(0, Qt::Checked);
        camera->form()->pushButton_useClientPictureForAnalysis->click();
        QVERIFY(camera->isAnalysisPictureChosen());
        camera->form()->toolButton_pictureAnalyze->click();

        QTableWidget *table = camera->form()->tableWidgetResult;
        ScriptedPrompts prompts;
        prompts.setLenient(true);
        // Runs one after the other, each rebuilding the table over the rows of the run before,
        // the result page read between them and its rows gone through by keyboard.
        for (int run = 0; run < 6; ++run) {
            readEvents = 0;
            // Pressed by keyboard, from wherever the focus is on the result page.
            camera->form()->takeImageButton->setFocus(Qt::TabFocusReason);
            QTest::keyClick(camera->form()->takeImageButton, Qt::Key_Space);
            QTRY_COMPARE(camera->form()->comboBox_AnalysenAuswertungen->count(), run + 1);
            QCOMPARE(camera->form()->tabWidget_analyseBereich->currentIndex(), 3);
            QVERIFY(table->rowCount() > 0);
            QVERIFY(readEvents > 0 || qEnvironmentVariableIsSet("QIVO_REAL_BRIDGE"));
            table->setFocus();
            for (int step = 0; step < 6; ++step) {
                QTest::keyClick(table, Qt::Key_Down);
                QCoreApplication::processEvents();
            }
            // Into the row's own controls ("Potenz", "Websuche"), where the next run finds the
            // focus.
            for (int step = 0; step < 5; ++step) {
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : table, Qt::Key_Tab);
                QCoreApplication::processEvents();
            }
            table->verticalScrollBar()->setValue(run % 2 ? table->verticalScrollBar()->maximum() : 0);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(readTree(QAccessible::queryAccessibleInterface(camera.get())) > table->rowCount());
        }
        QVERIFY(!GlobalValues::currentResultList().isEmpty());
    }
};

QIVO_TEST_MAIN_WITH(QivoApplication, TestScreenReaderRoad)
#include "tst_screenreaderroad.moc"
