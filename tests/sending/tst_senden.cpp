// The sending window on its own: its form and construction, the editor rows and their rates,
// reading the tables back, opening saved documents, the sending document with its two files,
// the camera picture of a waiting cell, and closing with unsaved rows.
#include "../mainwindow/MessageLog.h"
#include "FixedClock.h"
#include "LegibilityCheck.h"
#include "ScriptedPrompts.h"
#include "SendenFixture.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "app/core/Random.h"
#include "clients/core/ClientFolders.h"
#include "sending/RatenGenerator.h"
#include "sending/Senden.h"
#include "sending/SendungsTabellenObjekt.h"
#include "sending/core/RateFromText.h"
#include "sending/core/SendungJson.h"
#include "ui_Senden.h"
#include "widgets/ButtonGroupDeleteAndRate.h"
#include "widgets/ClickableLabel.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTranslator>

#include <memory>

namespace {

// Spelled out as a literal and used both ways: put into documents the window opens and looked up
// in documents it has saved. A different key in the program alone makes those tests fail, which
// matters because documents already on disk carry this one.
const QString kSnapshotKey = QStringLiteral("_qivoAblageOriginalV1");

// The cell widget in column 2 is a container, and the editor is found inside it. The row must
// exist and belong to an editor table; the monitor tables hold plain QLabels in these columns and
// are read separately in openingASavedDocument.
QTextEdit *textCell(QTableWidget *table, int row)
{
    return table->cellWidget(row, 2)->findChild<QTextEdit *>();
}

// Compared as text and not as a number, so leading zeros count: "00000000" is not the same as "0".
QString rateOf(QTableWidget *table, int row)
{
    return table->cellWidget(row, 3)->findChild<QLineEdit *>()->text();
}

// Returns the label itself, since the tests pass it on to the window's picture actions, which work
// on the cell that asked. Its picture() gives the pixmap.
ClickableLabel *pictureCell(QTableWidget *table, int row)
{
    return table->cellWidget(row, 1)->findChild<ClickableLabel *>();
}

// Reads from the top row down, so one comparison of the list checks the number of rows, their
// texts and their order.
QStringList texts(QTableWidget *table)
{
    QStringList out;
    for (int row = 0; row < table->rowCount(); ++row)
        out << textCell(table, row)->toPlainText();
    return out;
}

// Takes the comments out first and calculates from what is left. It uses RateFromText itself, so a
// comparison with it shows only that a row follows its text; the literal rates in
// rowsFollowTheirTexts are what pin the calculation.
QString rate(const QString &text)
{
    return RateFromText::calculateRateText(RateFromText::removeComments(text));
}

// The fill comes first because a new QPixmap has undefined contents. The painter is a temporary
// that ends with its statement, so nothing is still painting on the pixmap when it is returned.
QPixmap picture(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::darkCyan);
    QPainter(&pixmap).fillRect(0, 0, width / 2, height / 2, Qt::yellow);
    return pixmap;
}

// Last and first name make up the client's folder name, here Muster_Erika, which clientCopyPath
// spells out. Change both together.
KlientStruct erika()
{
    KlientStruct client;
    client.nummer = 1;
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    return client;
}

// A missing file or broken JSON gives an empty object, so the failure shows up in the caller's
// comparison with the expected contents.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Raw contents for a before and after comparison that notices even a rewrite with the same
// meaning. A missing file reads like an empty one.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the folders on the way. The file is closed when the function returns, so the window can
// read the complete document straight afterwards.
void writeJson(const QString &path, const QJsonObject &object)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Inside a helper QVERIFY returns from the helper only: the failure is recorded, but the
    // calling test runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(object).toJson());
}

// Only puts the path together and creates nothing, so it serves equally to check that a sending
// was not stored.
QString storedPath(const QString &name)
{
    return AppPaths::folder(AppPaths::Folder::DestinationTargetFiles) + QLatin1Char('/') + name + QStringLiteral(".json");
}

// The copy is named after the sending plus a fixed ending: "s1" becomes
// Muster_Erika/s1___QiVO_Send.json below the clients' root.
QString clientCopyPath(const QString &name)
{
    return ClientFolders::clientsRoot() + QStringLiteral("/Muster_Erika/") + name + QStringLiteral("___QiVO_Send.json");
}

// A small stand-alone record for a row. The tests compare it as a whole object, so a field added
// or lost on the way through the window is noticed.
QJsonObject snapshot(const QString &name)
{
    return QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("name"), name}};
}

} // namespace

// Qt Test runs init and cleanup around every test function and around each row of a data-driven
// one, so no test sees rows, files or prompts of another. The tests act through the form's widgets
// or the window's public methods and check the cells, the tables read back and the files on disk.
class TestSenden : public QObject
{
    Q_OBJECT

    std::unique_ptr<Senden> senden;
    // Borrowed from the window and set again with each new one; it must not be used after senden
    // is reset.
    Ui_Senden *form = nullptr;

    // The table that the window's methods call "destination"; target() is the one they call
    // "target".
    QTableWidget *destination() const { return form->tableWidgetResult; }
    QTableWidget *target() const { return form->tableWidget_target; }

private slots:
    void init()
    {
        // Comes before the window is made, so the window starts on the reset home. The exact file
        // lists in the storing tests also depend on a folder without leftovers.
        TestHome::reset();
        senden = std::make_unique<Senden>();
        form = senden->form();
    }

    void cleanup()
    {
        // The window goes here and not when init replaces it, because init resets the home first
        // and the old window would still be alive then.
        senden.reset();
        // Takes back the fixed seed of randomRateOfARow. Since cleanup also runs after a failed
        // test, the seed cannot leak into the next one.
        Random::reset();
    }

