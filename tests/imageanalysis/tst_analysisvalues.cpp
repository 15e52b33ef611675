// The values of an image analysis in the module: their arrival from the main window with its
// refusals, the completion notice, the project id and the picture for the client's folder, the
// value chain as the analysis panel sets it, the value entered by hand, and the whole road from
// a camera still in the main window to markers over the opened template.
#include "../capture/CameraFixture.h"
#include "DialogAnswerer.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "DefaultPresetFixture.h"
#include "FileSizeLimit.h"
#include "TestMain.h"

#include "app/core/AppIdentity.h"
#include "app/core/GlobalValues.h"
#include "clients/core/ClientFolders.h"
#include "clients/core/KlientStruct.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/GlimoraSettingsDialog.h"
#include "imageanalysis/core/TemplateInstaller.h"
#include "mainwindow/Camera.h"
#include "imageanalysis/BildanalyseModulForm.h"
#include "mainwindow/CameraForm.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QGraphicsEllipseItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QUuid>

#include <memory>

namespace {

// Encoded as base64 text of a PNG, the form the template data takes its picture in. One colour
// throughout gives each point region the same surroundings, and the 120 x 80 pixels are the size
// clientFolderPicture expects of the saved file.
QByteArray greyPicture()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(qRgb(200, 200, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// A template with a picture and `regions` point regions; group ids given per region.
RadbildData pointTemplate(int regions, const QList<int> &groupIds = {})
{
    RadbildData data;
    data.version = 12;
    data.displayName = QStringLiteral("Werte");
    data.imageData = greyPicture();
    for (int i = 0; i < regions; ++i) {
        RegionData region;
        // One point per region in a row, 10 pixels apart. Ten regions, as many as a test here asks
        // for, end at x = 100 and so stay inside the picture, which is 120 wide.
        region.geometry = {QPointF(10 + 10 * i, 40)};
        region.label = QStringLiteral("R%1").arg(i + 1);
        // value() falls back to -1 when the list is empty or too short, and no group made here has
        // that id, so such a region belongs to no group.
        region.groupId = groupIds.value(i, -1);
        data.regions.append(region);
    }
    // The single group carries id 1, the id that pipelineOptions gives all its regions. Any other
    // id passed in would point to no group.
    if (!groupIds.isEmpty()) {
        RegionGroup group;
        group.id = 1;
        group.name = QStringLiteral("Gruppe");
        data.groups.append(group);
    }
    data.colorEntries = {{0, 50, QColor(Qt::red), QString()}, {50, 100, QColor(Qt::green), QString()}};
    return data;
}

// The module in its analysis view with the template.
std::unique_ptr<BildanalyseModul> analysisModule(const RadbildData &data)
{
    // The data is written through the reference that templateData() returns. View 1 is needed for
    // the values to arrive: a module left in its starting view 0 refuses them, as refusedValues
    // shows.
    auto module = std::make_unique<BildanalyseModul>(0, nullptr);
    module->templateData() = data;
    module->setActiveView(1);
    return module;
}

// The value goes into the settings file and outlives the test that wrote it, which is why init()
// turns it off again. The local QSettings writes pending changes when it is destroyed at the end
// of this function.
void setAutoSave(bool on)
{
    QSettings settings(GlimoraSettingsDialog::settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Bildanalyse/AutoSaveAnalysisScreenshotToClientFolder"), on);
}

// Returns bare file names, so a caller that opens one has to put the folder in front. A folder
// that does not exist gives an empty list, the same as a folder without pictures.
QStringList clientPictures(const QString &nachname, const QString &vorname)
{
    return QDir(ClientFolders::clientFolderPath(nachname, vorname))
        .entryList({QStringLiteral("*___QiVO_Glimora.png")}, QDir::Files);
}

// An empty string stands for both no notice and a notice without a label, so a comparison with the
// expected sentence fails cleanly instead of following a null pointer.
QString noticeText(const BildanalyseModul &module)
{
    QFrame *notice = module.completionNotice();
    const QLabel *label = notice ? notice->findChild<QLabel *>() : nullptr;
    return label ? label->text() : QString();
}

// Sets a check box and makes sure its toggled signal ran.
void forceChecked(QCheckBox *box, bool checked)
{
    // toggled is emitted on a change only, so setting a box to the state it already has would run
    // no slot. Going through the opposite state first forces the signal; slots therefore run for
    // the opposite state too.
    box->setChecked(!checked);
    box->setChecked(checked);
}

// The same detour for sliders and spin boxes, whose valueChanged also needs a real change. A value
// equal to the minimum is reached from the maximum, any other from the minimum. The value has to
// lie within the control's range, or the control clamps it.
template<typename Control>
void forceValue(Control *control, int value)
{
    control->setValue(value == control->minimum() ? control->maximum() : control->minimum());
    control->setValue(value);
}

// The items of the marker layer of one region.
QList<QGraphicsItem *> markerItems(QGraphicsScene *scene)
{
    // Goes through the whole scene, so the markers of all regions come back in one list. An item
    // counts when it lies at z value 10 and carries data under Qt::UserRole + 1, which the last
    // test reads as a number to tell the regions apart.
    QList<QGraphicsItem *> markers;
    for (QGraphicsItem *item : scene->items()) {
        if (item->zValue() == 10 && item->data(Qt::UserRole + 1).isValid())
            markers.append(item);
    }
    return markers;
}

// Takes the fill colour of an ellipse or a polygon. Another kind of item gives an invalid colour,
// whose rgb() is black; black is not among the colours the last test accepts, so such an item
// makes it fail.
QColor markerColour(QGraphicsItem *item)
{
    if (auto *ellipse = qgraphicsitem_cast<QGraphicsEllipseItem *>(item))
        return ellipse->brush().color();
    if (auto *polygon = qgraphicsitem_cast<QGraphicsPolygonItem *>(item))
        return polygon->brush().color();
    return QColor();
}

} // namespace

// Apart from the last test, which drives the main window, each test builds its own module and
// feeds it through setAnalysisValuesFromCamera, then compares the raw list with the list the value
// chain makes of it. The tests share the settings file and the client folders on disk, so one that
// counts pictures uses its own client, clears the folder or counts beforehand.
class TestAnalysisValues : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the first test, so both calls are in effect for every module
    // and window created below.
    void initTestCase()
    {
        registerApplicationIdentity();
        disableDefaultAnalysePreset();
    }
    // Runs before each test and each data row, so a picture is saved only where a test turns the
    // setting on itself, whatever the row before left in the file.
    void init() { setAutoSave(false); }

    // Values that cannot be shown change nothing: a wrong count only logs, the editor view
    // also tells the practitioner.
    void refusedValues()
    {
        const auto module = analysisModule(pointTemplate(7));
        QCOMPARE(module->regionCount(), 7);
        // Accepted values as a starting point: the refusal that follows must leave these seven in
        // place, not clear them.
        const QList<int> first = {100, 200, 300, 400, 500, 600, 700};
        module->setAnalysisValuesFromCamera(first);
        QCOMPARE(module->rawAnalysisValues(), first);
        {
            ScriptedPrompts prompts;  // no prompt may come
            // QtTest fails the test if this exact message does not arrive, so the line checks the
            // warning as well as keeping it out of the log.
            QTest::ignoreMessage(QtWarningMsg, "setAnalysisValuesFromCamera: Wertanzahl 5 passt nicht zu Regionen 7");
            module->setAnalysisValuesFromCamera({1, 2, 3, 4, 5});
        }
        QCOMPARE(module->rawAnalysisValues(), first);
        QCOMPARE(module->analysisValues(), first);

        // This module never leaves its starting view. Two values for two regions match in number,
        // so the view alone is the reason for the refusal.
        BildanalyseModul editor(0, nullptr);
        editor.templateData() = pointTemplate(2);
        QCOMPARE(editor.regionCount(), 2);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("weil die Ansicht „Auswerten“ nicht aktiv ist."));
        QTest::ignoreMessage(QtWarningMsg,
                             "setAnalysisValuesFromCamera: falsche Ansicht (modus= 0 ), Analysewerte verworfen");
        editor.setAnalysisValuesFromCamera({10, 20});
        // value(0) yields an empty entry when no message was shown, so the comparison fails
        // instead of reading past the end of the list.
        QCOMPARE(prompts.shown().value(0).title, QStringLiteral("Bildanalyse"));
        QVERIFY(editor.rawAnalysisValues().isEmpty());
        QVERIFY(editor.analysisValues().isEmpty());
        QVERIFY(!editor.completionNotice());
    }

    // The completion notice covers none of the module's controls (its tool bars, the view
    // switcher, the panel beside the picture): it lies inside the picture in view, at the size
    // the module has in the main window and in a window of its own.
    void completionNoticeCoversNoControl_data()
    {
        // The first two rows differ only in height, 745 against 678; the third gives the module
        // far more room in both directions.
        QTest::addColumn<QSize>("size");
        QTest::newRow("Hauptfenster") << QSize(1034, 745);
        QTest::newRow("Laptop") << QSize(1034, 678);
        QTest::newRow("groß") << QSize(1816, 1000);
    }

    void completionNoticeCoversNoControl()
    {
        QFETCH(QSize, size);
        const auto module = analysisModule(pointTemplate(7));
        module->resize(size);
        module->show();
        // Visibility and positions of the child widgets mean something only once the window is on
        // screen, so the size is set first, then the window shown and waited for.
        QVERIFY(QTest::qWaitForWindowExposed(module.get()));
        module->setAnalysisValuesFromCamera({10, 20, 30, 40, 50, 60, 70});
        // Lets layout and move events that are still queued run, so the geometry read below is the
        // settled one.
        QCoreApplication::processEvents();
        QFrame *notice = module->completionNotice();
        QVERIFY(notice && notice->isVisible());
        // The notice and the controls have different parents, so both rectangles are converted to
        // the module's coordinates before they are compared.
        const QRect noticeArea(notice->mapTo(module.get(), QPoint(0, 0)), notice->size());
        QVERIFY(module->rect().contains(noticeArea));
        QStringList covered;
        for (QWidget *control : module->findChildren<QWidget *>()) {
            // Containers, labels and the picture view are left out on purpose, since the notice
            // may lie over the picture; what counts is a widget the user operates. QAbstractSlider
            // takes in scroll bars as well.
            const bool isControl = qobject_cast<QAbstractButton *>(control) || qobject_cast<QComboBox *>(control)
                                   || qobject_cast<QAbstractSpinBox *>(control) || qobject_cast<QLineEdit *>(control)
                                   || qobject_cast<QAbstractSlider *>(control) || qobject_cast<QTabBar *>(control);
            // Hidden controls cannot be covered, and a control inside the notice would always
            // intersect it, so both are passed over.
            if (!isControl || !control->isVisible() || notice->isAncestorOf(control))
                continue;
            const QRect area(control->mapTo(module.get(), QPoint(0, 0)), control->size());
            // Collects every covered control instead of stopping at the first, so that a failure
            // names them all at once.
            if (area.intersects(noticeArea))
                covered << QStringLiteral("%1 \"%2\"").arg(control->objectName(), control->property("text").toString());
        }
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(", "))));
    }

    // An accepted analysis starts anew: symbol sizes back to the default (the template counts
    // as changed), a project id once, the notice that a second analysis replaces at once.
    void acceptedValues()
    {
        RadbildData data = pointTemplate(7);
        // Differs from the default of 25 expected further down, so the reset is visible.
        data.regions[2].symbolSize = 40;
        const auto module = analysisModule(data);
        // Both checks fix the state before the analysis; without them the id and the modified flag
        // seen afterwards might have been there all along.
        QVERIFY(module->templateData().projectId.isEmpty());
        QVERIFY(!module->isProjectModified());
        // 5000 and -7 lie outside the range of 0 to 1000 per mille and must still reach the raw
        // list unclamped.
        module->setAnalysisValuesFromCamera({5000, -7, 0, 1000, 1, 2, 3});
        // Camera numbers are kept as they came.
        QCOMPARE(module->rawAnalysisValues(), QList<int>({5000, -7, 0, 1000, 1, 2, 3}));
        QCOMPARE(module->templateData().regions[2].symbolSize, 25.0);
        QVERIFY(module->isProjectModified());
        const QString id = module->templateData().projectId;
        // A UUID written without braces: 32 hexadecimal digits and 4 hyphens.
        QCOMPARE(id.size(), 36);
        QVERIFY(!QUuid::fromString(id).isNull());

        // A QPointer becomes null when its frame is destroyed, so the checks below can follow the
        // life of each notice without touching a dead object.
        QPointer<QFrame> first = module->completionNotice();
        QVERIFY(first);
        QCOMPARE(noticeText(*module), QStringLiteral("Analyse abgeschlossen. 7 Werte berechnet."));
        module->setAnalysisValuesFromCamera({1, 2, 3, 4, 5, 6, 7});
        // The id belongs to the project, not to a single analysis: it is created when missing and
        // kept from then on.
        QCOMPARE(module->templateData().projectId, id);
        QPointer<QFrame> second = module->completionNotice();
        QVERIFY(second && second != first);
        // A widget given up with deleteLater() dies only when its deferred delete event is
        // delivered. Sending just these events removes the first notice without running the timers
        // that might end the second.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(second);
        // The module is never shown in this test, so isVisible() would be false; isVisibleTo()
        // asks whether the notice would appear together with the module.
        QVERIFY(second->isVisibleTo(module.get()));
        // The notice also goes away by itself. The macro keeps the event loop running and returns
        // as soon as the pointer is null; the minute is only the upper limit.
        QTRY_VERIFY_WITH_TIMEOUT(!second, 60000);

        // A template without regions takes an empty list.
        const auto empty = analysisModule(pointTemplate(0));
        // Zero values match zero regions, so the count check accepts the list and the notice
        // appears with the number 0.
        empty->setAnalysisValuesFromCamera({});
        QCOMPARE(noticeText(*empty), QStringLiteral("Analyse abgeschlossen. 0 Werte berechnet."));
    }

    void clientFolderPicture_data()
    {
        QTest::addColumn<bool>("autoSave");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    // With the setting on, the analysed picture goes into the client's folder once.
    void clientFolderPicture()
    {
        QFETCH(bool, autoSave);
        setAutoSave(autoSave);
        // Each row has its own client, so the picture saved by the first row cannot be counted in
        // the second.
        const QString vorname = autoSave ? QStringLiteral("Max") : QStringLiteral("Moritz");
        const auto module = analysisModule(pointTemplate(3));
        module->setCurrentClient(QStringLiteral("Muster"), vorname);
        // The spy has to be connected before the values arrive, because the signal comes during
        // that call.
        QSignalSpy timeline(module.get(), &BildanalyseModul::clientTimelineFilesChanged);
        module->setAnalysisValuesFromCamera({100, 500, 900});
        QCOMPARE(timeline.count(), autoSave ? 1 : 0);
        const QStringList pictures = clientPictures(QStringLiteral("Muster"), vorname);
        QCOMPARE(pictures.size(), autoSave ? 1 : 0);
        if (autoSave) {
            const QImage picture(ClientFolders::clientFolderPath(QStringLiteral("Muster"), vorname) + QLatin1Char('/')
                                 + pictures.first());
            // The saved picture has the pixel size of the template picture, not that of the view
            // on screen.
            QCOMPARE(picture.size(), QSize(120, 80));
        }
    }

    // A picture the client's folder does not take (a full disk, a file where the folder
    // belongs) is told with its cause; the analysis stands.
    void clientFolderPictureRefused_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("cause");
        QTest::newRow("full disk") << true << QStringLiteral("die Datei ist zu groß");
        QTest::newRow("file in the folder's place") << false << QStringLiteral("an seiner Stelle steht eine Datei");
    }
    void clientFolderPictureRefused()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QString, cause);
        setAutoSave(true);
        const QString folder = ClientFolders::clientFolderPath(QStringLiteral("Muster"), QStringLiteral("Erna"));
        // Starts without pictures from earlier runs. removeRecursively() also returns true when
        // there is no such folder.
        QVERIFY(QDir(folder).removeRecursively());
        if (!fullDisk) {
            QVERIFY(QDir().mkpath(ClientFolders::clientsRoot()));
            // Opening for writing creates an empty file with the folder's name, so the folder
            // cannot be made. The parent directory has to exist first, hence the mkpath.
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const auto module = analysisModule(pointTemplate(3));
        module->setCurrentClient(QStringLiteral("Muster"), QStringLiteral("Erna"));
        QSignalSpy timeline(module.get(), &BildanalyseModul::clientTimelineFilesChanged);
        ScriptedPrompts prompts;
        // Only the fixed part of the message is scripted here; the cause after the blank line
        // differs between the rows and is checked below.
        prompts.expectMessage(QStringLiteral("Das Analysebild konnte nicht im Klientenordner gespeichert werden.\n\n"));
        {
            // The limit is in place only in the full-disk row and only while the values are
            // handled. It is destroyed at the end of the block, before the checks run.
            std::unique_ptr<FileSizeLimit> limit;
            if (fullDisk)
                limit = std::make_unique<FileSizeLimit>(64);
            module->setAnalysisValuesFromCamera({100, 500, 900});
        }
        QCOMPARE(prompts.shown().size(), 1);
        QVERIFY2(prompts.shown().first().text.endsWith(cause), qPrintable(prompts.shown().first().text));
        QCOMPARE(prompts.shown().first().icon, QMessageBox::Warning);
        QCOMPARE(timeline.count(), 0);
        QCOMPARE(module->rawAnalysisValues(), QList<int>({100, 500, 900}));
        // No half-written picture may stay behind. In the other row a file stands where the folder
        // would be, so there is nothing to list.
        if (fullDisk)
            QCOMPARE(clientPictures(QStringLiteral("Muster"), QStringLiteral("Erna")), QStringList());
    }

    void clientAndFocusText()
    {
        BildanalyseModul module(0, nullptr);
        // The names are kept with their blanks as given, while the focus text further down loses
        // its surrounding white space.
        module.setCurrentClient(QStringLiteral(" Muster"), QStringLiteral("Max "));
        QCOMPARE(module.clientNachname(), QStringLiteral(" Muster"));
        QCOMPARE(module.clientVorname(), QStringLiteral("Max "));
        module.setFokusText(QStringLiteral("  Rücken\n"));
        QCOMPARE(module.currentFokusText(), QStringLiteral("Rücken"));
    }

    // The chain as the analysis panel sets it, from the values the camera delivers.
    void pipelineOptions_data()
    {
        QTest::addColumn<bool>("groups");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("topN");
        QTest::addColumn<QList<int>>("raw");
        QTest::addColumn<QList<int>>("expected");

        // Without a transform even values outside 0 to 1000 pass unchanged, -7 as well as 5000.
        QTest::newRow("all off: mapped equals raw") << false << 0 << 20 << 1 << QList<int>{5000, -7, 1000, -1}
                                                    << QList<int>{5000, -7, 1000, -1};
        // The parameter counts tenths, so 20 is an exponent of 2.0: 500 becomes 0.5 squared times
        // 1000 = 250, and 1000 stays 1000. In the next row -1 is not treated as a value and passes
        // through.
        QTest::newRow("gamma 20") << false << 1 << 20 << 1 << QList<int>{500, 1000} << QList<int>{250, 1000};
        QTest::newRow("gamma passes -1") << false << 1 << 20 << 1 << QList<int>{500, -1} << QList<int>{250, -1};
        // Three equal values share 1000 evenly, which is 333 each once the fraction is dropped.
        QTest::newRow("softmax of three equal") << false << 2 << 20 << 1 << QList<int>{400, 400, 400}
                                                << QList<int>{333, 333, 333};
        // The largest value stays and the others shrink to a twentieth: 800 to 40, 100 to 5.
        QTest::newRow("top-N 1") << false << 3 << 20 << 1 << QList<int>{900, 800, 100} << QList<int>{900, 40, 5};
        // Equal values have no spread to divide by; each region then gets the fixed result 50.
        QTest::newRow("z-score with sigma 0") << false << 4 << 20 << 1 << QList<int>{500, 500, 500}
                                              << QList<int>{50, 50, 50};
        // The four largest values are placed in the middle of four slots of 250: 100 gets 125, 90
        // gets 375, 80 gets 625 and 70 gets 875, so the highest input has the lowest output. The
        // other six are set to -1.
        QTest::newRow("rank K 4 of 10") << false << 5 << 20 << 4 << QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}
                                        << QList<int>{-1, -1, -1, -1, -1, -1, 875, 625, 375, 125};
        // The mean of 100 and 300 is 200. The -1 neither enters the mean nor is replaced by it.
        QTest::newRow("one group at strength 100") << true << 0 << 20 << 1 << QList<int>{100, -1, 300}
                                                   << QList<int>{200, -1, 200};
    }

    void pipelineOptions()
    {
        QFETCH(bool, groups);
        QFETCH(int, method);
        QFETCH(int, param);
        QFETCH(int, topN);
        QFETCH(QList<int>, raw);
        QFETCH(QList<int>, expected);

        // All regions are in group 1 in every row, so the rows with groups off also show that the
        // check box alone decides whether the group counts.
        const QList<int> groupIds(raw.size(), 1);
        const auto module = analysisModule(pointTemplate(int(raw.size()), groupIds));
        Ui::BildanalyseModul *ui = module->form();
        forceChecked(ui->checkBox_mgAktiv, groups);
        forceValue(ui->slider_mgStaerke, 100);
        forceChecked(ui->checkBox_visuelleGruppierungAktiv, false);
        // A combo box reports a change of index only, so it goes through another entry first:
        // index 1 on the way to 0, index 0 on the way to the rest.
        ui->comboBox_dtMethode->setCurrentIndex(method == 0 ? 1 : 0);
        ui->comboBox_dtMethode->setCurrentIndex(method);
        forceValue(ui->slider_dtParam, param);
        forceValue(ui->spinBox_dtTopN, topN);
        // The options are set while no values are there, so the whole chain is applied on arrival
        // and the question about changed settings does not come up.
        module->setAnalysisValuesFromCamera(raw);
        QCOMPARE(module->rawAnalysisValues(), raw);
        QCOMPARE(module->analysisValues(), expected);
    }

    // With values present, every pipeline option recomputes and redraws at once: the grouping
    // over the uniform template picture gives each region the truncated mean; the rows and
    // labels of the options follow.
    void optionsRecomputeTheShownValues()
    {
        const auto module = analysisModule(pointTemplate(3));
        Ui::BildanalyseModul *ui = module->form();
        forceChecked(ui->checkBox_mgAktiv, false);
        forceChecked(ui->checkBox_visuelleGruppierungAktiv, false);
        ui->comboBox_dtMethode->setCurrentIndex(0);
        module->setAnalysisValuesFromCamera({100, 200, 400});
        QCOMPARE(module->analysisValues(), (QList<int>{100, 200, 400}));

        ui->comboBox_vgMethode->setCurrentIndex(0);
        // Full strength is set while the grouping is still off: the label follows, the values must
        // not.
        forceValue(ui->slider_vgStaerke, 100);
        QCOMPARE(ui->label_vgStaerkeValue->text(), QStringLiteral("100%"));
        QCOMPARE(module->analysisValues(), (QList<int>{100, 200, 400}));
        forceChecked(ui->checkBox_visuelleGruppierungAktiv, true);
        // The mean of 100, 200 and 400 is 233.3, truncated to 233. Switching off again brings back
        // the three inputs, so the chain starts from the raw values each time and not from its
        // last result.
        QCOMPARE(module->analysisValues(), (QList<int>{233, 233, 233}));
        forceChecked(ui->checkBox_visuelleGruppierungAktiv, false);
        QCOMPARE(module->analysisValues(), (QList<int>{100, 200, 400}));

        {
            // The first change of the transform with values shown asks once whether they fit.
            DialogAnswerer answers;
            answers.clickButton(QStringLiteral("Weiter mit vorhandenen Daten"));
            ui->comboBox_dtMethode->setCurrentIndex(1);
            QCOMPARE(answers.shownTitles(), QStringList{QStringLiteral("Analyse-Ausrichtung geändert")});
        }
        QVERIFY(!ui->widget_dtParamRow->isHidden());
        QVERIFY(ui->widget_dtTopNRow->isHidden());
        QCOMPARE(ui->label_dtParamTitle->text(), QStringLiteral("Stärke (γ):"));
        forceValue(ui->slider_dtParam, 20);
        QCOMPARE(ui->label_dtParamValue->text(), QStringLiteral("2.0"));
        // Exponent 2.0 on the thousandths: 100 gives 10, 200 gives 40, 400 gives 160.
        QCOMPARE(module->analysisValues(), (QList<int>{10, 40, 160}));
        // No answer is scripted for this change or the next one, since the question was already
        // put and answered above.
        ui->comboBox_dtMethode->setCurrentIndex(4);
        forceValue(ui->slider_dtParam, 15);
        QCOMPARE(ui->label_dtParamValue->text(), QStringLiteral("1.5σ"));
        ui->comboBox_dtMethode->setCurrentIndex(5);
        QVERIFY(ui->widget_dtParamRow->isHidden());
        QCOMPARE(ui->label_dtTopNTitle->text(), QStringLiteral("Anz. Zeichen:"));
    }

    // The value correction moves every percent; a value entered by hand is stored per mille.
    void correctionAndManualValue()
    {
        const auto module = analysisModule(pointTemplate(2));
        module->setAnalysisValuesFromCamera({0, 1000});
        QSlider *correction = module->form()->slider_analyseValueCorrection;
        // The slider's ends move the scale by its full length: raw 0 reads as 100 percent here,
        // and raw 1000 as 0 percent at the other end.
        correction->setValue(1000);
        QCOMPARE(module->mapRawValueToPercent(0), 100.0);
        correction->setValue(-1000);
        QCOMPARE(module->mapRawValueToPercent(1000), 0.0);
        // New values start without correction, the slider quietly back at 0.
        module->setAnalysisValuesFromCamera({0, 1000});
        QCOMPARE(correction->value(), 0);
        QCOMPARE(module->mapRawValueToPercent(500), 50.0);

        // 12.25 percent are 122.5 per mille, rounded up to 123. The number replaces the camera's
        // 1000 in the raw list too, so a later recomputation keeps it.
        module->applyManualValue(1, 12.25);
        QCOMPARE(module->rawAnalysisValues(), QList<int>({0, 123}));
        QCOMPARE(module->analysisValues(), QList<int>({0, 123}));
        // Out of the region list: nothing.
        module->applyManualValue(2, 50);
        // With two regions the valid indexes are 0 and 1, so 2 and -1 are the nearest ones outside
        // on either side.
        module->applyManualValue(-1, 50);
        QCOMPARE(module->analysisValues(), QList<int>({0, 123}));
    }

    // Cancelling a display change puts back what was in force when the values came.
    void displaySnapshot()
    {
        const auto module = analysisModule(pointTemplate(2));
        Ui::BildanalyseModul *ui = module->form();
        // Changes the controls with their signals blocked, so no slot reacts and only the widgets
        // drift. The colour button is blocked as well because checking the symbol button unchecks
        // it. The blockers end with the lambda, after which signals flow again.
        const auto drift = [ui] {
            const QSignalBlocker dt(ui->comboBox_dtMethode);
            const QSignalBlocker bis(ui->doubleSpinBox_analyseDisplayRangeBis);
            const QSignalBlocker symbol(ui->radioButton_displayModeSymbol);
            const QSignalBlocker colour(ui->radioButton_displayModeColor);
            ui->comboBox_dtMethode->setCurrentIndex(3);
            ui->doubleSpinBox_analyseDisplayRangeBis->setValue(10);
            ui->radioButton_displayModeSymbol->setChecked(true);
        };
        // Before any values there is nothing to go back to.
        drift();
        module->restoreDisplaySnapshot();
        QCOMPARE(ui->comboBox_dtMethode->currentIndex(), 3);

        // Puts the controls into a known state, different from the drift in each point, before the
        // values arrive and fix what a later restore returns to.
        ui->comboBox_dtMethode->setCurrentIndex(0);
        ui->doubleSpinBox_analyseDisplayRangeBis->setValue(100);
        ui->radioButton_displayModeColor->setChecked(true);
        module->setAnalysisValuesFromCamera({100, 900});
        drift();
        // With the signals blocked, the drift did not carry the mode into the template data, so it
        // is changed by hand to show that the restore covers the data as well as the buttons.
        module->templateData().displayMode = QStringLiteral("symbol");
        module->restoreDisplaySnapshot();
        QCOMPARE(ui->comboBox_dtMethode->currentIndex(), 0);
        QCOMPARE(ui->doubleSpinBox_analyseDisplayRangeBis->value(), 100.0);
        QVERIFY(ui->radioButton_displayModeColor->isChecked());
        QCOMPARE(module->templateData().displayMode, QStringLiteral("color"));
    }

    // A still taken in the image-analysis capture mode of the main window reaches the opened
    // built-in template: one value per region, markers in the colours of the "Ampel" system,
    // the notice, and the picture in the client's folder.
    void stillToMarkersInTheMainWindow()
    {
        setAutoSave(true);
        FakeCameraInstall fake([](FakeCameraSession *session) {
            CameraFixture::oneCamera(session);
            QImage still(64, 48, QImage::Format_RGB32);
            still.fill(qRgb(90, 140, 200));
            session->still = still;
        });
        skipFirstDataSet();
        installBuiltinTemplates();
        const QStringList templates =
            QDir(radionikbilderFolder()).entryList({QStringLiteral("*.glimora")}, QDir::Files, QDir::Name);
        QVERIFY(!templates.isEmpty());
        const QString templatePath = QDir(radionikbilderFolder()).filePath(templates.first());

        const auto camera = CameraFixture::startWindow();
        camera->setThinkingAnimationDuration(0);
        KlientStruct max;
        max.nummer = 1;
        max.nachname = QStringLiteral("Muster");
        max.vorname = QStringLiteral("Max");
        chooseClient(camera.get(), max);
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        camera->form()->toolButton_Analyse->click();
        camera->form()->pushButton_pixelAnalyse->click();
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        {
            ScriptedPrompts prompts;
            prompts.expectFile(templatePath, QStringLiteral("Glimora-Vorlage"));
            module->form()->pushButton_projectOpen->click();
        }
        const int regions = module->regionCount();
        QVERIFY(regions > 0);
        module->form()->pushButton_viewAnalyse->click();
        QCOMPARE(module->activeView(), 1);
        QComboBox *colours = module->form()->comboBox_analyseColorSystem;
        const int ampelIndex = colours->findText(QStringLiteral("Ampel"));
        // Greater than 0, not just found: the next lines need index 0 as a different entry to come
        // from, so that choosing the wanted system is a real change.
        QVERIFY(ampelIndex > 0);
        colours->setCurrentIndex(0);
        colours->setCurrentIndex(ampelIndex);
        QCOMPARE(module->templateData().colorEntries.size(), 3);

        QSignalSpy timeline(module, &BildanalyseModul::clientTimelineFilesChanged);
        // The client may already have pictures, for instance from clientFolderPicture, so the test
        // counts the increase and not the total.
        const qsizetype picturesBefore = clientPictures(QStringLiteral("Muster"), QStringLiteral("Max")).size();
        // The mode must be set before the picture is taken, as it decides that the still goes to
        // the image analysis.
        GlobalValues::captureMode() = QStringLiteral("bildanalyse");
        camera->takeImage();
        fake.session()->deliverCaptures();
        // The values arrive through the event loop some time after the capture; the list is empty
        // until then, so its size shows when they are there.
        QTRY_COMPARE_WITH_TIMEOUT(module->analysisValues().size(), regions, 60000);
        QCOMPARE(noticeText(*module), QStringLiteral("Analyse abgeschlossen. %1 Werte berechnet.").arg(regions));

        const QSet<QRgb> ampel = {QColor(QStringLiteral("#ef4444")).rgb(), QColor(QStringLiteral("#eab308")).rgb(),
                                  QColor(QStringLiteral("#22c55e")).rgb()};
        const QList<QGraphicsItem *> markers = markerItems(module->analyseGraphicsScene());
        // A set, because one region may be drawn with several items and must still count once.
        QSet<int> marked;
        for (QGraphicsItem *marker : markers) {
            const QColor colour = markerColour(marker);
            QVERIFY2(ampel.contains(colour.rgb()), qPrintable(colour.name()));
            marked.insert(marker->data(Qt::UserRole + 1).toInt());
        }
        int drawable = 0;
        // Adds 1 for each region that has something to draw: type 1 needs three points to enclose
        // an area, any other type at least one point. Regions without enough points get a value
        // but no marker.
        for (const RegionData &region : module->templateData().regions)
            drawable += region.type == 1 ? region.geometry.size() >= 3 : !region.geometry.isEmpty();
        QCOMPARE(marked.size(), drawable);

        QCOMPARE(timeline.count(), 1);
        QCOMPARE(clientPictures(QStringLiteral("Muster"), QStringLiteral("Max")).size(), picturesBefore + 1);
    }
};

QIVO_TEST_MAIN(TestAnalysisValues)
#include "tst_analysisvalues.moc"
