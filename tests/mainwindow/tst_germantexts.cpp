// German everywhere: the main window's pages, the welcome page, the follow-up charts, the
// harmonization display, the sending previews and Qt's own dialogs show no English text outside
// a short list of proper names; the result table's row widgets carry names for screen readers;
// every message of the filing area and the global search reads German.
#include "../analysis/FollowUpFixture.h"
#include "EnglishTextCheck.h"
#include "FakeCamera.h"
#include "FixedClock.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "analysis/TestWiederholung.h"
#include "app/core/GlobalValues.h"
#include "app/core/QtTranslations.h"
#include "imageanalysis/core/HarmonizeOverlayText.h"
#include "mainwindow/Camera.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"
#include "ui_Senden.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QChart>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <memory>

namespace {

using EnglishTextCheck::Finding;

// The English texts of the widget, with every page of its tab widgets shown in turn.
QList<Finding> englishOnAllTabs(QWidget *root)
{
    // The first pass reads the root with its tab widgets as they stand; the loop below then adds
    // what only shows once another page is turned up.
    QList<Finding> found = EnglishTextCheck::englishTexts(root);
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>()) {
        // isVisibleTo asks whether the tab widget would show if the root were shown, so the root
        // itself need not be on screen. Tab widgets hidden from the user are passed over.
        if (!tabs->isVisibleTo(root))
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            for (const Finding &finding : EnglishTextCheck::englishTexts(tabs->widget(i))) {
                // The page that was current during the first pass is read a second time here. A
                // finding with the same place and the same text is therefore added once, which
                // keeps the failure message free of repeats.
                const bool known = std::any_of(found.cbegin(), found.cend(), [&finding](const Finding &other) {
                    return other.where == finding.where && other.text == finding.text;
                });
                if (!known)
                    found << finding;
            }
        }
        // The page that was showing comes back, so a check that follows finds the window as it was
        // before.
        tabs->setCurrentIndex(shown);
    }
    return found;
}

// The texts a source file passes to tr(), adjacent literals joined, escapes read.
QStringList trTexts(const QString &path)
{
    QFile file(path);
    // An unreadable file yields an empty list, the same as a file without texts. The caller tells
    // the two apart only through its total count of checked texts.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString source = QString::fromUtf8(file.readAll());
    // Group 1 takes a run of string literals with nothing but white space between them, and the
    // run must end at a comma or a closing bracket. A call that passes a variable is not matched,
    // and the word boundary keeps out names that merely end in "tr", such as str(.
    static const QRegularExpression call(QStringLiteral(R"re(\btr\(\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+)[,)])re"));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    QStringList texts;
    for (auto calls = call.globalMatch(source); calls.hasNext();) {
        QString text;
        for (auto parts = literal.globalMatch(calls.next().captured(1)); parts.hasNext();) {
            const QString body = parts.next().captured(1);
            // The captured body is source code, where a line break is still a backslash and an n.
            // The loop turns such pairs into the characters the compiler would produce, because
            // the translation is looked up by the finished text.
            for (qsizetype i = 0; i < body.size(); ++i) {
                if (body.at(i) != QLatin1Char('\\') || i + 1 == body.size()) {
                    text += body.at(i);
                    continue;
                }
                const QChar escaped = body.at(++i);
                if (escaped == QLatin1Char('n'))
                    text += QLatin1Char('\n');
                else if (escaped == QLatin1Char('t'))
                    text += QLatin1Char('\t');
                else if (escaped == QLatin1Char('u') && i + 4 < body.size()) {
                    text += QChar(body.mid(i + 1, 4).toUShort(nullptr, 16));
                    i += 4;
                } else {
                    // An escaped quote or an escaped backslash stands for the character itself.
                    text += escaped;
                }
            }
        }
        // The pieces of one call are added as a single text, since tr() receives adjacent literals
        // as one string.
        texts << text;
    }
    return texts;
}

} // namespace

