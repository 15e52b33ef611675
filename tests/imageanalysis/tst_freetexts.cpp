// Free texts and free pictures in the template editor: placing them with their tools, sizes on
// pictures of different resolutions, the side pane's edits, pictures attached and removed,
// deleting, and dragging with the hand tool.
#include "TestMain.h"

#include "LegibilityCheck.h"
#include "ScriptedPrompts.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/FreeTextGraphicsItem.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <memory>

namespace {

// Encodes a flat-coloured image in memory, with format naming the image writer to use. The buffer
// must be open for writing before save() runs, and it writes into bytes, which is declared first
// and so outlives it. The result is the raw encoded file; a template record needs it as base64 on
// top.
QByteArray pictureData(int width, int height, const char *format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(90, 110, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

FreeTextData freeText(const QString &text, QPointF at)
{
    FreeTextData record;
    record.text = text;
    record.scenePos = at;
    return record;
}

// The picture behind the record is 400 x 200 whatever the width asked for, so tests can expect a
// height of half the shown width. The width is the stored one, before any scaling to the template
// picture.
FreeTextData freePicture(QPointF at, int width)
{
    FreeTextData record;
    record.scenePos = at;
    record.imageOnly = true;
    record.imageWidth = width;
    record.imageData = pictureData(400, 200).toBase64();
    return record;
}

// The editor, shown, over a picture of the size with the free texts; not modified.
std::unique_ptr<BildanalyseModul> openEditor(QSize picture, const QList<FreeTextData> &freeTexts = {})
{
    // The module gets no parent, so the returned pointer is its sole owner and the window goes
    // away at the end of the test. Null comes back if the window is not exposed in time, which is
    // why callers verify the pointer before using it.
    auto module = std::make_unique<BildanalyseModul>(0, nullptr);
    module->resize(1400, 900);
    module->show();
    if (!QTest::qWaitForWindowExposed(module.get()))
        return nullptr;
    // The data goes straight into the template instead of through the editing calls, so loading it
    // does not count as a change. The scene does not follow such writes by itself:
    // rebuildEditorScene() has to come after both assignments to turn the records into items.
    module->templateData().imageData = pictureData(picture.width(), picture.height()).toBase64();
    module->templateData().freeTexts = freeTexts;
    module->rebuildEditorScene();
    return module;
}

// Null for an index outside the list, since value() then gives a null pointer and the cast passes
// it on. Fetch the item again after anything that may rebuild the items.
FreeTextGraphicsItem *itemAt(const BildanalyseModul &module, int index)
{
    return dynamic_cast<FreeTextGraphicsItem *>(module.editorFreeTextSceneItems().value(index));
}

// Accepts the null that itemAt() may give, so the two can be nested; null also stands for an item
// without a picture child.
QGraphicsPixmapItem *pictureOf(const FreeTextGraphicsItem *item)
{
    return item ? dynamic_cast<QGraphicsPixmapItem *>(item->imageItem) : nullptr;
}

// The result is in whole viewport pixels, so a scene position is rounded on the way. A test that
// needs the precise point of a click has to map the pixel back to the scene.
QPoint viewPos(BildanalyseModul &module, QPointF scenePos)
{
    return module.form()->graphicsView_editor->mapFromScene(scenePos);
}

// An empty path means the file could not be opened for writing. The QFile closes when the function
// returns, so the bytes are on disk before a caller hands the path to a dialog.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return path;
}

} // namespace

// Qt Test runs the slots in the order declared here and calls a slot once per row of its _data
// partner. Each test opens an editor of its own, so none depends on what another left behind.
// Tests either drive the widgets and the viewport or call the module directly, then compare three
// places that must agree: the record in the template, the item in the scene and the side pane.
class TestFreeTexts : public QObject
{
    Q_OBJECT

private slots:
    void toolsPlaceTextAndPicture();
    void newTextReadsAtTheZoom_data();
    void newTextReadsAtTheZoom();
    void sizesFollowThePicture_data();
    void sizesFollowThePicture();
    void sidePaneShowsAndEditsAFreeText();
    void rotationSteps_data();
    void rotationSteps();
    void pictureLoadSettingsAndRemove();
    void deletingClosesUpIndices();
    void handToolPicksAndDragsFreeTexts();
    void anyMoveMarksTheTemplate();
};

void TestFreeTexts::newTextReadsAtTheZoom_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("larger");  // starts above the size of 20
    QTest::newRow("nah") << 100 << false;
    QTest::newRow("fern") << 10 << true;
}

