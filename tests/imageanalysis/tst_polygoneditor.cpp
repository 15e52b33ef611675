// The polygon of the radionic point placement, drawn with the mouse on the picture: corners,
// rubber band, closing by double click or near the first corner, clamping to the picture,
// clearing, and the polygon sent with the radionic request.
#include "TestMain.h"

#include "ScriptedPrompts.h"

#include "app/core/AppPaths.h"
#include "imageanalysis/AutoPunktDialog.h"
#include "imageanalysis/RadionicPolygonEditor.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

namespace {

const QColor kDarkBlue(20, 35, 140);
const QColor kGreen(46, 160, 67);

// The dialog on a square picture in its wide polygon view, so the view has margins left and
// right of the picture.
class PolygonDialog
{
public:
    PolygonDialog()
        : dialog(picture(), nullptr, 12)
    {
        dialog.show();
        view = dialog.findChild<QGraphicsView *>(QStringLiteral("graphicsView_radionic"));
    }

    static QImage picture()
    {
        QImage image(1000, 1000, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    }

    const RadionicPolygonEditor &editor() const { return *dialog.polygonEditor(); }

    // The picture's rectangle in viewport pixels.
    QRect pictureInView() const { return view->mapFromScene(view->sceneRect()).boundingRect(); }
    // A viewport point at a fraction of the picture's width and height.
    QPoint at(double fx, double fy) const
    {
        const QRect r = pictureInView();
        return QPoint(r.left() + int(fx * r.width()), r.top() + int(fy * r.height()));
    }
    QPointF scenePoint(QPoint viewportPoint) const { return view->mapToScene(viewportPoint); }
    double scale() const { return view->transform().m11(); }

    void click(QPoint viewportPoint)
    {
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, windowPoint(viewportPoint));
    }
    void doubleClick(QPoint viewportPoint)
    {
        QTest::mouseDClick(dialog.windowHandle(), Qt::LeftButton, {}, windowPoint(viewportPoint));
    }
    void move(QPoint viewportPoint) { QTest::mouseMove(dialog.windowHandle(), windowPoint(viewportPoint)); }
    void press(const QString &buttonText)
    {
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (button->text() == buttonText)
                button->click();
        }
    }

    AutoPunktDialog dialog;
    QGraphicsView *view = nullptr;

private:
    QPoint windowPoint(QPoint viewportPoint) const { return view->viewport()->mapTo(&dialog, viewportPoint); }
};

// The picture is fitted into the view (a second fit follows 80 ms after the first).
#define WAIT_FOR_FIT(d)                                                                                       \
    do {                                                                                                       \
        QVERIFY((d).view);                                                                                     \
        QVERIFY(QTest::qWaitForWindowExposed(&(d).dialog));                                                  \
        QTRY_VERIFY((d).scale() < 0.9);                                                                        \
    } while (false)

double dotRadius(const QGraphicsEllipseItem *dot)
{
    return dot->rect().width() / 2;
}

} // namespace

class TestPolygonEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void drawCloseAndSend();
    void closingNearTheFirstCorner_data();
    void closingNearTheFirstCorner();
    void twoCornersNeverClose();
    void clampedToThePictureAndCleared();
};

void TestPolygonEditor::init()
{
    TestHome::reset();
    QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Bildanalyse/AutoPunkteHintSuppressed"), true);
}

void TestPolygonEditor::drawCloseAndSend()
{
    PolygonDialog d;
    WAIT_FOR_FIT(d);
    QSignalSpy requests(&d.dialog, &AutoPunktDialog::radionicPlacementRequested);
    const QPoint a = d.at(0.2, 0.2), b = d.at(0.8, 0.2), c = d.at(0.5, 0.8);

    d.click(a);
    d.click(b);
    QCOMPARE(d.editor().polygonPoints(), (QList<QPointF>{d.scenePoint(a), d.scenePoint(b)}));
    QCOMPARE(d.editor().cornerDots().size(), 2);
    QCOMPARE(d.editor().edgeLines().size(), 1);
    QCOMPARE(d.editor().edgeHalos().size(), 1);
    QVERIFY(!d.editor().fillItem());

    // Not closed yet: the request is refused with a hint and the dialog stays open.
    {
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Bitte schließen Sie zuerst ein Polygon mit mindestens drei Eckpunkten"));
        d.press(QStringLiteral("Radionik: Kamera öffnen"));
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Radionische Erkennung"));
    }
    QCOMPARE(requests.size(), 0);
    QVERIFY(d.dialog.isVisible());

    // The rubber band follows the cursor from the last corner, dashed and as wide on screen at
    // every scale.
    d.move(c);
    QGraphicsLineItem *band = d.editor().rubberBandLine();
    QVERIFY(band && d.editor().rubberBandHalo());
    QCOMPARE(band->line(), QLineF(d.scenePoint(b), d.scenePoint(c)));
    QCOMPARE(band->pen().style(), Qt::DashLine);
    QVERIFY(band->pen().isCosmetic() && d.editor().edgeLines().first()->pen().isCosmetic());

    // A double click adds the corner of its first press and closes the shape.
    d.doubleClick(c);
    QVERIFY(d.editor().polygonClosed());
    QCOMPARE(d.editor().polygonPoints(), (QList<QPointF>{d.scenePoint(a), d.scenePoint(b), d.scenePoint(c)}));
    QCOMPARE(d.editor().edgeLines().size(), 3);
    QVERIFY(d.editor().fillItem());
    QVERIFY(!d.editor().rubberBandLine() && !d.editor().closingHint());

    // Closed: clicks add nothing, moves draw no rubber band, the first corner stays small and blue.
    d.click(d.at(0.5, 0.5));
    d.move(d.at(0.2, 0.21));
    QCOMPARE(d.editor().polygonPoints().size(), 3);
    QVERIFY(!d.editor().rubberBandLine());
    const QGraphicsEllipseItem *firstDot = d.editor().cornerDots().first();
    QCOMPARE(firstDot->brush().color(), kDarkBlue);
    QCOMPARE(dotRadius(firstDot), 5 / d.scale());

    d.press(QStringLiteral("Radionik: Kamera öffnen"));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).at(0).value<QPolygonF>(),
             QPolygonF({d.scenePoint(a), d.scenePoint(b), d.scenePoint(c)}));
    QCOMPARE(requests.at(0).at(1).toBool(), false);
    QCOMPARE(requests.at(0).at(2).toInt(), 12);
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
}

