// The small helper classes of the image-analysis module: label click filters, the overlay
// button beside a check box, the widened preset popup, the harmonization target card and the
// scene items of the analysis view and the template editor.
#include "TestMain.h"

#include "imageanalysis/DbLayerOverlayGroup.h"
#include "imageanalysis/FreeTextGraphicsItem.h"
#include "imageanalysis/HarmonizeTargetCard.h"
#include "imageanalysis/LabelCheckboxEventFilter.h"
#include "imageanalysis/LabelRadioEventFilter.h"
#include "imageanalysis/LegendItemGroup.h"
#include "imageanalysis/MovableLabelItem.h"
#include "imageanalysis/MovableSharedLabelItem.h"
#include "imageanalysis/PresetComboPopupWidthFilter.h"
#include "imageanalysis/RightOverlayButtonFilter.h"
#include "imageanalysis/core/RadbildData.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Drives small widgets and scene items with synthetic mouse, key and activation events, then
// compares the state they end in or the reports their callbacks leave. The helpers ahead of the
// test class deliver such events straight to a QGraphicsScene, so the scene tests need no view. A
// test with a _data partner runs once per row and fetches its inputs and expected results by
// column name. The tests share no member state and can run singly or in another order. Polling
// waits return as soon as their condition holds; this constant, in milliseconds, is just the
// ceiling that ends a hang.
constexpr int kHangGuardMs = 120000;

// Counts the mouse releases that reach it.
class ReleaseCounter : public QObject
{
public:
    int releases = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        // Returning false passes the event on, so counting does not change what happens to it
        // afterwards.
        return false;
    }
};

// A scene without a view receives no window activation by itself, and in an inactive scene
// QGraphicsItem::hasFocus() is false. Call this before a test that relies on focus.
void activate(QGraphicsScene &scene)
{
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&scene, &activation);
}

// Sends the event directly to the item, without hit testing, so nothing lying above it can take
// the click. The item position (2, 2) and the scene position name the same point, wherever the
// item stands.
void doubleClick(QGraphicsScene &scene, QGraphicsItem *item)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
    event.setButton(Qt::LeftButton);
    event.setButtons(Qt::LeftButton);
    event.setPos(QPointF(2, 2));
    event.setScenePos(item->mapToScene(QPointF(2, 2)));
    scene.sendEvent(item, &event);
}

// The scene hands the key to its focus item, so an item must already have the focus or the key has
// no effect. The text argument is what an editor inserts; a navigation key such as End needs none.
void type(QGraphicsScene &scene, Qt::Key key, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&scene, &press);
}

// Runs the event loop until every zero-delay call posted before it has run.
void settle()
{
    bool done = false;
    QTimer::singleShot(0, [&done] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, kHangGuardMs);
}

} // namespace

class TestModuleHelpers : public QObject
{
    Q_OBJECT

private slots:
    void labelClickSetsItsButton_data()
    {
        QTest::addColumn<bool>("radio");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("checked");

        QTest::newRow("check box, left click") << false << Qt::LeftButton << 1 << true;
        QTest::newRow("check box, two left clicks") << false << Qt::LeftButton << 2 << false;
        QTest::newRow("check box, right click") << false << Qt::RightButton << 1 << false;
        // A second click leaves a radio button on, while the check box above goes on and then off
        // again.
        QTest::newRow("radio button, two left clicks") << true << Qt::LeftButton << 2 << true;
        QTest::newRow("radio button, right click") << true << Qt::RightButton << 1 << false;
    }

    void labelClickSetsItsButton()
    {
        QFETCH(bool, radio);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, clicks);
        QFETCH(bool, checked);

