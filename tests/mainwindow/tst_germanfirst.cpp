// German first: a first start in a fresh home shows the windows in German, and English can be
// chosen at run time and German again, in the main window and in the client window.
#include "MainWindowFixture.h"
#include "TestMain.h"

#include "FakeCamera.h"
#include "ScriptedPrompts.h"

#include "clients/Klient.h"
#include "clients/core/ClientFolders.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace {

// Switching a translator makes Qt post LanguageChange events to the top-level windows, so the new
// texts appear only once those events are delivered. A null receiver means every object, and the
// type filter leaves other posted events in the queue. Call it after each language switch and
// before reading any text.
void processLanguageChange()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// Index order is kept, so a comparison with a list in Shown also fails when the right texts stand
// in the wrong places.
QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Asks the model rather than the header view, so hidden or moved columns don't alter the result.
QStringList headerTexts(const QTableView *view)
{
    QStringList texts;
    for (int column = 0; column < view->model()->columnCount(); ++column)
        texts << view->model()->headerData(column, Qt::Horizontal).toString();
    return texts;
}

// The shown texts of one language.
struct Shown
{
    QString welcome;
    QStringList analysisModes;
    QStringList intensities;
    // Only item 0 of its box is compared, unlike the two lists above.
    QString firstLevelSystem;
    QString activateClient;
    QString deleteClient;
    // In the order of the model's columns.
    QStringList clientHeaders;
};

// The values follow the field order of Shown, and each list follows its box's index order:
// analysis mode 2 is the "Datenbanken Fairness" entry, intensity range 3 is "Bereich 0 bis +100".
const Shown kGerman = {
    QStringLiteral("Willkommen"),
    {QStringLiteral("von ALLEN gewählten DB [Einträge Fairness]"), QStringLiteral("von JEDER gewählten Datenbank"),
     QStringLiteral("von ALLEN gewählten DB [Datenbanken Fairness]")},
    {QStringLiteral("Bereich -10 bis +10"), QStringLiteral("Bereich 0 bis +10"), QStringLiteral("Bereich -100 bis +100"),
     QStringLiteral("Bereich 0 bis +100")},
    QStringLiteral("Kein System"),
    QStringLiteral("Gewählten Klienten aktiv setzen"),
    QStringLiteral("Klient löschen"),
    {QStringLiteral("Nummer"), QStringLiteral("Anrede"), QStringLiteral("Vorname"), QStringLiteral("Nachname"),
     QStringLiteral("Geburtstag"), QStringLiteral("Straße + Hausnummer"), QStringLiteral("Postleitzahl"),
     QStringLiteral("Stadt"), QStringLiteral("Notiz 1"), QStringLiteral("Notiz 2"), QStringLiteral("Zuletzt benutzt")},
};

// The comparison is exact, so the doubled and tripled spaces in the ranges count.
const Shown kEnglish = {
    QStringLiteral("Welcome"),
    {QStringLiteral("of all selected db"), QStringLiteral("of every selected db"),
     QStringLiteral("of all selected db, Database fairness")},
    {QStringLiteral("Range  -10 to  +10"), QStringLiteral("Range   0 to  +10"), QStringLiteral("Range -100 to +100"),
     QStringLiteral("Range   0 to +100")},
    QStringLiteral("No system"),
    QStringLiteral("Set choosen client as active"),
    QStringLiteral("Delete client"),
    {QStringLiteral("Number"), QStringLiteral("Salutation"), QStringLiteral("First Name"), QStringLiteral("Surname"),
     QStringLiteral("Birthday"), QStringLiteral("Street + Nr"), QStringLiteral("Postcode"), QStringLiteral("Town"),
     QStringLiteral("Note 1"), QStringLiteral("Note 2"), QStringLiteral("Zuletzt benutzt")},
};

} // namespace

// Qt Test runs the slots in the order they are declared, and all of them share one Camera. The
// first-start check has to come first, because englishAndBackAtRunTime moves the boxes away from
// their initial choices. Tests that switch to English go back to German at their end, so the next
// one starts from German.
class TestGermanFirst : public QObject
{
    Q_OBJECT

private slots:
    // The first start of a fresh home: no settings, no client database.
    void initTestCase()
    {
        m_prompts.setLenient(true);
        // Lives until the end of this function, so it covers both the construction of the window
        // and the wait for it.
        FakeCameraInstall noCamera;
        m_camera = std::make_unique<Camera>();
        // On failure initTestCase ends here, and Qt Test then runs none of the test functions.
        QVERIFY(waitForConstruction(m_camera.get()));
        processLanguageChange();
    }

    void cleanupTestCase() { m_camera.reset(); }