// One main window serves all tests of the class: initTestCase builds it and cleanupTestCase
// destroys it. Tests leave pages, tabs and the global result list changed, so a test that depends
// on a page or on list contents sets them itself. The texts are checked in two ways: a search for
// English words, and exact comparisons where a particular German wording must appear.
class TestGermanTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_prompts.setLenient(true);
        // This object lives until the end of the method, so it covers the construction of the
        // window but not the tests that follow.
        FakeCameraInstall noCamera;
        // The main window of a first start installs the program's German and Qt's German.
        m_camera = constructMainWindow();
        QVERIFY(m_camera);
        // Qt hands a language change on to widgets as a posted event. Delivering it now, to all
        // receivers, lets the widgets take their German texts before the first test reads them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(m_camera->currentLanguage(), QStringLiteral("deutsch"));
    }

    // Widgets must be destroyed while the application object still exists, so the window goes here
    // and does not wait for the destruction of the test object.
    void cleanupTestCase() { m_camera.reset(); }

    // The word list reads German as German and English as English.
    void wordList_data()
    {
        // The expected words are in lower case and in reading order, without numbers or the menu
        // mark: "&Open File" gives open and file. An empty list means that nothing in the text
        // counts as English.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("english");
        QTest::newRow("german") << QStringLiteral("Name der Datenbank: Start, Status, Filter, Text") << QStringList();
        QTest::newRow("proper names") << QStringLiteral("QiVO Glimora SyncCenter (*.png *.jpg)") << QStringList();
        QTest::newRow("welcome") << QStringLiteral("Welcome to the ") << QStringList{"welcome", "to", "the"};
        QTest::newRow("menu mark") << QStringLiteral("&Open File") << QStringList{"open", "file"};
        QTest::newRow("weekday") << QStringLiteral("Thursday, 12. March 2026") << QStringList{"thursday", "march"};
        QTest::newRow("short month") << QStringLiteral("Zuletzt aktualisiert: 15 Dec 2026") << QStringList{"dec"};
        QTest::newRow("short weekday") << QStringLiteral("Mon 15. Oct 2026, 10:00:00") << QStringList{"mon", "oct"};
        // The German short forms lie close to the English ones: "Mo." and "Okt." must pass, while
        // "Mon" and "Oct" in the row above must be found.
        QTest::newRow("german date") << QStringLiteral("Mo. 15. Dez. 2026, Di, März, Mai, Okt., So. 10:00")
                                     << QStringList();
        // "Clients" is part of a folder path here and must not be reported.
        QTest::newRow("path") << QStringLiteral("Ordner unter Dokumente/Qivo/Clients anlegen") << QStringList();
        QTest::newRow("umlauts") << QStringLiteral("Größe wählen, löschen, für") << QStringList();
    }

    void wordList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, english);
        QCOMPARE(EnglishTextCheck::englishWords(text), english);
    }

    // Every page of the main window and the pages of its tab widgets, the menus included.
    void mainWindowPages()
    {
        Ui_Camera *form = m_camera->form();
        // The menu bar lies outside the stacked pages, so the loop would not reach it. Findings
        // from all pages are gathered before the one check at the end, so a single failure names
        // them all.
        QList<Finding> found = EnglishTextCheck::englishTexts(form->menubar);
        for (int page = 0; page < form->stackedWidget_main->count(); ++page) {
            form->stackedWidget_main->setCurrentIndex(page);
            found << englishOnAllTabs(form->stackedWidget_main->widget(page));
        }
        QVERIFY2(found.isEmpty(), qPrintable(EnglishTextCheck::describe(found)));
    }

    // These texts are compared word for word, because the search for English words would not
    // notice a label that is empty or carries the wrong German text. The space at the end of
    // "Willkommen bei " is part of the expected text.
    void welcomePage()
    {
        Ui_Camera *form = m_camera->form();
        QCOMPARE(form->label_21->text(), QStringLiteral("Willkommen bei "));
        QCOMPARE(form->label->text(), QStringLiteral("Klienten"));
        QCOMPARE(form->toolButton_tutorialVideos->text(), QStringLiteral("Tutorial-Videos"));
        QCOMPARE(form->toolButton_more_Ablage->toolTip(),
                 QStringLiteral("Die aktive Ablage wird automatisch über den aktuellen Klienten geführt."));
    }

    // The sending window's previews name weekday and month in German.
    void sendingPreviews()
    {
        // The fixed time is a Thursday in March, whose weekday and month are both spelled
        // differently in German and English. The clock must stay in scope until the preview has
        // been computed.
        FixedClock clock(QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
        Senden *senden = m_camera->sendenWidget();
        Ui_Senden *form = senden->form();
        form->tabWidget_Senden->setCurrentIndex(1);
        senden->updateSofortPreview();
        QCOMPARE(form->label_sofortStartTime->text(), QStringLiteral("Donnerstag,\n12. M\u00e4rz 2026,\n10:00 Uhr"));
        const QList<Finding> found = englishOnAllTabs(senden);
        QVERIFY2(found.isEmpty(), qPrintable(EnglishTextCheck::describe(found)));
    }

    void followUpCharts()
    {
        const QDateTime time(QDate(2026, 3, 12), QTime(9, 0));
        QJsonObject document = FollowUpFixture::analysis({40, 60, 20}, time);
        // The follow-up lies seven days after the first analysis, on 19 March, and has the same
        // three entries with other values. The file is written before the window is built, so it
        // is there when the window starts.
        FollowUpFixture::addFollowUp(document, {30, 50, 10}, time.addDays(7));
        FollowUpFixture::write(AppPaths::Folder::Tests, QStringLiteral("verlauf___QiVO_Analyse.json"), document, time);
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        QCOMPARE(window.lineChartObject()->title(), QStringLiteral("Verlauf"));
        QCOMPARE(window.pieChartObject()->title(), QStringLiteral("Kumulierte Intensit\u00e4ten"));
        const QList<Finding> found = englishOnAllTabs(&window);
        QVERIFY2(found.isEmpty(), qPrintable(EnglishTextCheck::describe(found)));
    }

    // The head-up display drawn over the picture while a harmonization runs.
    void harmonizationDisplay()
    {
        // Progress goes in as a fraction and comes out in per cent: 0.5 reads "50 %". The second
        // comparison looks its text up directly; translate() returns the source text when it finds
        // no translation, so a missing entry fails here.
        QCOMPARE(HarmonizeOverlayText::progressText(0.5), QStringLiteral("FORTSCHRITT   50 %"));
        QCOMPARE(QCoreApplication::translate("HarmonizeGraphOverlay", "\u25b6 FIELD HARMONICS ANALYSIS"),
                 QStringLiteral("\u25b6 FELD-HARMONIK-ANALYSE"));
    }

    // Qt's own dialogs, built without the desktop's native ones.
    void qtDialogs_data()
    {
        // The number chooses the dialog in qtDialogs(), which also uses it to leave the print
        // preview out of the search for a cancel button.
        QTest::addColumn<int>("kind");
        QTest::newRow("file") << 0;
        QTest::newRow("print") << 1;
        QTest::newRow("print preview") << 2;
    }

    void qtDialogs()
    {
        QFETCH(int, kind);
        // Both print dialogs keep a pointer to this printer, so it is declared before the dialog
        // and outlives it. Writing to PDF means that no installed printer is needed.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        std::unique_ptr<QDialog> dialog;
        if (kind == 0) {
            auto *files = new QFileDialog(nullptr, QString(), QDir::homePath());
            // A native file dialog is drawn by the desktop and has no Qt child widgets whose texts
            // could be read. The option has to be set before the dialog is shown.
            files->setOption(QFileDialog::DontUseNativeDialog);
            dialog.reset(files);
        } else if (kind == 1) {
            dialog = std::make_unique<QPrintDialog>(&printer);
        } else {
            dialog = std::make_unique<QPrintPreviewDialog>(&printer);
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QList<Finding> found = EnglishTextCheck::englishTexts(dialog.get());
        // Closing only hides the dialog, so its buttons can still be searched below.
        dialog->close();
        QVERIFY2(found.isEmpty(), qPrintable(EnglishTextCheck::describe(found)));
        const QList<QAbstractButton *> buttons = dialog->findChildren<QAbstractButton *>();
        // A dialog without any text would pass the search for English words, so the German cancel
        // button must also be present. The print preview is exempt.
        if (kind != 2)
            QVERIFY(std::any_of(buttons.cbegin(), buttons.cend(), [](const QAbstractButton *button) {
                return button->text() == QStringLiteral("Abbrechen");
            }));
    }

    // Every widget in a cell of the result table names the result of its row.
    void resultTableNames()
    {
        // This is a reference to the program's own list, so the entries added here are the ones
        // the table is built from.
        QList<DatenbankForm> &results = GlobalValues::currentResultList();
        results.clear();
        for (const char *name : {"Arnika", "Belladonna", "Calendula"}) {
            DatenbankForm entry;
            entry.text = QString::fromUtf8(name);
            entry.intensity = 42;
            results << entry;
        }
        Ui_Camera *form = m_camera->form();
        form->stackedWidget_main->setCurrentIndex(0);
        m_camera->createTableWidgetResult();
        QTableWidget *table = form->tableWidgetResult;
        // The rows may arrive after the call has returned, so the test keeps the event loop
        // running for up to two minutes until all three are there.
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 3, 120000);
        int named = 0;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString entry = results.at(row).text;
            for (int column = 0; column < table->columnCount(); ++column) {
                QWidget *cell = table->cellWidget(row, column);
                if (!cell)
                    continue;
                // findChildren does not return the cell widget itself, so it is put in front and
                // checked along with its children.
                QList<QWidget *> widgets = cell->findChildren<QWidget *>();
                widgets.prepend(cell);
                for (QWidget *widget : widgets) {
                    // A child needs a name if it can take the keyboard focus or is a button;
                    // labels and plain containers are skipped. The cell widget is checked in
                    // either case. In row 0 each name must end in ": Arnika".
                    if (widget != cell && !widget->focusPolicy() && !qobject_cast<QAbstractButton *>(widget))
                        continue;
                    QVERIFY2(widget->accessibleName().endsWith(QStringLiteral(": ") + entry),
                             qPrintable(QStringLiteral("row %1 column %2 %3: \"%4\"")
                                            .arg(row)
                                            .arg(column)
                                            .arg(QString::fromLatin1(widget->metaObject()->className()),
                                                 widget->accessibleName())));
                    ++named;
                }
            }
            auto *box = table->cellWidget(row, 0)->findChild<QCheckBox *>();
            QVERIFY(box);
            QCOMPARE(box->accessibleName(), QStringLiteral("Auswahl: ") + entry);
        }
        // At least 18 widgets, six for each of the three rows on average, must have been checked.
        // Without this floor the loops could pass on cells that hold no widgets.
        QVERIFY(named >= 3 * 6);
        // The box that ticks all rows.
        QCOMPARE(form->checkBox->accessibleName(), QStringLiteral("Alle Resultate ausw\u00e4hlen"));
    }

    // The messages, titles and labels of the filing area and the global search, in the German
    // the running program shows for them: their source texts are read from the program's files.
    void filingAndSearchMessages_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QStringList>("files");
        const QDir sources(QStringLiteral(QIVO_SOURCE_DIR));
        const QDir mainwindow(sources.filePath(QStringLiteral("mainwindow")));
        // The pattern picks up further camera_ablage files by itself, while the three files added
        // below do not match it and are named one by one. All share the context "Camera", under
        // which their texts are looked up. The source folder must be present when the test runs.
        QStringList filing = mainwindow.entryList({QStringLiteral("camera_ablage*.cpp")}, QDir::Files, QDir::Name);
        filing << QStringLiteral("camera_sources.cpp") << QStringLiteral("camera_contentsearch.cpp")
               << QStringLiteral("camera_filingdb.cpp");
        for (QString &file : filing)
            file = mainwindow.filePath(file);
        QTest::newRow("filing area") << QStringLiteral("Camera") << filing;
        QTest::newRow("global search") << QStringLiteral("GlobaleSuche")
                                       << QStringList{sources.filePath(QStringLiteral("databases/GlobaleSuche.cpp"))};
    }

    void filingAndSearchMessages()
    {
        QFETCH(QString, context);
        QFETCH(QStringList, files);
        QList<Finding> found;
        int checked = 0;
        for (const QString &path : std::as_const(files)) {
            // A file of the area may hold no text of its own (a reader that shows nothing).
            const QStringList texts = trTexts(path);
            for (const QString &text : texts) {
                // translate() hands back the source text when the context has no entry for it, so
                // an English text without a translation reaches the word check unchanged and is
                // found.
                const QString shown =
                    QCoreApplication::translate(context.toLatin1().constData(), text.toUtf8().constData());
                found << EnglishTextCheck::englishTexts({{QFileInfo(path).fileName(), shown}});
                ++checked;
            }
        }
        // Files that cannot be read, or calls that the pattern no longer matches, would leave
        // nothing to check and so nothing to find. More than 20 texts must have been seen.
        QVERIFY(checked > 20);
        QVERIFY2(found.isEmpty(), qPrintable(EnglishTextCheck::describe(found)));
    }

private:
    // Members are destroyed in reverse order, so this object outlives the window declared after
    // it.
    ScriptedPrompts m_prompts;
    std::unique_ptr<Camera> m_camera;
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated moc code has to be included
// after it.
QIVO_TEST_MAIN(TestGermanTexts)
#include "tst_germantexts.moc"