    void constructionState()
    {
        QCOMPARE(form->tabWidget_Senden->currentWidget(), form->tab_editor);
        QCOMPARE(form->tabWidget_Senden->tabPosition(), QTabWidget::South);
        for (QTableWidget *table : {destination(), target()}) {
            QCOMPARE(table->columnCount(), 5);
            QCOMPARE(table->rowCount(), 0);
            // Column 0 is not for the eye: its item carries the row's record under RowRecordRole,
            // as openingASavedDocument shows.
            QVERIFY(table->isColumnHidden(0));
            QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
        }
        // isHidden and not !isVisible: the window is never shown in this test, so isVisible would
        // be false for every widget in it and would prove nothing.
        QVERIFY(form->widget_monitorDestTarget->isHidden());
        QCOMPARE(form->tableWidget_sendeTabelle->columnCount(), 13);
        QCOMPARE(form->tableWidget_sendeTabelle->horizontalHeaderItem(9)->text(), QStringLiteral("Take \nOver"));

        // The send kinds: page 0 at start, the buttons show the pages of their ids.
        QCOMPARE(form->stackedWidget_SendeArten->currentIndex(), 0);
        QVERIFY(form->toolButton_immediate->isChecked());
        form->toolButton_sendMobile->click();
        QCOMPARE(form->stackedWidget_SendeArten->currentIndex(), 4);
        form->toolButton_continous->click();
        QCOMPARE(form->stackedWidget_SendeArten->currentIndex(), 2);

        // Start fields: the later ones cannot be edited until "later" is ticked.
        QCOMPARE(form->dateTimeEdit_Staffel_2->dateTime(), QDateTime(Clock::today().addDays(1), QTime(0, 0)));
        QVERIFY(!form->dateTimeEdit_Staffel_2->isEnabled());
        QVERIFY(!form->dateTimeEdit->isEnabled());
        QVERIFY(!form->timeEdit_sofortLater->isEnabled());
        QCOMPARE(form->lineEdit_nameBroadcastDirekt->maximumHeight(), 24);
        QCOMPARE(form->spinBox_days_Staffel->maximumSize(), QSize(60, 20));
        // click() goes the way of a user's click, including what the window does in answer.
        // Setting the check state directly would bypass the clicked signal.
        form->checkBox_later_Staffel->click();
        QVERIFY(form->dateTimeEdit_Staffel_2->isEnabled());
        QVERIFY(!form->dateTimeEdit_Staffel->isEnabled());
        QVERIFY(form->checkBox_later_Staffel->isChecked() && !form->checkBox_now_Staffel->isChecked());
        form->checkBox_later_Staffel->click();  // the ticked box stays ticked
        QVERIFY(form->checkBox_later_Staffel->isChecked());
    }

    // Every slot the form binds by name has its widget and signal.
    void bindingsByName()
    {
        // Slots named on_<object>_<signal> are connected at run time, so a widget renamed in the
        // form still compiles and its button just stops working. The signatures are in Qt's
        // normalised form, "textChanged(QString)" without const and reference, because
        // indexOfSignal looks up exactly that text. "clicked()" is found although the signal is
        // declared with a default argument, as moc lists both forms.
        const QList<QPair<const char *, const char *>> bindings = {
            {"toolButton_addPackageSenden", "clicked()"},      {"toolButton_addTargetSenden", "clicked()"},
            {"toolButton_newProject", "clicked()"},            {"toolButton_saveDestinationTable", "clicked()"},
            {"toolButtonSend", "clicked()"},                   {"tableWidgetResult", "cellChanged(int,int)"},
            {"pushButton_cancelCopyRemedies", "clicked()"},    {"pushButton_start_copyRemedies", "clicked()"},
            {"pushButton_refreshBroadcastKey", "clicked()"},   {"pushButton_copyBroadcastCode", "clicked()"},
            {"pushButton_helpSendToMobile", "clicked()"},      {"pushButton_startBroadcasting", "clicked()"},
            {"lineEdit_suche_Sendetabelle", "textChanged(QString)"},
            {"lineEdit_suche_Sendetabelle", "returnPressed()"}, {"pushButton_startSearch", "clicked()"},
        };
        for (const auto &[object, signal] : bindings) {
            const QObject *widget = senden->findChild<QObject *>(QLatin1String(object));
            QVERIFY2(widget, object);
            QVERIFY2(widget->metaObject()->indexOfSignal(signal) >= 0, signal);
            // Builds the full slot signature, for example on_toolButtonSend_clicked(). The message
            // of the check below prints it, so a failure names the missing slot.
            const QByteArray slot = QByteArray("on_") + object + '_' + signal;
            QVERIFY2(senden->metaObject()->indexOfSlot(slot.constData()) >= 0, slot.constData());
        }
    }

    void germanTexts()
    {
        QTranslator german;
        // The file name says "en", but the texts it delivers are the German ones; the source texts
        // in the code are English.
        QVERIFY(german.load(QStringLiteral(":/qivo_en.qm")));
        // Has to be installed before the window below is constructed. The window from init was
        // built without it, which is why this test makes a second one.
        QCoreApplication::installTranslator(&german);
        Senden translated;
        Ui_Senden *f = translated.form();
        QCOMPARE(f->toolButton_newProject->text(), QStringLiteral("Sendung l\u00f6schen"));
        QCOMPARE(f->toolButton_saveDestinationTable->text(), QStringLiteral("Speichern "));
        QCOMPARE(f->label_3->text(), QStringLiteral("Was wird \u00fcbertragen?"));
        QCOMPARE(f->tabWidget_Senden->tabText(2), QStringLiteral("3 Sende-Tabelle"));
        QCOMPARE(f->pushButton_startBroadcasting->text(), QStringLiteral("Starte\nSendung"));
        QCOMPARE(f->tableWidget_sendeTabelle->horizontalHeaderItem(9)->text(), QStringLiteral("\u00dcber-\nnahme"));
        translated.setDirektive(QStringLiteral("x"));
        // The rows are built in code and not by the form, so their button text needs a translation
        // of its own; the fixed widgets above do not cover it.
        translated.addDirektiveRow(QStringLiteral("target"));
        QCOMPARE(f->tableWidget_target->cellWidget(0, 3)->findChild<QPushButton *>()->text(), QStringLiteral("Generiere"));
        // Reached only if all checks pass. After a failed one the translator's destructor removes
        // it from the application, so later tests get the source texts either way.
        QCoreApplication::removeTranslator(&german);
    }