// A text placed while the view shows the picture small starts at a size that reads there; up
// close it starts at 20.
void TestFreeTexts::newTextReadsAtTheZoom()
{
    QFETCH(int, zoom);
    QFETCH(bool, larger);
    auto module = openEditor(QSize(2400, 1800));
    QVERIFY(module);
    QGraphicsView *view = module->form()->graphicsView_editor;
    module->onEditorZoomChanged(zoom);
    // The view is centred on the spot before the text is added, so that the text lies in the
    // visible part when its height in the view is measured.
    const QPointF at(300, 1500);
    view->centerOn(at);
    module->addFreeText(at);
    QCOMPARE(module->templateData().freeTexts.size(), 1);
    const int size = module->templateData().freeTexts.first().fontSize;
    // Compared as a condition, so that the row for 100 also fails if the size starts above 20. The
    // upper bound of 200 is the same limit that sizesFollowThePicture() expects for oversized
    // stored values.
    QCOMPARE(size > 20, larger);
    QVERIFY(size <= 200);
    // Without this flag the test would pass when the scene shows no such text at all, because the
    // loop would then check nothing.
    bool found = false;
    for (const LegibilityCheck::SceneText &shown : LegibilityCheck::sceneTexts(view)) {
        if (shown.text != QLatin1String("Text"))
            continue;
        found = true;
        QVERIFY2(shown.inView.height() >= LegibilityCheck::kMinimumSceneTextHeight,
                 qPrintable(QStringLiteral("%1 px").arg(shown.inView.height())));
    }
    QVERIFY(found);
}

