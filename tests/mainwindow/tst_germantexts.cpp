// German everywhere: the main window's pages, the welcome page, the follow-up charts, the
// harmonization display, the sending previews and Qt's own dialogs show no English text outside
// a short list of proper names; the result table's row widgets carry names for screen readers.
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
#include "ui_Camera.h"
#include "ui_Senden.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QChart>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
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
    QList<Finding> found = EnglishTextCheck::englishTexts(root);
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>()) {
        if (!tabs->isVisibleTo(root))
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            for (const Finding &finding : EnglishTextCheck::englishTexts(tabs->widget(i))) {
                const bool known = std::any_of(found.cbegin(), found.cend(), [&finding](const Finding &other) {
                    return other.where == finding.where && other.text == finding.text;
                });
                if (!known)
                    found << finding;
            }
        }
        tabs->setCurrentIndex(shown);
    }
    return found;
}

} // namespace

class TestGermanTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_prompts.setLenient(true);
        FakeCameraInstall noCamera;
        // The main window of a first start installs the program's German and Qt's German.
        m_camera = constructMainWindow();
        QVERIFY(m_camera);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(m_camera->currentLanguage(), QStringLiteral("deutsch"));
    }

    void cleanupTestCase() { m_camera.reset(); }

    // The word list reads German as German and English as English.
    void wordList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("english");
        QTest::newRow("german") << QStringLiteral("Name der Datenbank: Start, Status, Filter, Text") << QStringList();
        QTest::newRow("proper names") << QStringLiteral("QiVO Glimora SyncCenter (*.png *.jpg)") << QStringList();
        QTest::newRow("welcome") << QStringLiteral("Welcome to the ") << QStringList{"welcome", "to", "the"};
        QTest::newRow("menu mark") << QStringLiteral("&Open File") << QStringList{"open", "file"};
        QTest::newRow("weekday") << QStringLiteral("Thursday, 12. March 2026") << QStringList{"thursday", "march"};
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
        QList<Finding> found = EnglishTextCheck::englishTexts(form->menubar);
        for (int page = 0; page < form->stackedWidget_main->count(); ++page) {
            form->stackedWidget_main->setCurrentIndex(page);
            found << englishOnAllTabs(form->stackedWidget_main->widget(page));
        }
        QVERIFY2(found.isEmpty(), qPrintable(EnglishTextCheck::describe(found)));
    }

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
        FollowUpFixture::addFollowUp(document, {30, 50, 10}, time.addDays(7));
        FollowUpFixture::write(AppPaths::Folder::Tests, QStringLiteral("verlauf___QiVO_Analyse.json"), document, time);
        TestWiederholung window;
        QCOMPARE(window.lineChartObject()->title(), QStringLiteral("Verlauf"));
        QCOMPARE(window.pieChartObject()->title(), QStringLiteral("Kumulierte Intensit\u00e4ten"));
        const QList<Finding> found = englishOnAllTabs(&window);
        QVERIFY2(found.isEmpty(), qPrintable(EnglishTextCheck::describe(found)));
    }

    // The head-up display drawn over the picture while a harmonization runs.
    void harmonizationDisplay()
    {
        QCOMPARE(HarmonizeOverlayText::progressText(0.5), QStringLiteral("FORTSCHRITT   50 %"));
        QCOMPARE(QCoreApplication::translate("HarmonizeGraphOverlay", "\u25b6 FIELD HARMONICS ANALYSIS"),
                 QStringLiteral("\u25b6 FELD-HARMONIK-ANALYSE"));
    }

    // Qt's own dialogs, built without the desktop's native ones.
    void qtDialogs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("file") << 0;
        QTest::newRow("print") << 1;
        QTest::newRow("print preview") << 2;
    }

    void qtDialogs()
    {
        QFETCH(int, kind);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        std::unique_ptr<QDialog> dialog;
        if (kind == 0) {
            auto *files = new QFileDialog(nullptr, QString(), QDir::homePath());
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
        dialog->close();
        QVERIFY2(found.isEmpty(), qPrintable(EnglishTextCheck::describe(found)));
        const QList<QAbstractButton *> buttons = dialog->findChildren<QAbstractButton *>();
        if (kind != 2)
            QVERIFY(std::any_of(buttons.cbegin(), buttons.cend(), [](const QAbstractButton *button) {
                return button->text() == QStringLiteral("Abbrechen");
            }));
    }

    // Every widget in a cell of the result table names the result of its row.
    void resultTableNames()
    {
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
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 3, 120000);
        int named = 0;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString entry = results.at(row).text;
            for (int column = 0; column < table->columnCount(); ++column) {
                QWidget *cell = table->cellWidget(row, column);
                if (!cell)
                    continue;
                QList<QWidget *> widgets = cell->findChildren<QWidget *>();
                widgets.prepend(cell);
                for (QWidget *widget : widgets) {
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
        QVERIFY(named >= 3 * 6);
        // The box that ticks all rows.
        QCOMPARE(form->checkBox->accessibleName(), QStringLiteral("Alle Resultate ausw\u00e4hlen"));
    }

private:
    ScriptedPrompts m_prompts;
    std::unique_ptr<Camera> m_camera;
};

QIVO_TEST_MAIN(TestGermanTexts)
#include "tst_germantexts.moc"