    void firstStartShowsGerman()
    {
        QCOMPARE(m_camera->currentLanguage(), QStringLiteral("deutsch"));
        // The box that announces the new client database.
        QVERIFY2(m_prompts.shownTexts().contains(QStringLiteral("Die Klientendatenbank wurde eingerichtet.\n\n"
                                                                         "Qivo hat die mitgelieferte Vorgabe-Version installiert.")),
                 qPrintable(m_prompts.shownTexts().join(QLatin1String(" | "))));
        verifyShown(kGerman);
        // A failed QCOMPARE inside verifyShown returns only from that helper, so the caller has to
        // stop by itself.
        if (QTest::currentTestFailed())
            return;
        // Qt's own standard buttons speak German too.
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        // The ampersand marks the keyboard mnemonic and is part of the text.
        QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ja"));
        // The stored choices of a first start stay chosen: analysis mode 2, intensity range 3.
        QCOMPARE(m_camera->form()->comboBox->currentIndex(), 2);
        QCOMPARE(m_camera->form()->comboBox_IntesityMode->currentIndex(), 3);
    }

    void englishAndBackAtRunTime()
    {
        Ui_Camera *form = m_camera->form();
        // Index 1 differs both from the initial 2 and from the 0 that a cleared and refilled box
        // falls back to, so a lost choice shows up at the end.
        form->comboBox->setCurrentIndex(1);
        form->comboBox_IntesityMode->setCurrentIndex(0);
        auto *sortBox = m_camera->klientWindow()->findChild<QComboBox *>(QStringLiteral("comboBox_clientSort"));
        QVERIFY(sortBox);
        sortBox->setCurrentIndex(3);
        // Read after the index is set and kept as the reference, so the test needn't know which
        // mode belongs to index 3.
        const int sortMode = m_camera->klientWindow()->clientSortMode();

        form->actionEnglish->trigger();
        processLanguageChange();
        QCOMPARE(m_camera->currentLanguage(), QStringLiteral("english"));
        verifyShown(kEnglish);
        if (QTest::currentTestFailed())
            return;

        form->actionDeutsch->trigger();
        processLanguageChange();
        QCOMPARE(m_camera->currentLanguage(), QStringLiteral("deutsch"));
        verifyShown(kGerman);
        if (QTest::currentTestFailed())
            return;

        // What the practitioner had chosen is still chosen, and nothing else changed it.
        QCOMPARE(form->comboBox->currentIndex(), 1);
        QCOMPARE(form->comboBox_IntesityMode->currentIndex(), 0);
        // The item's data must survive the change of texts too: index 0, "Bereich -10 bis +10",
        // still carries 10.
        QCOMPARE(form->comboBox_IntesityMode->currentData().toInt(), 10);
        QCOMPARE(sortBox->currentIndex(), 3);
        QCOMPARE(m_camera->klientWindow()->clientSortMode(), sortMode);
    }

    // The timeline's kind column speaks the client window's language.
    void timelineLabelsTranslateAsTheClientWindow()
    {
        // The German label equals the word in the file name here, so the picture below, Picture to
        // "Bild", is what shows that the text is really translated.
        QCOMPARE(ClientFolders::timelineLabelText(QStringLiteral("2025_01_02___10-00-00___QiVO_Analyse.json")),
                 QStringLiteral("Analyse"));
        QCOMPARE(ClientFolders::timelineLabelText(QStringLiteral("2025_01_02___10-00-00___QiVO_Picture.png")),
                 QStringLiteral("Bild"));
        m_camera->form()->actionEnglish->trigger();
        processLanguageChange();
        QCOMPARE(ClientFolders::timelineLabelText(QStringLiteral("2025_01_02___10-00-00___QiVO_Analyse.json")),
                 QStringLiteral("Analysis"));
        m_camera->form()->actionDeutsch->trigger();
        processLanguageChange();
    }

private:
    // Stops at the first mismatch. Pending language events must have been delivered before the
    // call.
    void verifyShown(const Shown &expected)
    {
        Ui_Camera *form = m_camera->form();
        QCOMPARE(form->toolButton_Welcome->text(), expected.welcome);
        QCOMPARE(itemTexts(form->comboBox), expected.analysisModes);
        QCOMPARE(itemTexts(form->comboBox_IntesityMode), expected.intensities);
        QCOMPARE(form->comboBox_ebenenModus->itemText(0), expected.firstLevelSystem);

        Klient *klient = m_camera->klientWindow();
        // The widgets of the client window are found by object name and used at once, so renaming
        // one there means changing the name here as well.
        QCOMPARE(klient->findChild<QPushButton *>(QStringLiteral("pushButton_useThisClient"))->text(),
                 expected.activateClient);
        QCOMPARE(klient->findChild<QPushButton *>(QStringLiteral("pushButton_deleteClient"))->text(),
                 expected.deleteClient);
        QCOMPARE(headerTexts(klient->findChild<QTableView *>(QStringLiteral("tableView"))), expected.clientHeaders);
    }

    // Declared before the window, so it is destroyed after it.
    ScriptedPrompts m_prompts;
    // Null until initTestCase has run, and again after cleanupTestCase.
    std::unique_ptr<Camera> m_camera;
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included below,
// after the definition.
QIVO_TEST_MAIN(TestGermanFirst)
#include "tst_germanfirst.moc"
