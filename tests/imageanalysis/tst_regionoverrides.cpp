// Edits of one region for the current analysis: its label, its database result with name,
// description and picture, deleting a value or a database result with the question about the
// label. The template keeps its own labels throughout.
#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

// The bytes are raw PNG, written through a QBuffer into memory. A database result's picture takes
// them as they are, while openAnalysis encodes them for the template.
QByteArray pictureData(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 190, 170));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A region whose geometry is a single point. The default symbol size of 20 lies inside the limits
// of 1 and 200 that readOperations checks, so it is not adjusted on reading.
RegionData pointRegion(QPointF at, const QString &label, double symbolSize = 20)
{
    RegionData region;
    region.type = 0;
    region.geometry = {at};
    region.label = label;
    region.symbolSize = symbolSize;
    return region;
}

// The analysis view over a 600 x 600 picture with three labelled point regions; the third
// label carries blanks around it.
std::unique_ptr<BildanalyseModul> openAnalysis()
{
    auto module = std::make_unique<BildanalyseModul>(1, nullptr);
    // The template keeps its picture as Base64 text, not as raw image bytes.
    module->templateData().imageData = pictureData(600, 600).toBase64();
    module->templateData().regions = {pointRegion({100, 100}, QStringLiteral("Leber")),
                                      pointRegion({300, 100}, QStringLiteral("Galle")),
                                      pointRegion({500, 100}, QStringLiteral(" Niere "))};
    // The template was filled directly through its reference, so the scene and the region texts
    // are brought up to date by hand. listText depends on the list being filled.
    module->rebuildAnalyseScene();
    module->syncAnalyseRegionTexts();
    return module;
}

// Entries made here share one path and the id 7, so tests tell them apart by name and position.
// Code that looked up a result by its id would hit the wrong one in the tests with several
// results.
DbLayerEntry entry(const QString &name, const QString &description, const QByteArray &picture = {})
{
    DbLayerEntry e;
    e.databasePath = QStringLiteral("/data/Kräuter.pro");
    e.id = 7;
    e.name = name;
    e.description = description;
    e.sendText = QStringLiteral("send");
    e.picture = picture;
    return e;
}

QString listText(BildanalyseModul &module, int region)
{
    QListWidget *list = module.form()->listWidget_analyseRegions;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == region)
            return list->item(row)->text();
    }
    return QStringLiteral("<none>");
}

} // namespace

