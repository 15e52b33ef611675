// The analysis from the client's picture and its result page with a screen reader listening.
// The desktop's accessibility bridge takes every object an accessibility event names, and the
// screen reader asks about it later; an object gone by then must not take the program with it.
// Here the platform's accessibility is switched on (the offscreen platform leaves it off) and a
// stand-in does what the bridge and a screen reader do to the program:
// - it takes each event's object and later reads it, its parents, its children and its
//   relations by their ids, and it keeps the objects it met and asks them again on later
//   events, as a caching reader does;
// - it looks up every window activated or deactivated, as the bridge does to tell the reader;
// - it holds every key the practitioner types and hands it to its target afterwards as a posted
//   event, as the bridge does while a screen reader listens to the keyboard: the key then comes
//   after whatever else was posted meanwhile (rows deleted later, rows built in a later turn).
// With QIVO_REAL_BRIDGE set (run under xcb with the desktop's accessibility bus, see
// tools/screenreader/run.sh) the program's own bridge does it instead.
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
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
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
// The objects the reader met, the latest last; asked again on every later event.
QList<QAccessible::Id> met;
constexpr int kKept = 400;

// What a screen reader takes from an object.
void read(QAccessibleInterface *iface)
{
    if (!iface || !iface->isValid())
        return;
    (void)iface->role();
    (void)iface->state();
    (void)iface->text(QAccessible::Name);
    (void)iface->text(QAccessible::Description);
    (void)iface->text(QAccessible::Value);
    (void)iface->rect();
    for (const auto &relation : iface->relations())
        if (relation.first && relation.first->isValid())
            (void)relation.first->text(QAccessible::Name);
}

void remember(QAccessibleInterface *iface)
{
    if (!iface || !iface->isValid())
        return;
    const QAccessible::Id id = QAccessible::uniqueId(iface);
    met.removeOne(id);
    met.append(id);
    if (met.size() > kKept)
        met.removeFirst();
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

// An object asked about: itself, its parents up to the window, the children beside it and the
// child that has the focus.
void readAround(QAccessibleInterface *iface)
{
    if (!iface || !iface->isValid())
        return;
    read(iface);
    for (QAccessibleInterface *up = iface->parent(); up && up->isValid(); up = up->parent())
        read(up);
    const int children = qMin(iface->childCount(), 64);
    for (int i = 0; i < children; ++i) {
        QAccessibleInterface *child = iface->child(i);
        read(child);
        remember(child);
    }
    read(iface->focusChild());
    if (QObject *object = iface->object()) {
        for (QObject *child : object->children())
            read(QAccessible::queryAccessibleInterface(child));
    }
}

// A screen reader's questions about the objects it was told of, asked by their ids once the
// program is back in its event loop, and again about those it met before.
void readWhatWasNamed()
{
    const QSet<QAccessible::Id> ids = std::exchange(toRead, {});
    for (QAccessible::Id id : ids) {
        QAccessibleInterface *iface = QAccessible::accessibleInterface(id);
        readAround(iface);
        remember(iface);
    }
    for (QAccessible::Id id : QList<QAccessible::Id>(met)) {
        QAccessibleInterface *iface = QAccessible::accessibleInterface(id);
        if (!iface || !iface->isValid()) {
            met.removeOne(id);
            continue;
        }
        read(iface);
        read(iface->parent());
        (void)iface->childCount();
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

// What the bridge does with the program's input while a screen reader listens: a window's
// activation is looked up at once; a key is held, the reader is asked whether it takes it, and
// the key is posted to its target when the answer comes (here: in the next turn of the loop).
class BridgeStandIn : public QObject
{
public:
    BridgeStandIn() { qApp->installEventFilter(this); }
    ~BridgeStandIn() override
    {
        qApp->removeEventFilter(this);
        for (const auto &[target, key] : std::as_const(m_held))
            delete key;
    }

    bool holding() const { return !m_held.isEmpty(); }

protected:
    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (!event->spontaneous())
            return false;
        switch (event->type()) {
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(target); iface && iface->isValid())
                (void)iface->text(QAccessible::Name);
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto *key = static_cast<QKeyEvent *>(event);
            m_held.append({QPointer<QObject>(target),
                           new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                         key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                         key->isAutoRepeat(), key->count())});
            QMetaObject::invokeMethod(this, [this] { answered(); }, Qt::QueuedConnection);
            return true;
        }
        default:
            return false;
        }
    }

private:
    void answered()
    {
        if (m_held.isEmpty())
            return;
        auto [target, key] = m_held.takeFirst();
        if (target)
            QCoreApplication::postEvent(target, key);
        else
            delete key;
    }

    QList<std::pair<QPointer<QObject>, QKeyEvent *>> m_held;
};