    void rowsFollowTheirTexts()
    {
        // The directive row and an empty line show the rates of their texts, not the given ones.
        senden->setDirektive(QStringLiteral("Harmonie f\u00fcr alle Ebenen"));
        senden->addDirektiveRow(QStringLiteral("target"));
        QCOMPARE(rateOf(target(), 0), rate(QStringLiteral("Harmonie f\u00fcr alle Ebenen")));
        QVERIFY(rateOf(target(), 0) != QStringLiteral("242111110"));
        // No picture was given for the row, yet the cell is not empty: it shows a placeholder.
        QVERIFY(!pictureCell(target(), 0)->picture().isNull());

        senden->addNewLineActionFunction(QStringLiteral("destination"));
        // An empty text gives eight zeros and not an empty field. The literal also holds
        // RateFromText to this value, which a comparison with rate() would not.
        QCOMPARE(rateOf(destination(), 0), QStringLiteral("00000000"));

        // Typing changes the rate; a comment does not count.
        textCell(destination(), 0)->setPlainText(QStringLiteral("Ruhe ## nur abends"));
        QCOMPARE(rateOf(destination(), 0), rate(QStringLiteral("Ruhe")));
        textCell(destination(), 0)->setPlainText(QStringLiteral("Sonne"));
        // A literal again: if the calculation changed, rate() would change with it and the
        // comparison above would still pass, but this one would fail. Rates already noted by users
        // depend on the same text giving the same number.
        QCOMPARE(rateOf(destination(), 0), QStringLiteral("84830850"));

        // An unknown table name adds nothing, says so in the log and shows the editor.
        form->tabWidget_Senden->setCurrentIndex(1);
        // Made just before the call, so the count covers the message of this one call. Table names
        // are case-sensitive: "Target" with a capital letter is not known.
        MessageLog log;
        senden->addBildTextRateRow(QStringLiteral("Target"), QPixmap(), QStringLiteral("x"), QString(), {});
        QCOMPARE(log.count(QStringLiteral("Unbekannter Tabellenname: \"Target\"")), 1);
        // The two rows are the directive row in the target table and the empty line in the
        // destination table, both added earlier in this test.
        QCOMPARE(destination()->rowCount() + target()->rowCount(), 2);
        // Tab 1 was chosen before the call on purpose; otherwise the editor would be in front
        // already and the check would say nothing.
        QCOMPARE(form->tabWidget_Senden->currentIndex(), 0);
    }