// Every test builds its own module with openAnalysis and scripts the answers before the call that
// opens the dialog or message, since that call waits for them. A pending count of 0 afterwards
// proves that the scripted prompts really appeared.
class TestRegionOverrides : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and also before each data row.
    void init() { TestHome::reset(); }

    // Label, font sizes and symbol size as every drawing reads them.
    void readOperations()
    {
        auto module = openAnalysis();
        module->templateData().regions[0].symbolSize = 0.3;
        module->templateData().regions[1].symbolSize = 350;
        // Sizes are limited on reading: 0.3 gives 1 and 350 gives 200. An index outside the list,
        // such as -1, gives the fallback 25 instead of failing.
        QCOMPARE(module->effectiveRegionSymbolSize(0), 1.0);
        QCOMPARE(module->effectiveRegionSymbolSize(1), 200.0);
        QCOMPARE(module->effectiveRegionSymbolSize(-1), 25.0);
        QCOMPARE(module->effectiveRegionValueFontSize(0), 25);
        QCOMPARE(module->effectiveLabelFontSize(0), 20);
        QCOMPARE(module->effectiveRegionLabel(1), QStringLiteral("Galle"));
        // With three regions, index 9 does not exist; the label is then an empty string.
        QCOMPARE(module->effectiveRegionLabel(9), QString());
        // In mode 2 the value font size drops from 25 to 20. The other tests switch to the same
        // mode before they set database results.
        module->setDisplayMode(2, false);
        QCOMPARE(module->effectiveRegionValueFontSize(0), 20);
    }

    void labelDialog_data()
    {
        QTest::addColumn<int>("region");
        QTest::addColumn<QString>("prior");  // an earlier label of this analysis, "-" for none
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("overridden");
        QTest::addColumn<QString>("shown");  // the region's label in this analysis

        QTest::newRow("new text, trimmed") << 0 << "-" << "  Leber links " << true << true << "Leber links";
        // The first edit stores "Lebe" as an override. Typing the template's own text must remove
        // that override, not store a second copy of the same label.
        QTest::newRow("template label again") << 0 << "Lebe" << "Leber" << true << false << "Leber";
        // The blanks are trimmed to an empty text, which differs from "Galle" and is therefore
        // kept as an override. An empty override thus means "show no label", while a missing one
        // means "use the template's label".
        QTest::newRow("blanks hide the label") << 1 << "-" << "   " << true << true << "";
        // The typed text is compared with the template label including its blanks. "Niere" differs
        // from " Niere ", so an override remains although both look alike.
        QTest::newRow("template label with blanks, typed trimmed") << 2 << "-" << "Niere" << true << true << "Niere";
        QTest::newRow("cancel") << 0 << "Lebe" << "Anders" << false << true << "Lebe";
    }

    void labelDialog()
    {
        QFETCH(int, region);
        QFETCH(QString, prior);
        QFETCH(QString, entered);
        QFETCH(bool, accept);
        QFETCH(bool, overridden);
        QFETCH(QString, shown);

        auto module = openAnalysis();
        DialogAnswerer answers;
        // The earlier label is entered through the same dialog, so the override comes about just
        // as in the edit under test.
        if (prior != QLatin1String("-")) {
            answers.answer([&](QDialog *dialog) {
                dialog->findChild<QLineEdit *>()->setText(prior);
                dialog->accept();
            });
            module->editRegionLabel(region);
        }
        // Read after the earlier edit, because the dialog must offer the label now in force:
        // "Lebe" in the two rows that have one, and " Niere " with its blanks for region 2.
        const QString before = module->effectiveRegionLabel(region);

        QString title, offered, placeholder;
        // The dialog's texts are copied out here, since they are compared after editRegionLabel
        // has returned and the dialog is closed.
        answers.answer([&](QDialog *dialog) {
            title = dialog->windowTitle();
            auto *edit = dialog->findChild<QLineEdit *>();
            offered = edit->text();
            placeholder = edit->placeholderText();
            edit->setText(entered);
            accept ? dialog->accept() : dialog->reject();
        });
        module->editRegionLabel(region);
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(title, QStringLiteral("Beschriftung bearbeiten"));
        QCOMPARE(offered, before);
        QCOMPARE(placeholder, QStringLiteral("Beschriftung für diese Auswertung"));

        QCOMPARE(module->analysisLabelOverrides().contains(region), overridden);
        QCOMPARE(module->effectiveRegionLabel(region), shown);
        // The template keeps its labels; the region list shows the analysis' label at once.
        QCOMPARE(module->templateData().regions[0].label, QStringLiteral("Leber"));
        QCOMPARE(module->templateData().regions[2].label, QStringLiteral(" Niere "));
        // The row that hides the label is left out, so nothing is laid down here about the list
        // text of a region without a label.
        if (!shown.isEmpty())
            QCOMPARE(listText(*module, region), shown.trimmed());
    }

    // "Ergebnis bearbeiten": label, entry name and description; the rest of the entry stays.
    void resultDialog()
    {
        ScriptedPrompts prompts;
        auto module = openAnalysis();
        module->setDisplayMode(2, false);
        const QByteArray picture = pictureData(4, 4);
        // The second list gives the region of the result at the same position: "Arnika" belongs to
        // region 2 and "Calendula" to region 0. Region 1 has no result. Further down,
        // databaseResults().at(0) therefore means region 2.
        module->setDatabaseResults({entry(QStringLiteral("Arnika"), QStringLiteral("Bergwohlverleih"), picture),
                                    entry(QStringLiteral("Calendula"), QString())},
                                   {2, 0});

        DialogAnswerer answers;
        // A region without database result opens nothing (an unanswered dialog fails the test).
        module->editRegionResult(1);

        QStringList offered;
        answers.answer([&](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Ergebnis bearbeiten"));
            // The fields are told apart by their order in the dialog: first the label, then the
            // entry name. Swapping them in the dialog breaks this test.
            const QList<QLineEdit *> edits = dialog->findChildren<QLineEdit *>();
            auto *description = dialog->findChild<QPlainTextEdit *>();
            QCOMPARE(edits.size(), 2);
            offered << edits[0]->text() << edits[1]->text() << description->toPlainText();
            edits[0]->setText(QStringLiteral(" Niere rechts "));
            edits[1]->setText(QStringLiteral("  Arnica montana "));
            description->setPlainText(QStringLiteral("\n Blüten \n"));
            dialog->accept();
        });
        module->editRegionResult(2);
        // The label is offered with its blanks; trimming happens on accepting.
        QCOMPARE(offered, (QStringList{QStringLiteral(" Niere "), QStringLiteral("Arnika"),
                                       QStringLiteral("Bergwohlverleih")}));
        const DbLayerEntry edited = module->databaseResults().at(0);
        // Blanks around the name and line breaks around the description are removed, while the
        // fields the dialog does not offer keep their values.
        QCOMPARE(edited.name, QStringLiteral("Arnica montana"));
        QCOMPARE(edited.description, QStringLiteral("Blüten"));
        QCOMPARE(edited.picture, picture);
        QCOMPARE(edited.id, 7);
        QCOMPARE(edited.databasePath, QStringLiteral("/data/Kräuter.pro"));
        QCOMPARE(module->effectiveRegionLabel(2), QStringLiteral("Niere rechts"));

        // Cancel changes nothing; emptied fields are stored empty.
        answers.answer([](QDialog *dialog) {
            dialog->findChildren<QLineEdit *>()[1]->clear();
            dialog->reject();
        });
        module->editRegionResult(0);
        QCOMPARE(module->databaseResults().at(1).name, QStringLiteral("Calendula"));
        answers.answer([](QDialog *dialog) {
            dialog->findChildren<QLineEdit *>()[1]->setText(QStringLiteral("   "));
            dialog->accept();
        });
        module->editRegionResult(0);
        QCOMPARE(module->databaseResults().at(1).name, QString());
        // The label field was accepted unchanged with "Leber". That equals the template's label,
        // so accepting the dialog creates no override.
        QVERIFY(!module->analysisLabelOverrides().contains(0));
    }

    void deleteValue_data()
    {
        QTest::addColumn<int>("region");
        QTest::addColumn<bool>("ask");
        QTest::addColumn<int>("answer");  // QMessageBox::StandardButton, NoButton: no question
        QTest::addColumn<bool>("valueGone");
        QTest::addColumn<QString>("label");  // afterwards

        // Deleting the label means an empty override for this analysis, so the expected label is
        // empty although the template still holds "Leber".
        QTest::newRow("yes: value and label") << 0 << true << int(QMessageBox::Yes) << true << QString();
        QTest::newRow("no: value only") << 0 << true << int(QMessageBox::No) << true << QStringLiteral("Leber");
        // Cancel stops the whole deletion, not just that of the label, so the value stays as well.
        QTest::newRow("cancel: nothing") << 0 << true << int(QMessageBox::Cancel) << false << QStringLiteral("Leber");
        // Asking is requested, but region 1 gets a label of blanks in the test, and there is no
        // visible label to ask about.
        QTest::newRow("blank label: no question") << 1 << true << int(QMessageBox::NoButton) << true << QString();
        QTest::newRow("without asking") << 0 << false << int(QMessageBox::NoButton) << true << QStringLiteral("Leber");
    }

    void deleteValue()
    {
        QFETCH(int, region);
        QFETCH(bool, ask);
        QFETCH(int, answer);
        QFETCH(bool, valueGone);
        QFETCH(QString, label);

        ScriptedPrompts prompts;
        auto module = openAnalysis();
        module->templateData().regions[1].label = QStringLiteral("  ");
        module->setAnalysisValuesFromCamera({500, 600, 700});
        QTableWidget *table = module->form()->tableWidget_analyseResults;
        // The table is filled by hand with one marked text per column, x0 to x3, so that the check
        // below shows exactly which cells the deletion overwrote.
        table->setColumnCount(4);
        table->setRowCount(3);
        for (int column = 0; column < 4; ++column)
            table->setItem(region, column, new QTableWidgetItem(QStringLiteral("x%1").arg(column)));

        if (answer != QMessageBox::NoButton)
            prompts.expectMessage(QStringLiteral("Soll die Beschriftung für diese Sitzung auch gelöscht werden?"),
                                  QMessageBox::StandardButton(answer));
        module->deleteRegionResult(region, ask);
        QCOMPARE(prompts.pending(), 0);
        // -1 stands for "no value". The shown list and the raw list must be cleared together, or
        // one would still report a value for the region.
        QCOMPARE(module->analysisValues().at(region) == -1, valueGone);
        QCOMPARE(module->rawAnalysisValues().at(region) == -1, valueGone);
        QCOMPARE(module->regionHasValue(region), !valueGone);
        // Trimmed because the label of region 1 is still its two blanks here, while the row
        // expects an empty text.
        QCOMPARE(module->effectiveRegionLabel(region).trimmed(), label);
        QCOMPARE(module->analysisLabelOverrides().contains(region), answer == QMessageBox::Yes);
        // No row deletes region 2, so it serves as the bystander. The next check rules out that
        // both lists agree merely because both hold -1.
        QCOMPARE(module->analysisValues().at(2), module->rawAnalysisValues().at(2));
        QVERIFY(module->analysisValues().at(2) != -1);
        QCOMPARE(table->item(region, 0)->text(), QStringLiteral("x0"));
        for (int column = 1; column < 4; ++column)
            QCOMPARE(table->item(region, column)->text(), valueGone ? QStringLiteral("–") : QStringLiteral("x%1").arg(column));

        // A region without value has nothing to delete: no question, no change.
        if (valueGone) {
            // After the "no" row the label "Leber" is still there and asking is switched on, so
            // the missing value alone must suppress the question.
            module->deleteRegionResult(region, true);
            QCOMPARE(prompts.pending(), 0);
        }
    }

    // A value entered by hand or a hidden region's value is deleted too, even without a full
    // list of values.
    void deleteManualOrHiddenValue()
    {
        ScriptedPrompts prompts;
        auto module = openAnalysis();
        module->applyManualValue(1, 40);
        // A single manual value creates a list with one entry per region, the others being -1. The
        // entered 40 is stored as 400, ten times the number typed.
        QCOMPARE(module->analysisValues(), (QList<int>{-1, 400, -1}));
        module->deleteRegionResult(1, false);
        QCOMPARE(module->analysisValues(), (QList<int>{-1, -1, -1}));

        module->setAnalysisValuesFromCamera({500, 600, 700});
        prompts.expectMessage(QStringLiteral("„Niere“"), QMessageBox::Yes);
        module->hideAnalyseRegion(2);
        module->deleteRegionResult(2, false);
        QCOMPARE(module->analysisValues().at(2), -1);
        // The hidden region's value is dropped from the hidden results, but the region itself
        // stays hidden.
        QVERIFY(!module->hiddenAnalyseResultRegions().contains(2));
        QVERIFY(module->hiddenAnalyseRegions().contains(2));
    }

    // Deleting result 1 of 3 keeps the others with their regions; the overlay position of the
    // region goes with it.
    void deleteDatabaseResult()
    {
        ScriptedPrompts prompts;
        auto module = openAnalysis();
        module->setDisplayMode(2, false);
        // Results and regions are paired by position: A with region 2, B with region 0, C with
        // region 1. Region numbers and list positions differ on purpose, so mixing them up shows.
        module->setDatabaseResults({entry(QStringLiteral("A"), {}), entry(QStringLiteral("B"), {}),
                                    entry(QStringLiteral("C"), {})},
                                   {2, 0, 1});
        for (int region : {0, 1, 2})
            module->storeDbLayerOverlayPosition(region, QPointF(region, region));

        prompts.expectMessage(QStringLiteral("Im Modus „Bearbeiten“ erscheint die Beschriftung wieder."),
                              QMessageBox::Cancel);
        module->deleteDbRegionResult(0);
        // Cancel leaves the pairing as it was.
        QCOMPARE(module->databaseResultRegions(), (QList<int>{2, 0, 1}));

        prompts.expectMessage(QStringLiteral("Ergebnis löschen"), QMessageBox::No);
        module->deleteDbRegionResult(0);
        // Region 0 is at position 1, so B goes from both lists at once. Removing from just one
        // would shift C to a wrong region.
        QCOMPARE(module->databaseResultRegions(), (QList<int>{2, 1}));
        QCOMPARE(module->databaseResults().at(0).name, QStringLiteral("A"));
        QCOMPARE(module->databaseResults().at(1).name, QStringLiteral("C"));
        QCOMPARE(module->databaseOverlayPositions().keys().size(), 2);
        QVERIFY(!module->databaseOverlayPositions().contains(0));
        QCOMPARE(module->effectiveRegionLabel(0), QStringLiteral("Leber"));

        prompts.expectMessage(QStringLiteral("Ergebnis löschen"), QMessageBox::Yes);
        module->deleteDbRegionResult(1);
        QCOMPARE(module->databaseResultRegions(), QList<int>{2});
        // Yes empties the label for this analysis only; the template check that follows shows
        // "Galle" untouched.
        QCOMPARE(module->effectiveRegionLabel(1), QString());
        QCOMPARE(module->templateData().regions[1].label, QStringLiteral("Galle"));

        // Without a label nothing is asked; without a result nothing happens.
        module->deleteRegionLabel(2);
        // No message is scripted for these two calls. The first removes the last result, the
        // second finds none.
        module->deleteDbRegionResult(2);
        module->deleteDbRegionResult(2);
        QVERIFY(module->databaseResults().isEmpty());
        QCOMPARE(prompts.pending(), 0);
    }

    void resultPicture()
    {
        ScriptedPrompts prompts;
        auto module = openAnalysis();
        module->setDisplayMode(2, false);
        const QByteArray old = pictureData(2, 2);
        module->setDatabaseResults({entry(QStringLiteral("A"), {}, old)}, {1});
        QTemporaryDir dir;
        // The file exists and can be read but holds no image, so the failure comes from decoding
        // it and not from a wrong path.
        const QString bad = dir.filePath(QStringLiteral("kaputt.png"));
        QFile badFile(bad);
        QVERIFY(badFile.open(QIODevice::WriteOnly));
        badFile.write("no picture");
        // Closing writes the buffered text to disk before the module reads the file.
        badFile.close();
        // The source is a BMP, so JPEG bytes in the result prove that the picture was converted
        // and not just copied.
        QImage bmp(30, 20, QImage::Format_RGB32);
        bmp.fill(Qt::red);
        const QString good = dir.filePath(QStringLiteral("rot.bmp"));
        QVERIFY(bmp.save(good));

        // An empty file name plays the cancelled file choice, after which no error message may
        // follow.
        prompts.expectFile(QString(), QStringLiteral("Bild ersetzen"));
        module->replaceDbResultPicture(1);
        prompts.expectFile(bad).expectMessage(QStringLiteral("Bilddatei konnte nicht geladen werden:\n") + bad);
        module->replaceDbResultPicture(1);
        // Checked after both the cancelled and the failed attempt: the old picture must be the
        // same byte for byte.
        QCOMPARE(module->databaseResults().at(0).picture, old);
        QCOMPARE(prompts.shown().last().title, QStringLiteral("Fehler"));

        prompts.expectFile(good);
        module->replaceDbResultPicture(1);
        const QByteArray stored = module->databaseResults().at(0).picture;
        // A photo without transparency is kept as JPEG, as remedy databases keep their pictures.
        QVERIFY(stored.startsWith("\xFF\xD8"));
        // JPEG loses detail, so the size is compared and not the pixels; it also shows that the
        // picture was not scaled.
        QCOMPARE(QImage::fromData(stored).size(), QSize(30, 20));

        // A region without result asks for no file.
        module->replaceDbResultPicture(0);
        // Removing clears the picture but keeps the entry with its name.
        module->removeDbResultPicture(1);
        QVERIFY(module->databaseResults().at(0).picture.isEmpty());
        QCOMPARE(module->databaseResults().at(0).name, QStringLiteral("A"));
        QCOMPARE(prompts.pending(), 0);
    }
};

QIVO_TEST_MAIN(TestRegionOverrides)
#include "tst_regionoverrides.moc"