void TestFreeTexts::toolsPlaceTextAndPicture()
{
    QTemporaryDir dir;
    const QString good = writeFile(dir, QStringLiteral("logo.jpg"), pictureData(400, 200, "JPG"));
    const QString bad = writeFile(dir, QStringLiteral("kaputt.png"), "no picture");
    // Declared before the editor and therefore destroyed after it, so the scripted answers are
    // there for as long as the editor can ask.
    ScriptedPrompts prompts;
    auto module = openEditor(QSize(2400, 1800));
    QVERIFY(module);
    QWidget *viewport = module->form()->graphicsView_editor->viewport();

    // Free text: one record at the click, edited in place, the hand tool back.
    module->form()->pushButton_modeFreeText->click();
    QCOMPARE(module->editorToolMode(), 3);
    // The click lands on a whole pixel, which need not be scene point (800, 600). Mapping that
    // pixel back gives the position the new record must hold, so the comparison below does not
    // depend on the view's scale.
    const QPointF at = module->form()->graphicsView_editor->mapToScene(viewPos(*module, QPointF(800, 600)));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewPos(*module, QPointF(800, 600)));
    QCOMPARE(module->templateData().freeTexts.size(), 1);
    // A reference into the list, good only until the list changes: adding the picture further down
    // may move the records, so it must not be read after that.
    const FreeTextData &text = module->templateData().freeTexts.first();
    QCOMPARE(text.text, QStringLiteral("Text"));
    QCOMPARE(text.scenePos, at);
    QVERIFY(!text.imageOnly);
    FreeTextGraphicsItem *textItem = itemAt(*module, 0);
    QVERIFY(textItem);
    QCOMPARE(textItem->pos(), at);
    // Key 256 carries the item's index into the template's list of free texts;
    // deletingClosesUpIndices() checks that it is renumbered.
    QCOMPARE(textItem->data(256).toInt(), 0);
    QCOMPARE(textItem->zValue(), 30.0);
    QVERIFY(textItem->textInteractionFlags() & Qt::TextEditable);
    QCOMPARE(module->editorToolMode(), 0);
    QVERIFY(module->form()->pushButton_modeHand->isChecked());
    // isVisibleTo() and isHidden() ask about the widget's own show state rather than whether it
    // can be seen on screen, so these checks do not depend on the state of the surrounding panes.
    QVERIFY(module->form()->frame_freeTextInspector->isVisibleTo(module.get()));
    QCOMPARE(module->form()->label_freeTextInspectorTitle->text(), QStringLiteral("Freitext"));
    QCOMPARE(module->currentEditorFreeText(), 0);
    QVERIFY(module->isProjectModified());

    // Free picture: a cancelled or unreadable file adds nothing.
    module->form()->pushButton_modeFreeImage->click();
    // The answer must be queued before the click into the view, because that click places the
    // picture and needs the file.
    prompts.expectFile(QString(), QStringLiteral("Bild auswählen"));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewPos(*module, QPointF(1600, 900)));
    prompts.expectFile(bad).expectMessage(QStringLiteral("Bilddatei konnte nicht geladen werden:\n") + bad);
    module->form()->pushButton_modeFreeImage->click();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewPos(*module, QPointF(1600, 900)));
    QCOMPARE(module->templateData().freeTexts.size(), 1);
    // Nothing left pending proves that the dialogs and the error message really appeared; the
    // unchanged count alone would also hold if the clicks had done nothing.
    QCOMPARE(prompts.pending(), 0);

    // A readable file becomes a picture of width 200 (300 at this scale), a photo stored as JPEG.
    module->form()->pushButton_modeFreeImage->click();
    prompts.expectFile(good);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewPos(*module, QPointF(1600, 900)));
    QCOMPARE(module->templateData().freeTexts.size(), 2);
    const FreeTextData &picture = module->templateData().freeTexts.at(1);
    QVERIFY(picture.imageOnly);
    QVERIFY(picture.text.isEmpty());
    QVERIFY(QByteArray::fromBase64(picture.imageData).startsWith("\xFF\xD8"));
    FreeTextGraphicsItem *pictureItem = itemAt(*module, 1);
    QVERIFY(pictureItem && pictureItem->imageOnly);
    QGraphicsPixmapItem *child = pictureOf(pictureItem);
    QVERIFY(child && child->isVisible());
    // The stored width of 200 is scaled by 1.5 for a picture 1800 high, giving 300, and the 400 x
    // 200 source keeps its 2:1 shape, giving 150.
    QCOMPARE(child->pixmap().size(), QSize(300, 150));
    // The picture stands on the record's position and grows upwards from it, so its top edge is at
    // minus its height in item coordinates.
    QCOMPARE(child->pos(), QPointF(0, -150));
    QCOMPARE(module->editorToolMode(), 0);
    QCOMPARE(module->form()->label_freeTextInspectorTitle->text(), QStringLiteral("Freibild"));
    QCOMPARE(module->form()->pushButton_freeTextDelete->text(), QStringLiteral("Freibild löschen"));
    QVERIFY(module->form()->lineEdit_freeTextContent->isHidden());
    QVERIFY(!module->form()->groupBox_freeTextImage->isHidden());
}

void TestFreeTexts::sizesFollowThePicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("pictureWidth");

    // The rows fit a factor of picture height over 1200. For 1800 it is 1.5, so size 20 gives 30
    // and width 200 gives 300. For 400 it is a third, so 6.67 rounds to 7 and 66.7 to 67. Limits
    // apply before the factor: size 3 becomes 6 and then 9, and size 500 becomes 200 and stays
    // there at factor 1.
    QTest::newRow("2400 x 1800, size 20") << QSize(2400, 1800) << 20 << 30 << 300;
    QTest::newRow("600 x 400, size 20") << QSize(600, 400) << 20 << 7 << 67;
    QTest::newRow("size 3 reads as 6") << QSize(2400, 1800) << 3 << 9 << 300;
    QTest::newRow("size 500 reads as 200") << QSize(1200, 1200) << 500 << 200 << 200;
}

void TestFreeTexts::sizesFollowThePicture()
{
    QFETCH(QSize, picture);
    QFETCH(int, fontSize);
    QFETCH(int, pointSize);
    QFETCH(int, pictureWidth);
    FreeTextData text = freeText(QStringLiteral("Kopf"), QPointF(10, 40));
    text.fontSize = fontSize;
    // Above the range on purpose: the item is expected to show it as 1.0.
    text.opacity = 1.7;
    text.backgroundColor = QColor(250, 240, 200, 180);
    auto module = openEditor(picture, {text, freePicture(QPointF(20, 300), 200)});
    QVERIFY(module);

    FreeTextGraphicsItem *textItem = itemAt(*module, 0);
    QVERIFY(textItem);
    QCOMPARE(textItem->font().pointSize(), pointSize);
    QCOMPARE(textItem->opacity(), 1.0);
    // Key 257 carries the background colour, alpha included, on the item.
    QCOMPARE(textItem->data(257).value<QColor>(), text.backgroundColor);
    QVERIFY(textItem->textEdited);
    QGraphicsPixmapItem *child = pictureOf(itemAt(*module, 1));
    QVERIFY(child);
    QCOMPARE(child->pixmap().width(), pictureWidth);
    // Integer division is intended: for the shown width of 67 the half is 33.5 and the expected
    // height is 33.
    QCOMPARE(child->pixmap().height(), pictureWidth / 2);
    // A free picture has no text to report.
    QVERIFY(!itemAt(*module, 1)->textEdited);
    QVERIFY(!module->isProjectModified());
}