    // The text fields of the rows break their lines between words only, at the width the
    // sending page has with the main window at its own size, on a laptop screen and on a large
    // one: the picture column gives way to the texts, and a word longer than the table has room
    // for widens its column and lets the table scroll sideways. A typed long word does the same.
    // The pictures keep a size at which they are made out meanwhile.
    void textFieldsKeepWholeWords_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("typed");  // typed into the first row afterwards
        // Tells whether the destination table is expected to scroll sideways. It is compared in
        // both directions, so a table that scrolls without need fails as well.
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("Vorgabegröße") << QSize(1034, 782) << QString() << false;
        QTest::newRow("Laptop") << QSize(1266, 696) << QString() << false;
        QTest::newRow("groß") << QSize(1816, 1000) << QString() << false;
        QTest::newRow("langes Wort getippt")
            << QSize(1034, 782) << QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitänsmützenabzeichen") << true;
    }

    void textFieldsKeepWholeWords()
    {
        QFETCH(QSize, size);
        QFETCH(QString, typed);
        QFETCH(bool, scrolls);
        // The directive text must be set before addDirektiveRow, which takes no text of its own
        // and uses the one stored here.
        senden->setDirektive(QStringLiteral("*** DIREKTIVE ***\n\nDie radionischen Analysen und die Übertragungen / "
                                            "Projektionen / Besendungen sind frei von jeglichen störenden, fremden, "
                                            "unerwünschten und schädlichen Einflüssen."));
        for (const QString &text : {QStringLiteral("Arnica montana C30"), QStringLiteral("Solarplexuschakra harmonisieren"),
                                    QStringLiteral("Physischer Körper: Regeneration der Leber")})
            senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), text, QString(), {});
        senden->addDirektiveRow(QStringLiteral("destination"));
        senden->addBildTextRateRow(QStringLiteral("target"), QPixmap(), QStringLiteral("Erika Muster, geb. 12.03.1968"),
                                   QString(), {});
        // The size is set before the window is shown, so that the columns are laid out for it from
        // the start.
        senden->resize(size);
        senden->show();
        QVERIFY(QTest::qWaitForWindowExposed(senden.get()));
        // Typed only once the window is on screen, so the column has to widen in a table that is
        // already laid out. The words of the other rows are in place before it is shown.
        if (!typed.isEmpty())
            textCell(destination(), 0)->setPlainText(QStringLiteral("Kapitän ") + typed);
        // Lets pending layout and resize events run; without this the check could measure widths
        // from before the typed word.
        QCoreApplication::processEvents();

        QStringList broken;
        // The check also knows other rules. Only the two about split words and too small pictures
        // count here; failures of the rest are passed over.
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Senden"), senden.get()))
            if (failure.rule == QLatin1String("Wort getrennt") || failure.rule == QLatin1String("Bild zu klein"))
                broken << failure.toString();
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
        // Every word of every row shows whole in its field.
        for (QTableWidget *table : {destination(), target()}) {
            for (int row = 0; row < table->rowCount(); ++row) {
                QTextEdit *edit = textCell(table, row);
                // A maximum of 0 means the text fits the width of its field. The fields break
                // between words only, so anything above 0 comes from a word that is wider than its
                // field.
                QVERIFY2(edit->horizontalScrollBar()->maximum() == 0, qPrintable(edit->toPlainText()));
            }
        }
        QCOMPARE(destination()->horizontalScrollBar()->maximum() > 0, scrolls);
        // With room to spare the picture keeps its width.
        if (size.width() > 1600)
            QCOMPARE(destination()->columnWidth(1), 150);
    }

    void randomRateOfARow()
    {
        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Arnika"), QString(), {});
        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Salbei"), QString(), {});
        // Seeding, drawing once and seeding again puts the generator back to the same start. The
        // first rate drawn after the press must then equal expected, provided nothing draws in
        // between.
        Random::setSeed(11);
        const uint expected = RatenGenerator::drawRate();
        Random::setSeed(11);
        senden->show();
        auto *group = destination()->cellWidget(0, 3)->findChild<ButtonGroupDeleteAndRate *>();
        // Press and release are sent separately so that the popup can be checked while the button
        // is down. No waiting happens between them, so the first rate drawn is also the one the
        // row takes.
        QTest::mousePress(group->randomButton(), Qt::LeftButton);
        QVERIFY(senden->rateGenerator().popupLabel()->isVisible());
        QTest::mouseRelease(group->randomButton(), Qt::LeftButton);
        QCOMPARE(rateOf(destination(), 0), QString::number(expected));
        // The second row keeps the rate of its text: a drawn rate goes to the row whose button was
        // pressed.
        QCOMPARE(rateOf(destination(), 1), rate(QStringLiteral("Salbei")));
        // Typing in the row's text gives it the text's rate again.
        textCell(destination(), 0)->setPlainText(QStringLiteral("Arnika D6"));
        QCOMPARE(rateOf(destination(), 0), rate(QStringLiteral("Arnika D6")));
    }

    // While the button is held the popup shows new rates; the release takes the last one shown,
    // and the popup goes away on its own.
    void rateGeneratorWhileHeld()
    {
        senden->addBildTextRateRow(QStringLiteral("target"), QPixmap(), QStringLiteral("Erika"), QString(), {});
        senden->show();
        QVERIFY(QTest::qWaitForWindowActive(senden.get()));
        auto *group = target()->cellWidget(0, 3)->findChild<ButtonGroupDeleteAndRate *>();
        // The button counts as held from here until release is called below, and the popup is
        // expected at once.
        SendenFixture::HeldButton held(group->randomButton());
        // A QPointer because the popup deletes itself while the test is running; the pointer then
        // turns null, and the last wait relies on that.
        QPointer<QLabel> popup = senden->rateGenerator().popupLabel();
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->size(), QSize(400, 200));
        // With this attribute and the window flag below, the popup does not take the focus from
        // the window whose button is being held.
        QVERIFY(popup->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(popup->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QStringList shown{popup->text()};
        // Collects four texts, each different from the one before it. Every turn waits for the
        // next change, so a popup that stops drawing makes the test fail after the time limit and
        // not hang.
        while (shown.size() < 4) {
            QTRY_VERIFY(popup->text() != shown.last());
            shown << popup->text();
        }
        for (const QString &text : std::as_const(shown)) {
            const qulonglong value = text.toULongLong();
            // Both limits belong to the range, so a rate has nine digits or is exactly 1000000000.
            // A text that is no number converts to 0 and fails at the lower limit.
            QVERIFY2(value >= 100000000ull && value <= 1000000000ull, qPrintable(text));
        }
        QString shownAtRelease;
        // The text is read in the callback because the popup keeps changing until the release;
        // read any earlier, it might be one draw behind the rate the row gets.
        held.release([&] { shownAtRelease = popup ? popup->text() : QString(); });
        QVERIFY(!shownAtRelease.isEmpty());
        QCOMPARE(rateOf(target(), 0), shownAtRelease);
        QVERIFY(popup->isVisible());  // for another 40 ms
        // Waits until the popup is deleted, not just hidden, since only then does the QPointer
        // turn null.
        QTRY_VERIFY(!popup);
        // Checked once more after the popup has gone, so its end must not draw or write another
        // rate.
        QCOMPARE(rateOf(target(), 0), shownAtRelease);
    }

    void deletingTheMiddleRow()
    {
        for (const char *text : {"A", "B", "C"})
            senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QLatin1String(text), QString(), {});
        const QColor base = destination()->palette().color(QPalette::Base);
        const QColor alternate = destination()->palette().color(QPalette::AlternateBase);
        // Rows take the two colours in turn by their position when added: row 0 the base, row 1
        // the alternate, row 2 the base again.
        QCOMPARE(textCell(destination(), 1)->palette().color(QPalette::Base), alternate);

        // In column 4 the cell widget is the button itself, so it is cast directly and not
        // searched for inside a container as in columns 1 to 3.
        qobject_cast<QPushButton *>(destination()->cellWidget(1, 4))->click();
        QCOMPARE(texts(destination()), (QStringList{"A", "C"}));
        // The colours stay as they were given; the remaining delete cells remove their own rows.
        QCOMPARE(textCell(destination(), 1)->palette().color(QPalette::Base), base);
        // "C" was added as row 2 and now stands in row 1. A button that had kept its old row
        // number would miss it, so the row has to be worked out at the click.
        qobject_cast<QPushButton *>(destination()->cellWidget(1, 4))->click();
        QCOMPARE(texts(destination()), QStringList{"A"});
    }

    void readingTheTables()
    {
        QVERIFY(senden->readUniversalTable(QStringLiteral("destination")).isEmpty());
        senden->addBildTextRateRow(QStringLiteral("destination"), picture(2000, 1000), QStringLiteral("breit"), {}, {});
        senden->addBildTextRateRow(QStringLiteral("destination"), picture(100, 100), QStringLiteral("klein"), {}, {});
        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("ohne"), {}, {});
        senden->addBildTextRateRow(QStringLiteral("target"), QPixmap(), QStringLiteral("Ziel"), {}, {});

        const QList<ZeilenForm> rows = senden->readUniversalTable(QStringLiteral("destination"));
        QCOMPARE(rows.size(), 3);
        // Pictures are fitted into 800 x 800 with their proportions kept: 2000 x 1000 shrinks by
        // 2.5 to 800 x 400. The 100 x 100 one below is enlarged to 800 x 800, so small pictures
        // are scaled as well.
        QCOMPARE(rows.at(0).picture.size(), QSize(800, 400));
        QCOMPARE(rows.at(1).picture.size(), QSize(800, 800));
        QCOMPARE(rows.at(1).text, QStringLiteral("klein"));
        QCOMPARE(rows.at(1).rate, rate(QStringLiteral("klein")));
        // zeile counts from 1 while the list counts from 0, so the entry at index 1 has zeile 2.
        QCOMPARE(rows.at(1).zeile, 2);
        // A row without a picture of its own reads the placeholder, until it is removed.
        QVERIFY(!rows.at(2).picture.isNull());
        senden->on_removePicActionTriggered(pictureCell(destination(), 2));
        QVERIFY(senden->readUniversalTable(QStringLiteral("destination")).at(2).picture.isNull());
        // Another name reads the destination table.
        QCOMPARE(senden->readUniversalTable(QStringLiteral("foo")).size(), 3);
        QCOMPARE(senden->readUniversalTable(QStringLiteral("target")).first().text, QStringLiteral("Ziel"));
    }

    // A saved document comes back in row order with the rates of its texts; its snapshots
    // become row records; the monitor shows it read-only.
    void openingASavedDocument()
    {
        QJsonObject destinationRows;
        // Filled from 10 down to 0, though QJsonObject sorts by key anyway. The order holds
        // because rowKey pads with zeros: zeile00010 comes after zeile00009, whereas unpadded 10
        // would come before 2. Eleven rows are the fewest that show this.
        for (int i = 10; i >= 0; --i)
            destinationRows.insert(SendungJson::rowKey(i), QJsonObject{{"text", QStringLiteral("Zeile %1").arg(i)},
                                                                       {"rate", "999"}});
        // toObject gives a copy, so the changed row has to be inserted again below or the snapshot
        // and the picture would be lost.
        QJsonObject first = destinationRows.value(QStringLiteral("zeile00000")).toObject();
        first.insert(kSnapshotKey, snapshot(QStringLiteral("Arnika")));
        first.insert(QStringLiteral("picture"), SendungJson::pictureToBase64(picture(40, 20)));
        destinationRows.insert(QStringLiteral("zeile00000"), first);
        // The first row covers an empty send text and the description placeholder. The second has
        // no text but a stored rate, which matters for the monitor checks further down.
        const QJsonObject targetRows{{"zeile00000", QJsonObject{{"text", "Kunde"}, {"sendeText", ""},
                                                                {"beschreibung", "DB_Beschreibung"}}},
                                     {"zeile00001", QJsonObject{{"text", ""}, {"rate", "1"}}}};
        const QString path = TestHome::root() + QStringLiteral("/doc___QiVO_Send.json");
        writeJson(path, SendungJson::projectDocument(destinationRows, targetRows));

        senden->openClientDocumentInEditor(path, erika());
        QStringList expected;
        for (int i = 0; i <= 10; ++i)
            expected << QStringLiteral("Zeile %1").arg(i);
        QCOMPARE(texts(destination()), expected);
        // Each row was saved with the rate "999"; the editor passes over it and calculates from
        // the text.
        for (int i = 0; i <= 10; ++i)
            QCOMPARE(rateOf(destination(), i), rate(expected.at(i)));
        QCOMPARE(destination()->item(0, 0)->data(Senden::RowRecordRole).toJsonObject(), snapshot(QStringLiteral("Arnika")));
        // A row saved without a snapshot gets no item in column 0 at all, so code reading the
        // record has to expect a null item.
        QVERIFY(!destination()->item(1, 0));
        QCOMPARE(pictureCell(destination(), 0)->picture().size(), QSize(40, 20));
        // An empty send text is still appended; the description placeholder is not.
        QCOMPARE(texts(target()).first(), QStringLiteral("Kunde\n\n"));

        // Opening adds to what is in the editor and does not replace it: 11 rows and 11 more make
        // 22. The call works without a client, too.
        senden->openSendungInEditor(path);
        QCOMPARE(destination()->rowCount(), 22);

        senden->showSendungInMonitor(path);
        QTableWidget *monitorTarget = form->tableWidget_target_Tabelle;
        QCOMPARE(form->tableWidget_destination_Tabelle->rowCount(), 11);
        QCOMPARE(monitorTarget->rowCount(), 2);
        QCOMPARE(monitorTarget->cellWidget(1, 2)->findChild<QLabel *>()->text(), QStringLiteral("-"));
        // The monitor shows the rate as it was saved, unlike the editor, which would calculate one
        // for the empty text.
        QCOMPARE(monitorTarget->cellWidget(1, 3)->findChild<QLabel *>()->text(), QStringLiteral("1"));
        // Monitor rows give only their pictures to the table reader.
        const QList<ZeilenForm> monitorRows = senden->readUniversalTable(QStringLiteral("sendeTabelleTarget"));
        QCOMPARE(monitorRows.size(), 2);
        QVERIFY(monitorRows.first().text.isEmpty());
        // The document holds no picture for this row, so what is read back is a placeholder.
        QVERIFY(!monitorRows.first().picture.isNull());

        // Unreadable documents change nothing.
        MessageLog log;
        senden->openSendungInEditor(TestHome::root() + QStringLiteral("/missing.json"));
        QCOMPARE(log.count(QStringLiteral("Couldn't open save file.")), 1);
        QCOMPARE(destination()->rowCount(), 22);
    }

    // Selecting a sending in the send list shows it in the monitor; a reset empties the editor
    // and the monitor but leaves the list.
    void selectedSendingAndReset()
    {
        const QString path = storedPath(QStringLiteral("Abend"));
        writeJson(path, SendungJson::projectDocument(QJsonObject{{"zeile00000", QJsonObject{{"text", "Arnika"}}}},
                                                     QJsonObject{{"zeile00000", QJsonObject{{"text", "Erika"}}}}));
        QTableWidget *list = form->tableWidget_sendeTabelle;
        list->setRowCount(1);
        // A send-list row keeps the path of its document in the user data of column 0 and its name
        // in column 2. Both must be in place before selectRow, since selecting the row is what
        // loads the document.
        auto *created = new QTableWidgetItem(QStringLiteral("14.03.2025"));
        created->setData(Qt::UserRole, path);
        list->setItem(0, 0, created);
        list->setItem(0, 2, new QTableWidgetItem(QStringLiteral("Abend")));
        list->selectRow(0);
        QCOMPARE(form->tableWidget_destination_Tabelle->rowCount(), 1);
        QCOMPARE(form->tableWidget_target_Tabelle->rowCount(), 1);
        QVERIFY(senden->isSendungSelectedInSendeTabelle(QStringLiteral("Abend")));
        // The name is compared with regard to case, so "abend" does not count as the selected
        // "Abend".
        QVERIFY(!senden->isSendungSelectedInSendeTabelle(QStringLiteral("abend")));

        // This row, the picture and the change of tab give the reset something to undo; on a fresh
        // window the checks below would pass without it.
        senden->addBildTextRateRow(QStringLiteral("target"), QPixmap(), QStringLiteral("Erika"), {}, {});
        senden->lastAnalysisPicture = picture(10, 10);
        form->tabWidget_Senden->setCurrentWidget(form->tab_configuration);
        form->toolButton_newProject->click();
        QCOMPARE(form->tabWidget_Senden->currentWidget(), form->tab_editor);
        for (QTableWidget *table : {destination(), target(), form->tableWidget_destination_Tabelle,
                                    form->tableWidget_target_Tabelle})
            QCOMPARE(table->rowCount(), 0);
        QCOMPARE(list->rowCount(), 1);
        QVERIFY(senden->lastAnalysisPicture.isNull());
    }

    void savingTheEditorTables()
    {
        // The dialogs open while click() is still running, so each answer is queued before the
        // click that needs it, in the order the dialogs appear.
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Nothing to save!"));
        form->toolButton_saveDestinationTable->click();
        // With nothing to save, not even the folder is created.
        QVERIFY(!QDir(AppPaths::folder(AppPaths::Folder::DestinationTargetFiles)).exists());

        senden->addBildTextRateRow(QStringLiteral("destination"), picture(30, 30), QStringLiteral("Arnika"), {},
                                   snapshot(QStringLiteral("Arnika")));
        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Salbei"), {}, {});
        senden->addBildTextRateRow(QStringLiteral("target"), QPixmap(), QStringLiteral("Erika"), {},
                                   snapshot(QStringLiteral("Ziel")));

        prompts.expectInput(QStringLiteral("t1"), true, QStringLiteral("Name:"));
        prompts.expectMessage(QStringLiteral("Save successful!"));
        form->toolButton_saveDestinationTable->click();
        const QString t1 = storedPath(QStringLiteral("t1"));
        const QJsonObject saved = readJson(t1);
        // QJsonObject returns its keys sorted, so the project "00001" comes before "sendeDaten"
        // whatever the order of writing.
        QCOMPARE(saved.keys(), (QStringList{"00001", "sendeDaten"}));
        QCOMPARE(saved.value("sendeDaten").toObject(),
                 (QJsonObject{{"typ", "Sicherung"}, {"status", "Successful saved"}}));
        const QJsonObject project = saved.value("00001").toObject();
        const QJsonObject savedDestination = project.value("destination").toObject();
        const QJsonObject savedTarget = project.value("target").toObject();
        QCOMPARE(savedDestination.keys(), (QStringList{"zeile00000", "zeile00001"}));
        QCOMPARE(savedTarget.keys(), QStringList{"zeile00000"});
        const QJsonObject arnika = savedDestination.value("zeile00000").toObject();
        QCOMPARE(arnika.value("text").toString(), QStringLiteral("Arnika"));
        QCOMPARE(arnika.value("rate").toString(), rate(QStringLiteral("Arnika")));
        QCOMPARE(arnika.value(kSnapshotKey).toObject(), snapshot(QStringLiteral("Arnika")));
        // The 30 x 30 picture is stored enlarged to 800 x 800, the same fitting as in
        // readUniversalTable.
        QCOMPARE(SendungJson::pictureFromBase64(arnika.value("picture").toString()).size(), QSize(800, 800));
        // No picture given: the placeholder is stored; no snapshot on rows without one, nor on targets.
        const QJsonObject salbei = savedDestination.value("zeile00001").toObject();
        const QPixmap placeholder(ClientFolders::placeholderPictureResource());
        QVERIFY(!placeholder.isNull());
        // The expected size is worked out from the resource itself, so the placeholder may be
        // exchanged for one of other proportions without touching this test.
        QCOMPARE(SendungJson::pictureFromBase64(salbei.value("picture").toString()).size(),
                 placeholder.size().scaled(800, 800, Qt::KeepAspectRatio));
        QVERIFY(!salbei.contains(kSnapshotKey));
        // The target row was given a snapshot when it was added, so this shows that saving leaves
        // it out and not that there was none.
        QVERIFY(!savedTarget.value("zeile00000").toObject().contains(kSnapshotKey));
        QCOMPARE(savedTarget.value("zeile00000").toObject().value("text").toString(), QStringLiteral("Erika"));

        // The same name again is refused and the file stays as it was.
        const QByteArray before = readBytes(t1);
        prompts.expectInput(QStringLiteral("t1"));
        prompts.expectMessage(QStringLiteral("File exists!\n\nPlease choose another name."));
        prompts.expectMessage(QStringLiteral("Problems with save!"));
        // The row is changed before the second attempt. Otherwise an overwrite could produce the
        // same bytes and go unnoticed.
        textCell(destination(), 1)->setPlainText(QStringLiteral("anders"));
        form->toolButton_saveDestinationTable->click();
        QCOMPARE(readBytes(t1), before);

        // A name that would leave the folder is refused before any path is made of it.
        prompts.expectInput(QStringLiteral("../x"));
        prompts.expectMessage(QStringLiteral("Ung\u00fcltiger Text"));
        prompts.expectMessage(QStringLiteral("Problems with save!"));
        form->toolButton_saveDestinationTable->click();
        // From the folder of the stored sendings "../x" leads one level up, which would put x.json
        // straight into the data folder.
        QVERIFY(!QFile::exists(AppPaths::dataFolder() + QStringLiteral("/x.json")));

        // Cancel stores nothing, without a message; a sending named "cancel" is stored like any
        // other; an empty name stores under the time.
        prompts.expectInput(QStringLiteral("cancel"), false);
        form->toolButton_saveDestinationTable->click();
        QVERIFY(!QFile::exists(storedPath(QStringLiteral("cancel"))));
        prompts.expectInput(QStringLiteral("cancel"));
        prompts.expectMessage(QStringLiteral("Save successful!"));
        form->toolButton_saveDestinationTable->click();
        QCOMPARE(readJson(storedPath(QStringLiteral("cancel"))).value("sendeDaten").toObject().value("typ"),
                 QJsonValue(QStringLiteral("Sicherung")));
        // Saving also enters the sending in the send list; a result of 0 or more is the row found
        // for that path.
        QVERIFY(senden->findRowInSendeTabelleByPath(storedPath(QStringLiteral("cancel"))) >= 0);
        // Holds the clock until the end of the test, so the name made from the time can be
        // foreseen: 14 March 2025, 09:26:53 becomes 2025_03_14___09-26-53.
        FixedClock clock(QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53)));
        prompts.expectInput(QString());
        prompts.expectMessage(QStringLiteral("Save successful!"));
        form->toolButton_saveDestinationTable->click();
        // The complete list also shows that neither the refused names nor the cancelled save left
        // a file behind. Digits sort before letters, so the file named after the time comes first.
        QCOMPARE(QDir(AppPaths::folder(AppPaths::Folder::DestinationTargetFiles)).entryList(QDir::Files),
                 (QStringList{"2025_03_14___09-26-53.json", "cancel.json", "t1.json"}));
        // Nothing is left in the queue, so every dialog announced above did appear.
        QCOMPARE(prompts.pending(), 0);
    }

    void sendButtonKeepsTheBareProject()
    {
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Nothing to broadcast!"));
        form->toolButtonSend->click();
        QCOMPARE(form->tabWidget_Senden->currentIndex(), 0);

        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Arnika"), {},
                                   snapshot(QStringLiteral("Arnika")));
        form->toolButtonSend->click();
        QCOMPARE(form->tabWidget_Senden->currentWidget(), form->tab_configuration);
        // Unlike a saved document, the project kept for sending has only the "00001" part, without
        // "sendeDaten" and without the rows' snapshots. The snapshot is added back when the
        // configured sending is stored, as the next test shows.
        const QJsonObject kept = senden->keptProjectJson();
        QCOMPARE(kept.keys(), QStringList{"00001"});
        QVERIFY(!kept.value("00001").toObject().value("destination").toObject().value("zeile00000").toObject().contains(
            kSnapshotKey));
        // Building the project again from the unchanged rows gives the same object, so going on to
        // the configuration has altered nothing in the editor.
        QCOMPARE(senden->saveProjectJson(), kept);
    }

    // A configured sending goes into Destination_Target_Files and the client's folder, or
    // nowhere: both targets are checked before either is written.
    void storingAConfiguredSending()
    {
        // Must be set before storing, as the folder for the copy is made from this client's name.
        senden->setKlientAktuell(erika());
        const QJsonObject daten{{"typ", "Sofort-Sendung"}, {"nameSendung", "s1"}};
        // Counts over the whole test. It is 1 after the first sending and still 1 at the end, so
        // the refused ones do not announce a save.
        QSignalSpy saved(senden.get(), &Senden::signal_sendungWurdeGespeichert);
        // Needed again after the first case because a stored sending empties both tables. The
        // refused cases leave the rows in place, so one more call serves all of them.
        const auto fill = [this] {
            senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("Arnika"), {},
                                       snapshot(QStringLiteral("Arnika")));
            senden->addDirektiveRow(QStringLiteral("target"));
        };

        fill();
        // Emitting the window's own signal also tests that it is connected; the cases further down
        // call the slot directly.
        emit senden->signalSendung(daten, QStringLiteral("s1"), QStringLiteral("Kopie"));
        const QJsonObject stored = readJson(storedPath(QStringLiteral("s1")));
        QCOMPARE(stored.value("sendeDaten").toObject(), daten);
        QCOMPARE(stored.value("00001").toObject().value("destination").toObject().value("zeile00000").toObject().value(
                     kSnapshotKey),
                 QJsonValue(snapshot(QStringLiteral("Arnika"))));
        // The copy equals the stored document in full, snapshots included.
        QCOMPARE(readJson(clientCopyPath(QStringLiteral("s1"))), stored);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(destination()->rowCount() + target()->rowCount(), 0);
        QCOMPARE(form->tabWidget_Senden->currentIndex(), 1);

        ScriptedPrompts prompts;
        // The client copy exists already: nothing is written, the editor keeps its rows.
        fill();
        // Contents no sending would have, so that an overwritten copy is told apart from the
        // untouched one.
        writeJson(clientCopyPath(QStringLiteral("s2")), QJsonObject{{"alt", true}});
        prompts.expectMessage(QStringLiteral("File exists!\n\nPlease choose another name."));
        senden->slot_SendenGewaehltInStaffel(daten, QStringLiteral("s2"), QStringLiteral("Sofort-Sendung"));
        QVERIFY(!QFile::exists(storedPath(QStringLiteral("s2"))));
        QCOMPARE(readJson(clientCopyPath(QStringLiteral("s2"))), (QJsonObject{{"alt", true}}));
        QCOMPARE(destination()->rowCount(), 1);

        // The client copy cannot be written (its folder lies below a regular file): nothing is
        // stored, and the user is told why.
        KlientStruct blocked = erika();
        blocked.vorname = QStringLiteral("Blockiert");
        const QString blocker = ClientFolders::clientsRoot() + QStringLiteral("/Muster_Blockiert");
        QVERIFY(QDir().mkpath(ClientFolders::clientsRoot()));
        // Puts a regular file where the client's folder would have to be, so creating the folder
        // fails on every platform, without depending on access rights.
        writeJson(blocker, {});
        senden->setKlientAktuell(blocked);
        // The message is made of three parts: what failed, what that means for the sending, and
        // the detail with the path. The path is given in the platform's own separators, so the
        // expected text converts it as well.
        prompts.expectMessage(QStringLiteral("The copy in the client's folder could not be written.\n\nThe sending was "
                                             "not stored.\n\nDie Datei „")
                              + QDir::toNativeSeparators(blocker + QStringLiteral("/s3___QiVO_Send.json"))
                              + QStringLiteral("“ konnte nicht gespeichert werden: an der Stelle des Ordners „")
                              + QDir::toNativeSeparators(blocker) + QStringLiteral("“ steht eine Datei"));
        senden->slot_SendenGewaehltInStaffel(daten, QStringLiteral("s3"), QStringLiteral("Sofort-Sendung"));
        // The main file could have been written without trouble. That it is missing shows the
        // client's copy is dealt with before a sending counts as stored.
        QVERIFY(!QFile::exists(storedPath(QStringLiteral("s3"))));
        QCOMPARE(destination()->rowCount(), 1);

        // A name with characters no file name may hold is refused.
        senden->setKlientAktuell(erika());
        prompts.expectMessage(QStringLiteral("Ung\u00fcltiger Text"));
        senden->slot_SendenGewaehltInStaffel(daten, QStringLiteral("a/b"), QStringLiteral("Sofort-Sendung"));
        // Of the four names tried only s1 has a file, so none of the refusals left a partial
        // result.
        QCOMPARE(QDir(AppPaths::folder(AppPaths::Folder::DestinationTargetFiles)).entryList(QDir::Files),
                 QStringList{"s1.json"});
        QCOMPARE(saved.size(), 1);
    }

    // A camera picture reaches the cell that asked for it, and only while that cell exists.
    void cameraPictureForAWaitingCell()
    {
        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("A"), {}, {});
        senden->addBildTextRateRow(QStringLiteral("destination"), QPixmap(), QStringLiteral("B"), {}, {});
        QSignalSpy asked(senden.get(), &Senden::sendenFordertBildBeiCameraAn);
        senden->on_captureButtonFromCameraActionTriggered(pictureCell(destination(), 1));
        QCOMPARE(asked.size(), 1);
        // The request carries this word for its purpose, and the answer has to bring it back. A
        // picture sent with another word, as "analyse" below, is not for the editor and leaves the
        // waiting cell alone.
        QCOMPARE(asked.first().first().toString(), QStringLiteral("fotoFuerSendeEditor"));

        const QImage still = picture(64, 48).toImage();
        senden->receiveCameraPictureForEditor(still, QStringLiteral("analyse"));
        QVERIFY(pictureCell(destination(), 1)->picture().size() != QSize(64, 48));
        // The same picture with the right word arrives through the other entry point, and the cell
        // takes it at its own size of 64 x 48.
        senden->getFotoFromCamera(still, QStringLiteral("fotoFuerSendeEditor"));
        QCOMPARE(pictureCell(destination(), 1)->picture().size(), QSize(64, 48));

        // The row is deleted before the next picture arrives: the picture is dropped.
        qobject_cast<QPushButton *>(destination()->cellWidget(1, 4))->click();
        // Waits because a deleted cell may live on until the event loop has run. After that the
        // window must no longer hold a pointer to it.
        QTRY_VERIFY(!senden->waitingPictureCell());
        senden->receiveCameraPictureForEditor(still, QStringLiteral("fotoFuerSendeEditor"));
        QCOMPARE(destination()->rowCount(), 1);

        // A reset forgets the waiting cell.
        senden->on_captureButtonFromCameraActionTriggered(pictureCell(destination(), 0));
        QVERIFY(senden->waitingPictureCell());
        senden->resetSendeEditor();
        QVERIFY(!senden->waitingPictureCell());
        // No check follows: the test is that a picture arriving with no cell waiting is simply
        // taken in without a crash.
        senden->empfangeFertigesBildVonCamera(still);
    }

    void closing_data()
    {
        QTest::addColumn<int>("targetRows");
        QTest::addColumn<QString>("liveType");  // type of an active send-list row, empty for none
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("question");  // empty: closes without asking
        QTest::addColumn<bool>("answerOk");
        QTest::addColumn<bool>("closes");
        QTest::newRow("unsaved row, cancel") << 1 << QString() << false << "Quit without saving?" << false << false;
        QTest::newRow("unsaved row, ok") << 1 << QString() << false << "Quit without saving?" << true << true;
        // A running staggered sending does not hold the window open, while a running copy in the
        // next row leads to the question. So the type matters as well as the active flag.
        QTest::newRow("staggered running") << 0 << "Staffel-Sendung" << true << QString() << false << true;
        QTest::newRow("copy running, cancel") << 0 << "Kopie" << true << "Active broadcasts." << false << false;
        QTest::newRow("copy running, ok") << 0 << "Kopie" << true << "Active broadcasts." << true << true;
        QTest::newRow("immediate inactive") << 0 << "Sofort-Sendung" << false << QString() << false << true;
    }
    void closing()
    {
        QFETCH(int, targetRows);
        QFETCH(QString, liveType);
        QFETCH(bool, active);
        QFETCH(QString, question);
        QFETCH(bool, answerOk);
        QFETCH(bool, closes);
        for (int i = 0; i < targetRows; ++i)
            senden->addBildTextRateRow(QStringLiteral("target"), QPixmap(), QStringLiteral("Erika"), {}, {});
        if (!liveType.isEmpty()) {
            // Made on the send table with only the type and the active flag set, the two values
            // that differ between the live rows above.
            auto *row = new SendungsTabellenObjekt(form->tableWidget_sendeTabelle);
            row->typ = liveType;
            row->active = active;
        }
        QSignalSpy closed(senden.get(), &Senden::closeSignalSenden);
        ScriptedPrompts prompts;
        if (!question.isEmpty())
            prompts.expectMessage(question, answerOk ? QMessageBox::Ok : QMessageBox::Cancel);
        // A new close event counts as accepted, so the window has to refuse it expressly when the
        // user cancels. Calling closeEvent directly keeps the event at hand to read that answer.
        QCloseEvent event;
        senden->closeEvent(&event);
        QCOMPARE(event.isAccepted(), closes);
        // The signal goes out exactly once when the window closes and not at all after a cancel,
        // so whoever listens may take it as final.
        QCOMPARE(closed.size(), closes ? 1 : 0);
    }
};

// The class has Q_OBJECT in a .cpp file, so its moc file must be included below, after the full
// declaration; without it the program does not link.
QIVO_TEST_MAIN(TestSenden)
#include "tst_senden.moc"