void TestPolygonEditor::closingNearTheFirstCorner_data()
{
    QTest::addColumn<int>("viewPixels");
    QTest::addColumn<bool>("closes");

    QTest::newRow("29 view pixels away closes") << 29 << true;
    QTest::newRow("31 view pixels away adds a corner") << 31 << false;
}

void TestPolygonEditor::closingNearTheFirstCorner()
{
    QFETCH(int, viewPixels);
    QFETCH(bool, closes);

    PolygonDialog d;
    WAIT_FOR_FIT(d);
    const QPoint first = d.at(0.3, 0.3);
    d.click(first);
    d.click(d.at(0.8, 0.3));
    d.click(d.at(0.5, 0.8));

    // Near the first corner the cursor shows the closing ring and a larger green first corner.
    const QPoint target = first + QPoint(viewPixels, 0);
    d.move(target);
    QCOMPARE(d.editor().cursorNearStart(), closes);
    QCOMPARE(d.editor().closingHint() != nullptr, closes);
    const QGraphicsEllipseItem *firstDot = d.editor().cornerDots().first();
    QCOMPARE(firstDot->brush().color(), closes ? kGreen : kDarkBlue);
    QCOMPARE(dotRadius(firstDot), (closes ? 8 : 5) / d.scale());

    d.click(target);
    QCOMPARE(d.editor().polygonClosed(), closes);
    QCOMPARE(d.editor().polygonPoints().size(), closes ? 3 : 4);
}

void TestPolygonEditor::twoCornersNeverClose()
{
    PolygonDialog d;
    WAIT_FOR_FIT(d);
    const QPoint first = d.at(0.3, 0.3);
    d.click(first);

    // A double click with too few corners only adds the corner of its first press.
    d.doubleClick(d.at(0.8, 0.3));
    QCOMPARE(d.editor().polygonPoints().size(), 2);
    QVERIFY(!d.editor().polygonClosed());

    // With two corners the first one offers no closing, and a click next to it adds a corner.
    d.move(first + QPoint(3, 0));
    QVERIFY(!d.editor().cursorNearStart());
    QVERIFY(!d.editor().closingHint());
    d.click(first + QPoint(3, 0));
    QCOMPARE(d.editor().polygonPoints().size(), 3);
    QVERIFY(!d.editor().polygonClosed());
}

void TestPolygonEditor::clampedToThePictureAndCleared()
{
    PolygonDialog d;
    WAIT_FOR_FIT(d);
    const QRect picture = d.pictureInView();
    QVERIFY2(picture.left() > 10, "the view has a margin left of the picture");

    // A click in the margin puts the corner on the picture's edge.
    d.click(QPoint(picture.left() - 8, picture.center().y()));
    QCOMPARE(d.editor().polygonPoints().size(), 1);
    QCOMPARE(d.editor().polygonPoints().first().x(), 0.0);
    QCOMPARE(d.editor().polygonPoints().first().y(), d.scenePoint(QPoint(0, picture.center().y())).y());

    d.press(QStringLiteral("Polygon löschen"));
    QVERIFY(d.editor().polygonPoints().isEmpty());
    QVERIFY(d.editor().cornerDots().isEmpty());

    // Choosing the whole picture discards a closed polygon and puts the view away.
    d.click(d.at(0.2, 0.2));
    d.click(d.at(0.8, 0.2));
    d.doubleClick(d.at(0.5, 0.8));
    QVERIFY(d.editor().polygonClosed());
    auto *whole = d.dialog.findChild<QRadioButton *>(QStringLiteral("radioButton_wholeImage"));
    whole->click();
    QVERIFY(d.editor().polygonPoints().isEmpty());
    QVERIFY(!d.editor().polygonClosed());
    QVERIFY(!d.editor().fillItem());
    QVERIFY(!d.view->isVisible());
    QCOMPARE(d.view->scene()->items().size(), 1);  // the picture only

    // Back to drawing: a fresh polygon starts.
    d.dialog.findChild<QRadioButton *>(QStringLiteral("radioButton_drawRegion"))->click();
    QVERIFY(d.view->isVisible());
    WAIT_FOR_FIT(d);
    d.click(d.at(0.5, 0.5));
    QCOMPARE(d.editor().polygonPoints().size(), 1);
}

QIVO_TEST_MAIN(TestPolygonEditor)
#include "tst_polygoneditor.moc"