void TestFreeTexts::sidePaneShowsAndEditsAFreeText()
{
    ScriptedPrompts prompts;
    // Four values lie outside what the pane can show: size 3 is below 6, opacity 1.7 is above 100
    // percent, rotation -90 is shown as 270 and width 20 is below 50.
    FreeTextData stored = freeText(QStringLiteral("Titel"), QPointF(100, 100));
    stored.fontSize = 3;
    stored.opacity = 1.7;
    stored.rotation = -90;
    stored.imageWidth = 20;
    auto module = openEditor(QSize(2400, 1800), {stored});
    QVERIFY(module);
    Ui::BildanalyseModul *ui = module->form();
    module->showInspectorForFreeText(0);

    // Stored values out of the widgets' ranges show clamped; filling changes nothing.
    QCOMPARE(ui->lineEdit_freeTextContent->text(), QStringLiteral("Titel"));
    QCOMPARE(ui->spinBox_freeTextFontSize->value(), 6);
    QCOMPARE(ui->spinBox_freeTextOpacity->value(), 100);
    QCOMPARE(ui->label_freeTextRotationValue->text(), QStringLiteral("270°"));
    QCOMPARE(ui->spinBox_freeTextImageWidth->value(), 50);
    QCOMPARE(ui->label_freeTextBackgroundColorPreview->styleSheet(),
             QStringLiteral("background-color: transparent; border: 1px dashed #aaa;"));
    QCOMPARE(ui->label_freeTextLabelColorPreview->styleSheet(), QStringLiteral("background-color: rgba(0,0,0,255);"));
    // Filling a spin box with a clamped value emits a change signal like a user's edit does. If
    // that reached the record, merely selecting a text would turn its size of 3 into 6 and mark
    // the template as modified.
    QCOMPARE(module->templateData().freeTexts.first().fontSize, 3);
    QVERIFY(!module->isProjectModified());

    // A cancelled colour choice changes nothing.
    prompts.expectInput(QVariant(), false, QStringLiteral("Schriftfarbe"));
    ui->pushButton_freeTextLabelColor->click();
    QVERIFY(!module->templateData().freeTexts.first().labelColor.isValid());
    QVERIFY(!module->isProjectModified());

    FreeTextGraphicsItem *item = itemAt(*module, 0);
    QVERIFY(item);
    // setText() emits textChanged but not textEdited, so this reaches the record only through a
    // connection that also hears changes made by code.
    ui->lineEdit_freeTextContent->setText(QStringLiteral("Neuer Titel"));
    ui->spinBox_freeTextFontSize->setValue(40);
    ui->spinBox_freeTextOpacity->setValue(50);
    // Taken once and read after later edits, so the comparisons see the live record. That works
    // because nothing below adds or removes a free text.
    const FreeTextData &record = module->templateData().freeTexts.first();
    QCOMPARE(record.text, QStringLiteral("Neuer Titel"));
    QCOMPARE(item->toPlainText(), QStringLiteral("Neuer Titel"));
    QCOMPARE(record.fontSize, 40);
    // Size 40 times the factor 1.5 of a picture 1800 high.
    QCOMPARE(item->font().pointSize(), 60);
    QCOMPARE(record.opacity, 0.5);
    QCOMPARE(item->opacity(), 0.5);
    QVERIFY(module->isProjectModified());

    // The two answers are used in the order queued, so the label colour has to be clicked before
    // the background colour. The alpha of 128 shows that transparency survives the way into
    // record, item and preview.
    prompts.expectInput(QColor(200, 0, 0, 128), true, QStringLiteral("Schriftfarbe"))
        .expectInput(QColor(10, 20, 30), true, QStringLiteral("Hintergrundfarbe"));
    ui->pushButton_freeTextLabelColor->click();
    ui->pushButton_freeTextBackgroundColor->click();
    QCOMPARE(record.labelColor, QColor(200, 0, 0, 128));
    QCOMPARE(item->defaultTextColor(), QColor(200, 0, 0, 128));
    QCOMPARE(ui->label_freeTextLabelColorPreview->styleSheet(), QStringLiteral("background-color: rgba(200,0,0,128);"));
    QCOMPARE(record.backgroundColor, QColor(10, 20, 30));
    QCOMPARE(item->data(257).value<QColor>(), QColor(10, 20, 30));
    QCOMPARE(ui->label_freeTextBackgroundColorPreview->styleSheet(),
             QStringLiteral("background-color: rgba(10,20,30,255);"));

    // Editing in place reports the text when the editing ends: a hand press beside it ends it.
    QApplication::setActiveWindow(module.get());
    ui->graphicsView_editor->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(ui->graphicsView_editor->hasFocus(), 60000);
    // The item is turned by 270 degrees here, so the centre of its box has to go through
    // mapToScene(); adding it to the item's position would miss the text.
    QTest::mouseDClick(ui->graphicsView_editor->viewport(), Qt::LeftButton, {},
                       viewPos(*module, item->mapToScene(item->boundingRect().center())));
    QVERIFY(item->hasFocus());
    QVERIFY(item->textInteractionFlags() & Qt::TextEditable);
    item->setPlainText(QStringLiteral("Im Bild getippt"));
    QTest::mouseClick(ui->graphicsView_editor->viewport(), Qt::LeftButton, {}, viewPos(*module, QPointF(1800, 1500)));
    QVERIFY(!item->hasFocus());
    QCOMPARE(item->textInteractionFlags(), Qt::NoTextInteraction);
    QCOMPARE(record.text, QStringLiteral("Im Bild getippt"));
    QCOMPARE(ui->lineEdit_freeTextContent->text(), QStringLiteral("Im Bild getippt"));
}