        QWidget host;
        // The casts give both branches of the conditional one common type; the two button classes
        // do not convert to each other.
        QAbstractButton *box = radio ? static_cast<QAbstractButton *>(new QRadioButton(&host))
                                     : static_cast<QAbstractButton *>(new QCheckBox(&host));
        auto *label = new QLabel(QStringLiteral("Direktive verwenden"), &host);
        ReleaseCounter counter;  // installed first, so it sees only what the label filter lets pass
        label->installEventFilter(&counter);
        QObject *filter = radio ? static_cast<QObject *>(new LabelRadioEventFilter(box, label))
                                : static_cast<QObject *>(new LabelCheckboxEventFilter(box, label));
        // Qt asks the filter installed last first, so this one can withhold an event from the
        // counter by returning true.
        label->installEventFilter(filter);

        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(label, button);
        QCOMPARE(box->isChecked(), checked);
        // A left release has to be consumed by the label filter, hence 0 even for two clicks.
        // Other buttons have to pass, one release per click.
        QCOMPARE(counter.releases, button == Qt::LeftButton ? 0 : clicks);
    }

    void overlayButtonKeepsToTheRightEnd()
    {
        QCheckBox host(QStringLiteral("Harmonisierung als Video aufnehmen"));
        host.resize(100, 24);
        auto *button = new QToolButton(&host);
        // A fixed size keeps the expected positions independent of the widget style.
        button->setFixedSize(18, 18);
        host.installEventFilter(new RightOverlayButtonFilter(&host, button, &host));
        host.show();
        // Flush right and centred vertically: x = 100 - 18 = 82, y = (24 - 18) / 2 = 3.
        QTRY_COMPARE_WITH_TIMEOUT(button->pos(), QPoint(82, 3), kHangGuardMs);
        host.resize(240, 31);
        // The button has to follow a later resize: x = 240 - 18 = 222, and y = (31 - 18) / 2 =
        // 6.5, rounded down to 6.
        QTRY_COMPARE_WITH_TIMEOUT(button->pos(), QPoint(222, 6), kHangGuardMs);
    }

    void presetPopupIsWidened_data()
    {
        QTest::addColumn<int>("popupWidth");
        QTest::addColumn<int>("width");

        // The box is 300 wide, so a list needing 180 still gets 300, while one needing 420 gets
        // its full width.
        QTest::newRow("narrower list") << 180 << 300;
        QTest::newRow("wider list") << 420 << 420;
        // An expected width of 0 selects the branch of the test that checks that no width was
        // imposed.
        QTest::newRow("no width known") << 0 << 0;
    }

    void presetPopupIsWidened()
    {
        QFETCH(int, popupWidth);
        QFETCH(int, width);

        QWidget window;
        window.setGeometry(400, 100, 600, 200);
        auto *combo = new QComboBox(&window);
        combo->setGeometry(200, 20, 300, 24);
        combo->addItems({QStringLiteral("Organe"), QStringLiteral("Chakren"), QStringLiteral("Meridiane")});
        auto *filter = new PresetComboPopupWidthFilter(combo, combo);
        filter->attach();
        filter->popupWidth = popupWidth;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        combo->showPopup();
        QWidget *popup = combo->view()->window();
        // The popup must be a top-level window of its own; otherwise the checks below would
        // measure the test window.
        QVERIFY(popup != &window);
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kHangGuardMs);
        // The popup grows to the left from this edge. With the window at x = 400 the edge is 400 +
        // 200 + 300 = 900, so a 420 wide popup starts at 480. It is taken from the real position,
        // since the window may be placed elsewhere.
        const int comboRight = combo->mapToGlobal(QPoint(0, 0)).x() + combo->width();
        if (width > 0) {
            // The width may be applied after the popup appears, so the first check polls. Equal
            // minimum and maximum then pin the width.
            QTRY_COMPARE_WITH_TIMEOUT(popup->minimumWidth(), width, kHangGuardMs);
            QCOMPARE(popup->maximumWidth(), width);
            QCOMPARE(popup->width(), width);
            QCOMPARE(popup->x() + popup->width(), comboRight);
        } else {
            // Lets zero-delay work queued by opening the popup finish first, then asks for the
            // widening directly, so that both ways are covered.
            settle();
            widenPresetComboPopup(filter);
            // QWIDGETSIZE_MAX and 0 are Qt's defaults, meaning that no limit was set.
            QCOMPARE(popup->maximumWidth(), QWIDGETSIZE_MAX);
            QCOMPARE(combo->view()->minimumWidth(), 0);
        }
        combo->hidePopup();
    }

    void targetCardClicks_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("calls");
        QTest::addColumn<Qt::CursorShape>("cursor");

        QTest::newRow("available, left click") << true << Qt::LeftButton << 1 << Qt::PointingHandCursor;
        QTest::newRow("available, right click") << true << Qt::RightButton << 0 << Qt::PointingHandCursor;
        QTest::newRow("not available, left click") << false << Qt::LeftButton << 0 << Qt::ForbiddenCursor;
    }

    void targetCardClicks()
    {
        QFETCH(bool, available);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, calls);
        QFETCH(Qt::CursorShape, cursor);

        QPixmap picture(300, 200);
        picture.fill(Qt::darkCyan);
        HarmonizeTargetCard card(QStringLiteral("Kamerabild"), QStringLiteral("aktuelles Bild"), picture, available);
        int clicked = 0;
        card.onClicked = [&clicked] { ++clicked; };
        QTest::mouseClick(&card, button, Qt::NoModifier, QPoint(90, 20));
        QCOMPARE(clicked, calls);
        QCOMPARE(card.cursor().shape(), cursor);
        QCOMPARE(card.titleLabel->isEnabled(), available);
        // The 300×200 picture is expected at half its size, with its 3:2 proportions kept.
        QCOMPARE(card.pictureLabel->pixmap().size(), QSize(150, 100));
        // The card is not shown in this test, so isVisible() would be false either way; isHidden()
        // tells whether the label itself was hidden.
        QVERIFY(!card.subtitleLabel->isHidden());
        // A subtitle of blanks counts as none, and a null picture has to be accepted with it.
        card.setPreview(QPixmap(), QStringLiteral("  "));
        QVERIFY(card.subtitleLabel->isHidden());
    }

    void sceneItemTypes()
    {
        FreeTextGraphicsItem freeText(0, QStringLiteral("Titel"));
        DbLayerOverlayGroup overlay(0);
        // Custom types start at QGraphicsItem::UserType, 65536, so these are offsets 10 and 11.
        // qgraphicsitem_cast compares these numbers, and two classes sharing one would be mistaken
        // for each other.
        QCOMPARE(freeText.type(), 65546);
        QCOMPARE(overlay.type(), 65547);
        QGraphicsItem *item = &overlay;
        QCOMPARE(qgraphicsitem_cast<DbLayerOverlayGroup *>(item), &overlay);
        QVERIFY(!qgraphicsitem_cast<FreeTextGraphicsItem *>(item));
    }

    // Moving the legend, an overlay or a label tells its owner where it went.
    void movedItemsReportTheirPlace()
    {
        QGraphicsScene scene;
        RadbildData data;
        // The legend writes its place through this pointer, whereas the overlay and the labels
        // report through callbacks.
        auto *legend = new LegendItemGroup(&data.legendScenePos);
        legend->addToGroup(new QGraphicsRectItem(0, 0, 120, 60));
        legend->setFlag(QGraphicsItem::ItemIsMovable);
        scene.addItem(legend);
        legend->setPos(300, 40);
        QCOMPARE(data.legendScenePos, QPointF(300, 40));

        QStringList reports;
        auto *overlay = new DbLayerOverlayGroup(7);
        overlay->updateLeaderLine = [&reports](DbLayerOverlayGroup *group) {
            reports << QStringLiteral("line %1").arg(group->regionIndex);
        };
        overlay->positionChanged = [&reports](int region, QPointF position) {
            reports << QStringLiteral("overlay %1 at %2,%3").arg(region).arg(position.x()).arg(position.y());
        };
        scene.addItem(overlay);
        overlay->setPos(15, 25);
        // The leader line is updated before the position is reported. The exact list also shows
        // that adding the overlay to the scene, with both callbacks already set, reported nothing.
        QCOMPARE(reports, (QStringList{"line 7", "overlay 7 at 15,25"}));

        reports.clear();
        auto *parent = new QGraphicsRectItem(0, 0, 10, 10);
        parent->setPos(100, 100);
        scene.addItem(parent);
        auto *label = new MovableLabelItem(2, QStringLiteral("Leber"), parent);
        auto *shared = new MovableSharedLabelItem(-3, QStringLiteral("Niere"), parent);
        // Without this flag Qt does not tell an item's itemChange() about a new position, and no
        // report would come.
        for (QGraphicsTextItem *item : {static_cast<QGraphicsTextItem *>(label), static_cast<QGraphicsTextItem *>(shared)})
            item->setFlag(QGraphicsItem::ItemSendsGeometryChanges);
        auto report = [&reports](int index, QPointF position) {
            reports << QStringLiteral("label %1 at %2,%3").arg(index).arg(position.x()).arg(position.y());
        };
        label->positionChanged = report;
        shared->positionChanged = report;
        label->setPos(5, 6);
        shared->setPos(-5, 0);
        // Labels report scene coordinates, not those within the parent at (100, 100): 100 + 5 and
        // 100 + 6, then 100 - 5 and 100 + 0. The negative index comes back unchanged.
        QCOMPARE(reports, (QStringList{"label 2 at 105,106", "label -3 at 95,100"}));
    }

    void freeTextEditing()
    {
        QGraphicsScene scene;
        activate(scene);
        QList<QPair<int, QString>> edits;
        auto record = [&edits](int index, const QString &text) { edits.append({index, text}); };

        auto *picture = new FreeTextGraphicsItem(0, QString());
        picture->imageOnly = true;
        picture->textEdited = record;
        scene.addItem(picture);
        doubleClick(scene, picture);
        // A double click must not open the text editor on an item that holds just a picture.
        QCOMPARE(picture->textInteractionFlags(), Qt::NoTextInteraction);
        QVERIFY(!picture->hasFocus());

        auto *text = new FreeTextGraphicsItem(1, QStringLiteral("Titel"));
        text->textEdited = record;
        scene.addItem(text);
        doubleClick(scene, text);
        QCOMPARE(text->textInteractionFlags(), Qt::TextEditorInteraction);
        QVERIFY(text->hasFocus());
        // End puts the cursor behind the last letter and drops a selection the double click may
        // have made, so the "!" is appended rather than replacing the word.
        type(scene, Qt::Key_End);
        type(scene, Qt::Key_Exclam, QStringLiteral("!"));
        // Typing alone reports nothing; the edit is handed over once, when the focus leaves.
        QVERIFY(edits.isEmpty());

        scene.clearFocus();
        QCOMPARE(edits, (QList<QPair<int, QString>>{{1, QStringLiteral("Titel!")}}));
        QCOMPARE(text->textInteractionFlags(), Qt::NoTextInteraction);
        // With the focus already gone, clearing it again must not report the same edit twice.
        scene.clearFocus();
        QCOMPARE(edits.size(), 1);
    }

    void freeTextPictureFollowsTheText()
    {
        QGraphicsScene scene;
        auto *item = new FreeTextGraphicsItem(0, QStringLiteral("Titel"));
        scene.addItem(item);
        QPixmap picture(40, 30);
        picture.fill(Qt::red);
        // As a child of the text item the picture is placed in that item's coordinates and is
        // deleted with it.
        item->imageItem = new QGraphicsPixmapItem(picture, item);
        item->updateImagePosition();
        // Before the text means above it: at y = -30 the bottom edge of the 30 high picture meets
        // the top of the text at 0.
        QCOMPARE(item->imageItem->pos(), QPointF(0, -30));
        item->imageBeforeText = false;
        item->updateImagePosition();
        QCOMPARE(item->imageItem->pos(), QPointF(0, item->boundingRect().height()));

        QList<QPointF> moves;
        item->positionChanged = [&moves](int, QPointF position) { moves << position; };
        item->setPos(12, 8);
        // The item has no parent, so its own position and its scene position agree; one move gives
        // one report.
        QCOMPARE(moves, QList<QPointF>{QPointF(12, 8)});
    }
};

QIVO_TEST_MAIN(TestModuleHelpers)
#include "tst_modulehelpers.moc"