// The platform's accessibility on, with the bridge's walk in place of the bridge.
class ScreenReaderListening
{
public:
    ScreenReaderListening()
    {
        QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (platform)
            platform->setActive(true);
        if (!qEnvironmentVariableIsSet("QIVO_REAL_BRIDGE")) {
            QAccessible::installUpdateHandler(tellTheScreenReader);
            bridge = std::make_unique<BridgeStandIn>();
        }
    }
    ~ScreenReaderListening()
    {
        bridge.reset();
        QAccessible::installUpdateHandler(nullptr);
        toRead.clear();
        met.clear();
        if (QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(false);
    }

    std::unique_ptr<BridgeStandIn> bridge;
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
        // Under the desktop's bridge the road keeps the program's own pace: its boxes show as
        // they do for the practitioner, with the reader asking meanwhile.
        const bool realPace = qEnvironmentVariableIsSet("QIVO_REAL_BRIDGE");
        if (!realPace)
            WorkAside::setProgressDelay(0);
        const auto delay = qScopeGuard([] { WorkAside::setProgressDelay(400); });
        // No camera: the chosen picture is analysed as it is when the button is pressed.
        const auto camera = startWindow();
        if (!realPace) {
            camera->setThinkingAnimationDuration(0);
            camera->setPotencyStepInterval(0);
        }
        camera->resize(1134, 803);
        camera->show();
        camera->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(camera.get()));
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
        QComboBox *analyses = camera->form()->comboBox_AnalysenAuswertungen;
        BridgeStandIn *bridge = listening.bridge.get();
        // A key typed into the focused control (or `at`), handed on by the bridge once the reader
        // answered; the next key waits for it.
        const auto type = [bridge](int key, QWidget *at = nullptr) {
            QWidget *target = at ? at : QApplication::focusWidget();
            if (!target)
                return;
            QTest::keyClick(target, Qt::Key(key));
            if (bridge)
                QTRY_VERIFY_WITH_TIMEOUT(!bridge->holding(), 60000);
            QCoreApplication::processEvents();
        };
        // The last row that has its widgets (the rows in view have them).
        const auto builtRow = [table] {
            int row = table->rowCount() - 1;
            while (row >= 0 && !table->cellWidget(row, 15))
                --row;
            return row;
        };
        ScriptedPrompts prompts;
        prompts.setLenient(true);
        // Runs one after the other, each rebuilding the table over the rows of the run before,
        // the result page read between them and its rows gone through by keyboard.
        for (int run = 0; run < 6; ++run) {
            readEvents = 0;
            const int before = analyses->count();
            // Pressed by keyboard, from wherever the focus is on the result page, and typed on
            // while the run goes: the keys come after it, to the page it leaves.
            camera->form()->takeImageButton->setFocus(Qt::TabFocusReason);
            QTest::keyClick(camera->form()->takeImageButton, Qt::Key_Space);
            QTest::keyClick(camera->form()->takeImageButton, Qt::Key_Tab);
            QTest::keyClick(camera->form()->takeImageButton, Qt::Key_Down);
            QTRY_COMPARE_WITH_TIMEOUT(analyses->count(), before + 1, 60000);
            if (bridge)
                QTRY_VERIFY_WITH_TIMEOUT(!bridge->holding(), 60000);
            QCOMPARE(camera->form()->tabWidget_analyseBereich->currentIndex(), 3);
            QVERIFY(table->rowCount() > 0);
            QVERIFY(readEvents > 0 || qEnvironmentVariableIsSet("QIVO_REAL_BRIDGE"));
            // The window comes back to the front once the run's box is gone, as a window manager
            // does it.
            camera->activateWindow();
            QTRY_VERIFY(camera->isActiveWindow());
            table->setFocus();
            for (int step = 0; step < 6; ++step)
                type(Qt::Key_Down, table);
            // Along the page by Tab, and into the current row's own controls ("Potenz",
            // "Websuche"), where the next run finds the focus.
            for (int step = 0; step < 3; ++step)
                type(Qt::Key_Tab);
            const int row = table->cellWidget(table->currentRow(), 15) ? table->currentRow() : builtRow();
            QVERIFY(row >= 0);
            auto *potency = table->cellWidget(row, 15)->findChild<QPushButton *>();
            QVERIFY(potency);
            potency->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), potency);
            type(Qt::Key_Tab);
            type(Qt::Key_Backtab);
            // A potency drawn from the focused row's button: the table is built anew under the
            // focus, and the keys typed meanwhile reach what took its place.
            if (run % 2 == 1 && QApplication::focusWidget() == potency) {
                const int rows = table->rowCount();
                QTest::keyClick(potency, Qt::Key_Space);
                QTest::keyClick(potency, Qt::Key_Tab);
                QTest::keyClick(potency, Qt::Key_Down);
                QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), rows + 1, 60000);
                if (bridge)
                    QTRY_VERIFY_WITH_TIMEOUT(!bridge->holding(), 60000);
                type(Qt::Key_Tab);
            }
            // A row deleted by keyboard, from the table and from the row's own button: the table
            // is built anew again, the focus on a row that goes.
            if (run % 2 == 0 && table->rowCount() > 2) {
                const int rows = table->rowCount();
                table->setFocus();
                type(Qt::Key_Down, table);
                type(Qt::Key_Delete, table);
                QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), rows - 1, 60000);
                type(Qt::Key_Tab);
                const int built = builtRow();
                QVERIFY(built >= 0);
                table->setCurrentCell(built, 5);
                table->cellWidget(built, 15)->findChild<QPushButton *>()->setFocus(Qt::TabFocusReason);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), rows - 2, 60000);
                if (bridge)
                    QTRY_VERIFY_WITH_TIMEOUT(!bridge->holding(), 60000);
                type(Qt::Key_Down);
            }
            table->verticalScrollBar()->setValue(run % 2 ? table->verticalScrollBar()->maximum() : 0);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(readTree(QAccessible::queryAccessibleInterface(camera.get())) > table->rowCount());
            readWhatWasNamed();
        }
        QVERIFY(!GlobalValues::currentResultList().isEmpty());
    }
};

QIVO_TEST_MAIN_WITH(QivoApplication, TestScreenReaderRoad)
#include "tst_screenreaderroad.moc"