void TestFreeTexts::rotationSteps_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QString>("shown");

    // The left and right columns are numbers of clicks, 90 degrees each. The result must stay from
    // 0 up to but not including 360: one left from 0 is -90 and reads 270, while four right reach
    // 360 and must come back as 0.
    QTest::newRow("left from 0") << 0.0 << 1 << 0 << 270.0 << QStringLiteral("270°");
    QTest::newRow("four right") << 0.0 << 0 << 4 << 0.0 << QStringLiteral("0°");
    QTest::newRow("four left") << 90.0 << 4 << 0 << 90.0 << QStringLiteral("90°");
    QTest::newRow("right from 270") << 270.0 << 0 << 1 << 0.0 << QStringLiteral("0°");
}

void TestFreeTexts::rotationSteps()
{
    QFETCH(double, start);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(double, rotation);
    QFETCH(QString, shown);
    FreeTextData stored = freeText(QStringLiteral("Drehen"), QPointF(100, 100));
    stored.rotation = start;
    auto module = openEditor(QSize(1200, 1200), {stored});
    QVERIFY(module);
    // The rotate buttons act on the free text shown in the pane, so it has to be selected before
    // they are clicked.
    module->showInspectorForFreeText(0);
    for (int i = 0; i < left; ++i)
        module->form()->pushButton_freeTextRotateLeft->click();
    for (int i = 0; i < right; ++i)
        module->form()->pushButton_freeTextRotateRight->click();
    QCOMPARE(module->templateData().freeTexts.first().rotation, rotation);
    QCOMPARE(itemAt(*module, 0)->rotation(), rotation);
    QCOMPARE(module->form()->label_freeTextRotationValue->text(), shown);
    QVERIFY(module->isProjectModified());
}

void TestFreeTexts::pictureLoadSettingsAndRemove()
{
    QTemporaryDir dir;
    // The 4:1 shape differs from the 2:1 picture already stored, so the size checked after loading
    // shows that the new file is in use.
    const QString wide = writeFile(dir, QStringLiteral("breit.bmp"), pictureData(800, 200, "BMP"));
    ScriptedPrompts prompts;
    FreeTextData stored = freePicture(QPointF(300, 300), 20);
    FreeTextData broken = freePicture(QPointF(600, 600), 200);
    broken.imageData = QByteArrayLiteral("bm8gcGljdHVyZQ==");
    auto module = openEditor(QSize(2400, 1800), {stored, broken});
    QVERIFY(module);
    Ui::BildanalyseModul *ui = module->form();

    // A stored width below 50 is used as stored until the next picture change.
    QCOMPARE(pictureOf(itemAt(*module, 0))->pixmap().width(), 30);
    // Undecodable picture data: no picture, the preview says so.
    QVERIFY(!pictureOf(itemAt(*module, 1)));
    module->showInspectorForFreeText(1);
    QCOMPARE(ui->label_freeTextImagePreview->text(), QStringLiteral("Fehler"));

    module->showInspectorForFreeText(0);
    QVERIFY(ui->label_freeTextImagePreview->text().isEmpty());
    // The preview keeps the 2:1 shape of the 400 x 200 source.
    QCOMPARE(ui->label_freeTextImagePreview->pixmap().size(), QSize(64, 32));
    QVERIFY(ui->pushButton_freeTextImageRemove->isEnabled());

    prompts.expectFile(wide, QStringLiteral("Bilddatei laden"));
    ui->pushButton_freeTextImageLoad->click();
    const FreeTextData &record = module->templateData().freeTexts.first();
    // Loading a picture brings the width up to the pane's minimum, from 20 to 50, and this time it
    // is written to the record.
    QCOMPARE(record.imageWidth, 50);
    QVERIFY(!QImage::fromData(QByteArray::fromBase64(record.imageData)).isNull());
    // Fetched after loading, as the new picture may come with a new child. From here on the same
    // pointer is used for resizing, moving and removing, so the test relies on the child being
    // updated in place and, at the end, hidden rather than deleted.
    QGraphicsPixmapItem *child = pictureOf(itemAt(*module, 0));
    // 50 times 1.5 is 75, and a quarter of that is 18.75, of which the whole pixels count: 18.
    QCOMPARE(child->pixmap().size(), QSize(75, 18));
    QVERIFY(module->isProjectModified());

    ui->spinBox_freeTextImageWidth->setValue(400);
    // Index 1 puts the picture after the text: it moves from above the item's origin to just below
    // the text box, so its offset becomes the height of that box.
    ui->comboBox_freeTextImagePosition->setCurrentIndex(1);
    QCOMPARE(record.imageWidth, 400);
    QVERIFY(!record.imageBeforeText);
    QCOMPARE(child->pixmap().size(), QSize(600, 150));
    QCOMPARE(child->pos(), QPointF(0, itemAt(*module, 0)->boundingRect().height()));

    ui->pushButton_freeTextImageRemove->click();
    QVERIFY(record.imageData.isEmpty());
    QVERIFY(!child->isVisible());
    QCOMPARE(ui->label_freeTextImagePreview->text(), QStringLiteral("Kein Bild"));
    QVERIFY(!ui->pushButton_freeTextImageRemove->isEnabled());
    // The element stays until it is deleted.
    QCOMPARE(module->templateData().freeTexts.size(), 2);
}

void TestFreeTexts::deletingClosesUpIndices()
{
    auto module = openEditor(QSize(1200, 1200),
                             {freeText(QStringLiteral("Eins"), QPointF(100, 100)),
                              freeText(QStringLiteral("Zwei"), QPointF(100, 300)),
                              freeText(QStringLiteral("Drei"), QPointF(100, 500))});
    QVERIFY(module);
    // The second one is being edited in place when it is deleted.
    QApplication::setActiveWindow(module.get());
    module->form()->graphicsView_editor->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(module->form()->graphicsView_editor->hasFocus(), 60000);
    // This pointer is for use before the deletion only; afterwards the items are looked up afresh
    // by index.
    FreeTextGraphicsItem *second = itemAt(*module, 1);
    module->showInspectorForFreeText(1);
    QTest::mouseDClick(module->form()->graphicsView_editor->viewport(), Qt::LeftButton, {},
                       viewPos(*module, second->mapToScene(second->boundingRect().center())));
    QVERIFY(second->hasFocus());
    // click() from code does not move the keyboard focus, so the edit is still open when the
    // deletion starts. Ending an edit reports its text, and index 1 belongs to "Drei" once the
    // record is gone: a late report would overwrite the wrong record, which the text comparisons
    // below would catch.
    module->form()->pushButton_freeTextDelete->click();

    QCOMPARE(module->templateData().freeTexts.size(), 2);
    QCOMPARE(module->templateData().freeTexts.at(1).text, QStringLiteral("Drei"));
    QCOMPARE(module->editorFreeTextSceneItems().size(), 2);
    // The index is kept twice, under data key 256 and in the item's index member. Both have to
    // close up, otherwise later selections or edits would go to the wrong record.
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(itemAt(*module, i)->data(256).toInt(), i);
        QCOMPARE(itemAt(*module, i)->index, i);
    }
    QCOMPARE(itemAt(*module, 1)->toPlainText(), QStringLiteral("Drei"));
    // Counts the items in the scene itself, because an item dropped from the module's list but
    // left in the scene would not show in the list's size.
    int inScene = 0;
    for (QGraphicsItem *item : module->editorGraphicsScene()->items())
        inScene += item->type() == FreeTextGraphicsItem::Type;
    QCOMPARE(inScene, 2);
    // -1 stands for no free text selected; the neighbour that moved up must not be selected in its
    // place.
    QCOMPARE(module->currentEditorFreeText(), -1);
    QCOMPARE(module->editorInspectorState(), 0);
    QVERIFY(module->form()->frame_freeTextInspector->isHidden());
    QVERIFY(module->isProjectModified());
}

void TestFreeTexts::handToolPicksAndDragsFreeTexts()
{
    auto module = openEditor(QSize(1200, 1200),
                             {freeText(QStringLiteral("Ziehen"), QPointF(200, 200)), freePicture(QPointF(600, 600), 200)});
    QVERIFY(module);
    QWidget *viewport = module->form()->graphicsView_editor->viewport();
    FreeTextGraphicsItem *text = itemAt(*module, 0);
    const QPointF inside = text->mapToScene(text->boundingRect().center());

    // A click selects it without changing anything.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewPos(*module, inside));
    QCOMPARE(module->currentEditorFreeText(), 0);
    QVERIFY(!module->isProjectModified());

    // A drag moves record and item together.
    const QPoint from = viewPos(*module, inside);
    const QPoint to = from + QPoint(40, 25);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // A move event names no button of its own and reports the held one among the buttons, here the
    // left. Building it by hand makes sure that state is set, so the move counts as a drag.
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    // The distance is taken from the same two pixels the mouse used, converted to scene units, so
    // the expected position holds at whatever scale the view has.
    const QPointF moved = module->form()->graphicsView_editor->mapToScene(to)
        - module->form()->graphicsView_editor->mapToScene(from);
    QCOMPARE(module->templateData().freeTexts.first().scenePos, QPointF(200, 200) + moved);
    QCOMPARE(text->pos(), QPointF(200, 200) + moved);
    QVERIFY(module->isProjectModified());

    // A free picture is hit on its picture, which stands above the item's empty text box.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewPos(*module, QPointF(700, 550)));
    QCOMPARE(module->currentEditorFreeText(), 1);
    QCOMPARE(module->form()->label_freeTextInspectorTitle->text(), QStringLiteral("Freibild"));
}

// However a free text is moved (here as the scene moves a movable item), the move is a change
// of the template; building the items anew is none.
void TestFreeTexts::anyMoveMarksTheTemplate()
{
    auto module = openEditor(QSize(1200, 1200), {freeText(QStringLiteral("Ziehen"), QPointF(200, 200))});
    QVERIFY(module);
    module->refreshEditorFreeTexts();
    QVERIFY(!module->isProjectModified());
    // Looked up after the refresh, since a pointer taken before it could belong to an item that
    // was replaced.
    FreeTextGraphicsItem *text = itemAt(*module, 0);
    // Setting the position the item already has is no move, so it must leave the template
    // unmodified. The next call really moves it and has to reach the record without any mouse
    // event.
    text->setPos(QPointF(200, 200));
    QVERIFY(!module->isProjectModified());
    text->setPos(QPointF(260, 240));
    QCOMPARE(module->templateData().freeTexts.first().scenePos, QPointF(260, 240));
    QVERIFY(module->isProjectModified());
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// meta-object code has to be included here as well.
QIVO_TEST_MAIN(TestFreeTexts)
#include "tst_freetexts.moc"
