// The main window's menu actions: the maintenance code words, the About box, the language
// switch, the themes, the font scale, the directive editor and the instructions page.
#include "DialogAnswerer.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"
#include "UrlCapture.h"

#include "app/core/AppPaths.h"
#include "app/core/AppTypography.h"
#include "app/core/GlobalValues.h"
#include "mainwindow/Camera.h"
#include "mainwindow/core/CameraSettings.h"
#include "sending/RadionikSettings.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTextEdit>
#include <QTreeWidget>

#include <memory>

namespace {

// Asks the settings store and not the window, so a test can tell a saved value from one that is
// only held in memory. The key is given without its group: "httpModus" is looked up as
// "Camera/httpModus". A key that is not there gives an invalid QVariant, whose toString() is
// empty.
QVariant storedValue(const QString &key)
{
    QSettings file(AppPaths::settingsFilePath(), QSettings::IniFormat);
    return file.value(QStringLiteral("Camera/") + key);
}

// Delivers the waiting LanguageChange events to all receivers at once, without a turn of the event
// loop. Posted events of other kinds stay in the queue. Texts compared straight after a language
// action would otherwise still be the old ones.
void processLanguageChange()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// The search goes through all levels below the owner and drops hidden editors, so one that is
// closed but not yet deleted does not disturb a test that expects exactly one.
QList<RadionikSettings *> visibleDirectiveEditors(QObject *owner)
{
    QList<RadionikSettings *> shown = owner->findChildren<RadionikSettings *>();
    shown.removeIf([](const RadionikSettings *d) { return !d->isVisible(); });
    return shown;
}

} // namespace

// Most tests share one window, and Qt Test runs the slots in the order they are declared, so
// settings, language and theme carry over from one test to the next. A test therefore sets the
// values it starts from, or puts back what later ones need, above all the English texts by which
// buttons are found.
class TestMenuActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_camera = constructMainWindow(); }
    void cleanupTestCase() { m_camera.reset(); }

    // No row starts in the mode its word names or resembles: "KALPE8" starts from "kalpe3",
    // "kalpe3 " from "kalpe8". A word wrongly taken would thus show as a changed mode. The rows
    // with an empty message pin down that the comparison is exact in letter case and blanks.
    void maintenanceCodeWords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("message");  // empty: nothing happens
        QTest::newRow("kalpe3 selects https") << "kalpe3" << "kalpe8" << "HTTPS-Modus";
        QTest::newRow("kalpe8 selects http") << "kalpe8" << "kalpe3" << "HTTP-Modus";
        QTest::newRow("other letter case") << "Kalpe3" << "kalpe8" << "";
        QTest::newRow("all capitals") << "KALPE8" << "kalpe3" << "";
        QTest::newRow("trailing blank") << "kalpe3 " << "kalpe8" << "";
        QTest::newRow("leading blank") << " kalpe8" << "kalpe3" << "";
        QTest::newRow("empty") << "" << "kalpe8" << "";
        QTest::newRow("other word") << "https" << "kalpe8" << "";
    }
    void maintenanceCodeWords()
    {
        QFETCH(QString, typed);
        QFETCH(QString, before);
        QFETCH(QString, message);
        // transferMode() hands out a reference, so this sets the global value itself. Saving it at
        // once puts the same value into the store; if the store holds another one later, the
        // action has written it.
        GlobalValues::transferMode() = before;
        m_camera->writeSettings();

        ScriptedPrompts prompts;
        if (!message.isEmpty())
            prompts.expectMessage(message);
        // Starts as true so that a row with a valid code fails at the end if the answer below
        // never gets as far as reading the dialog's state.
        bool openAfterReturn = true;
        QString title;
        DialogAnswerer dialogs;
        // The answer is queued before the action is triggered, since the checks after trigger()
        // count on the dialog having been dealt with by then. A QVERIFY that fails in here leaves
        // only this lambda, not the test function.
        dialogs.answer([&](QDialog *dialog) {
            title = dialog->windowTitle();
            auto *edit = dialog->findChild<QLineEdit *>();
            QVERIFY(edit);
            edit->setText(typed);
            QTest::keyClick(edit, Qt::Key_Return);
            // keyClick delivers the key before it returns, so the visibility read here is already
            // the result of Return: closed for a code that was taken, still open for any other
            // word.
            openAfterReturn = dialog->isVisible();
            // A refused word leaves the dialog open, so the test has to close it itself.
            if (openAfterReturn)
                dialog->reject();
        });
        m_camera->form()->actionMaintenance->trigger();

        QCOMPARE(title, QStringLiteral("Wartung"));
        QCOMPARE(dialogs.pending(), 0);
        // A code word is also the stored value of the mode it selects. "kalpe3" typed over
        // "kalpe8" gives "kalpe3"; "Kalpe3" has no message in its row, so "kalpe8" is expected to
        // stay.
        const QString expectedMode = message.isEmpty() ? before : typed;
        QCOMPARE(GlobalValues::transferMode(), expectedMode);
        // Stored at once, not only at exit.
        QCOMPARE(storedValue(QStringLiteral("httpModus")).toString(), expectedMode);
        QCOMPARE(openAfterReturn, message.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(prompts.shown().size(), 1);
            QCOMPARE(prompts.shown().first().text, message);
        }
    }

    // The field of the maintenance dialog has OK, which takes the code as Return does, and
    // Cancel, which closes the dialog and changes nothing; the field has a name a screen reader
    // reads.
    void maintenanceDialogHasOkAndCancel_data()
    {
        // Each row starts from "kalpe8". "kalpe" is only the beginning of a code, so OK must
        // neither change the mode nor close the dialog, while Cancel must close it and leave the
        // mode alone even with a valid code in the field.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("mode");  // the transfer mode afterwards
        QTest::addColumn<bool>("open");     // the dialog still open after the button
        QTest::newRow("OK mit Code") << "kalpe3" << true << "kalpe3" << false;
        QTest::newRow("OK mit anderem Wort") << "kalpe" << true << "kalpe8" << true;
        QTest::newRow("Abbrechen mit Code") << "kalpe3" << false << "kalpe8" << false;
    }
    void maintenanceDialogHasOkAndCancel()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, mode);
        QFETCH(bool, open);
        GlobalValues::transferMode() = QStringLiteral("kalpe8");
        m_camera->writeSettings();
        ScriptedPrompts prompts;
        // The message that follows a valid code is checked in maintenanceCodeWords, so none is
        // scripted here.
        prompts.setLenient(true);
        bool openAfter = true;
        QString fieldName;
        DialogAnswerer dialogs;
        dialogs.answer([&](QDialog *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>();
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QVERIFY(edit);
            QVERIFY(buttons);
            QVERIFY(buttons->button(QDialogButtonBox::Ok));
            QVERIFY(buttons->button(QDialogButtonBox::Cancel));
            fieldName = edit->accessibleName();
            edit->setText(typed);
            buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            openAfter = dialog->isVisible();
            if (openAfter)
                dialog->reject();
        });
        m_camera->form()->actionMaintenance->trigger();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(GlobalValues::transferMode(), mode);
        QCOMPARE(openAfter, open);
        QCOMPARE(fieldName, QStringLiteral("Wartungscode"));
    }

    void aboutBoxInBothLanguages()
    {
        Ui_Camera *form = m_camera->form();
        for (QAction *language : {form->actionEnglish, form->actionDeutsch}) {
            language->trigger();
            processLanguageChange();
            // Made anew for each language, so that the count of one message below holds in both
            // rounds.
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("QiVO 5.2.11"));
            form->actionAbout->trigger();
            QCOMPARE(prompts.shown().size(), 1);
            const ScriptedPrompts::Record &box = prompts.shown().first();
            QCOMPARE(box.title, QStringLiteral("QiVO 5.2.11"));
            QCOMPARE(box.icon, QMessageBox::Information);
            // The text has two blanks between name and version, the title only one. A new version
            // number has to be changed in the expected message, the title and here.
            QVERIFY(box.text.startsWith(QStringLiteral("QiVO  5.2.11")));
            QVERIFY(box.text.contains(QStringLiteral("2026")));
            // The disclaimer speaks the chosen language.
            QVERIFY(box.text.contains(language == form->actionEnglish ? QStringLiteral("Use at your own risk.")
                                                                      : QStringLiteral("auf eigene Gefahr.")));
        }
        // The loop ends in German, but later tests look for buttons such as "Restore Default" by
        // their English labels.
        form->actionEnglish->trigger();
        processLanguageChange();
    }

    void languageFollowsTheLastAction()
    {
        Ui_Camera *form = m_camera->form();
        const auto switchTo = [&](QAction *action) {
            action->trigger();
            processLanguageChange();
        };
        // Going to German first makes the step to English a real change, whatever language the
        // window was in.
        switchTo(form->actionDeutsch);
        switchTo(form->actionEnglish);
        QCOMPARE(form->actionAbout->text(), QStringLiteral("&About"));
        QCOMPARE(form->menuHelp->title(), QStringLiteral("&Help"));
        QCOMPARE(GlobalValues::currentLanguage(), QStringLiteral("english"));
        // Puts "english" into the store as the known starting point. The check after the switch to
        // German can then show that the action alone has not saved anything.
        m_camera->writeSettings();
        QCOMPARE(storedValue(QStringLiteral("aktuelleSprache")).toString(), QStringLiteral("english"));

        switchTo(form->actionDeutsch);
        QCOMPARE(form->actionAbout->text(), QStringLiteral("Ü&ber"));
        QCOMPARE(GlobalValues::currentLanguage(), QStringLiteral("deutsch"));
        // The language is stored with the next save, not by the action.
        QCOMPARE(storedValue(QStringLiteral("aktuelleSprache")).toString(), QStringLiteral("english"));
        m_camera->writeSettings();
        QCOMPARE(storedValue(QStringLiteral("aktuelleSprache")).toString(), QStringLiteral("deutsch"));
        switchTo(form->actionEnglish);
    }

    void themes()
    {
        Ui_Camera *form = m_camera->form();
        // A database ticked in the analysis tree stays ticked across the tree's refill.
        const QString databases = AppPaths::ensureFolder(AppPaths::Folder::Databases);
        const QString database = databases + QStringLiteral("/Themenprobe.pro");
        {
            // The file stays empty, as the tree is only asked for its name. The inner block closes
            // it before the tree is filled again.
            QFile file(database);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        m_camera->rebuildAnalysisDatabaseTree();
        // Looks the item up afresh on each call, because a refill of the tree may delete the old
        // items and a pointer kept across a theme change could dangle.
        const auto findItem = [&]() -> QTreeWidgetItem * {
            const QList<QTreeWidgetItem *> found =
                form->treeWidget->findItems(QStringLiteral("Themenprobe.pro"), Qt::MatchExactly | Qt::MatchRecursive);
            return found.isEmpty() ? nullptr : found.first();
        };
        QVERIFY(findItem());
        findItem()->setCheckState(0, Qt::Checked);
        QVERIFY(m_camera->getAllCheckedProFiles().contains(database));

        m_camera->writeSettings();
        const QString storedSkin = storedValue(QStringLiteral("actualSkin")).toString();
        // The themes are expected to switch the alternating colours off, so they have to be on
        // beforehand for the first check to mean anything.
        QVERIFY(form->tableWidgetResult->alternatingRowColors());

        form->actionQiVO_dark->trigger();
        QVERIFY(!form->tableWidgetResult->alternatingRowColors());
        QCOMPARE(GlobalValues::colorStyleCentralwidget(), QStringLiteral("background: #37404B; color: #C1C3C7;"));
        QCOMPARE(GlobalValues::colorStylelistWidgetResult(), QStringLiteral("color: #C1C3C7"));
        QCOMPARE(m_camera->settingsValues().currentSkin, QStringLiteral("QivoDark"));
        QVERIFY(findItem() && findItem()->checkState(0) == Qt::Checked);

        form->actionQiVO_light->trigger();
        QVERIFY(!form->tableWidgetResult->alternatingRowColors());
        QCOMPARE(GlobalValues::colorStyleCentralwidget(), QStringLiteral("background: #fbf7ee; color: #201F1D;"));
        QCOMPARE(GlobalValues::colorStylewidget(), QStringLiteral("color: #201F1D"));
        QCOMPARE(m_camera->settingsValues().currentSkin, QStringLiteral("QivoLight"));
        QVERIFY(findItem() && findItem()->checkState(0) == Qt::Checked);

        // Neither action writes the settings; the next save does.
        QCOMPARE(storedValue(QStringLiteral("actualSkin")).toString(), storedSkin);
        m_camera->writeSettings();
        QCOMPARE(storedValue(QStringLiteral("colorStyleCentralwidget")).toString(),
                 QStringLiteral("background: #fbf7ee; color: #201F1D;"));
        // The window is shared, so the tick is removed for the tests that follow.
        findItem()->setCheckState(0, Qt::Unchecked);
    }

    void fontScaleOnlyOnOk()
    {
        Ui_Camera *form = m_camera->form();
        const int before = form->menuHelp->font().pointSize();
        {
            // Each run of the dialog has its own answerer in its own block, so no answer is left
            // over for the next run.
            DialogAnswerer dialogs;
            dialogs.clickButton(QStringLiteral("Cancel"));
            form->actionFontScale->trigger();
        }
        QCOMPARE(form->menuHelp->font().pointSize(), before);

        {
            DialogAnswerer dialogs;
            dialogs.answer([](QDialog *dialog) {
                // The slider counts in percent: 150 is stored as the factor 1.5, and 100 further
                // down stands for 1.0.
                dialog->findChild<QSlider *>()->setValue(150);
                DialogAnswerer::clickButtonIn(dialog, QStringLiteral("OK"));
            });
            form->actionFontScale->trigger();
        }
        QCOMPARE(readFontScale(appSettingsFilePath()), 1.5);
        QCOMPARE(form->menuHelp->font().pointSize(), scaledUiFont9(1.5).pointSize());
        // The comparison with scaledUiFont9 would also hold if the factor had no effect on either
        // side; this line makes sure that the font has really grown.
        QVERIFY(form->menuHelp->font().pointSize() > before);

        {
            DialogAnswerer dialogs;
            dialogs.answer([](QDialog *dialog) {
                dialog->findChild<QSlider *>()->setValue(100);
                DialogAnswerer::clickButtonIn(dialog, QStringLiteral("OK"));
            });
            form->actionFontScale->trigger();
        }
        QCOMPARE(form->menuHelp->font().pointSize(), scaledUiFont9(1.0).pointSize());
    }

    void directiveEditorFromTheMenu()
    {
        m_camera->processRadionikText(QStringLiteral("Alte Direktive"), true);
        // The editor is not modal, so trigger() returns while it is open and the test can work its
        // controls directly, without a queued answer.
        m_camera->form()->actionRadionc_Settings->trigger();
        QList<RadionikSettings *> shown = visibleDirectiveEditors(m_camera.get());
        QCOMPARE(shown.size(), 1);
        // The editor is deleted after Save. The QPointer turns null then, which the check further
        // down relies on; a plain pointer would dangle.
        QPointer<RadionikSettings> editor = shown.first();
        QVERIFY(!editor->isModal());
        QCOMPARE(editor->windowTitle(), QStringLiteral("Directive Editor"));
        auto *text = editor->findChild<QTextEdit *>(QStringLiteral("textEdit"));
        auto *flag = editor->findChild<QCheckBox *>(QStringLiteral("checkBox_direktiveAutomatischEinfuegen"));
        QVERIFY(text && flag);
        QCOMPARE(text->toPlainText(), QStringLiteral("Alte Direktive"));
        QVERIFY(flag->isChecked());

        // "Restore Default" puts the built-in directive back; nothing is kept before Save.
        QVERIFY(DialogAnswerer::clickButtonIn(editor, QStringLiteral("Restore Default")));
        QCOMPARE(text->toPlainText(), CameraSettings::defaultDirective());
        QCOMPARE(m_camera->settingsValues().customDirective, QStringLiteral("Alte Direktive"));

        // The line break and the umlauts show that the text survives the way into the settings
        // file and back.
        text->setPlainText(QStringLiteral("Neue Direktive\nmit äöü"));
        flag->setChecked(false);
        QVERIFY(DialogAnswerer::clickButtonIn(editor, QStringLiteral("Save")));
        // Saving only schedules the deletion. It is carried out here by asking for DeferredDelete
        // events by name, so the test need not return to an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(editor.isNull());

        // The saved directive has to arrive in three places: the window's settings, the sending
        // window and the settings file.
        QCOMPARE(m_camera->settingsValues().customDirective, QStringLiteral("Neue Direktive\nmit äöü"));
        QVERIFY(!m_camera->settingsValues().direktiveAutomatischEinfuegen);
        QCOMPARE(m_camera->sendenWidget()->direktive(), QStringLiteral("Neue Direktive\nmit äöü"));
        const CameraSettings stored = CameraSettings::read(AppPaths::settingsFilePath());
        QCOMPARE(stored.customDirective, QStringLiteral("Neue Direktive\nmit äöü"));
        QVERIFY(!stored.direktiveAutomatischEinfuegen);
    }

    // A directive that looks like markup ("<Name>", "&") is the text it is: the editor shows it
    // whole, and saving it unchanged keeps it.
    void directiveLikeMarkupKeepsItsText()
    {
        // Read as rich text, this would lose "<b>" and "<Name>" and show its line break as a
        // blank, so the comparison with toPlainText() would fail.
        const QString directive = QStringLiteral("<b>F\u00fcr <Name></b> & Familie\nzweite Zeile");
        m_camera->processRadionikText(directive, true);
        m_camera->form()->actionRadionc_Settings->trigger();
        QList<RadionikSettings *> shown = visibleDirectiveEditors(m_camera.get());
        QCOMPARE(shown.size(), 1);
        QPointer<RadionikSettings> editor = shown.first();
        QCOMPARE(editor->findChild<QTextEdit *>(QStringLiteral("textEdit"))->toPlainText(), directive);
        QVERIFY(DialogAnswerer::clickButtonIn(editor, QStringLiteral("Save")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_camera->settingsValues().customDirective, directive);
    }

    void directiveEditorForAnotherWindow()
    {
        // The flag starts as false, so that the Save further down, which ticks the box, brings a
        // visible change.
        m_camera->processRadionikText(QStringLiteral("Vorher"), false);
        QWidget asker;
        asker.show();

        // Cancel keeps directive and flag.
        {
            QPointer<QDialog> seen;
            DialogAnswerer dialogs;
            dialogs.answer([&](QDialog *dialog) {
                seen = dialog;
                QCOMPARE(dialog->parentWidget(), &asker);
                // Window modal means that the editor blocks the window that asked for it, not
                // every window of the program.
                QCOMPARE(dialog->windowModality(), Qt::WindowModal);
                dialog->findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("verworfen"));
                DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Cancel"));
            });
            m_camera->openRadionikSettings(&asker);
            QVERIFY(seen.isNull());  // deleted when the run returned
        }
        QCOMPARE(m_camera->settingsValues().customDirective, QStringLiteral("Vorher"));
        QVERIFY(!m_camera->settingsValues().direktiveAutomatischEinfuegen);

        // Save hands text and flag over.
        {
            DialogAnswerer dialogs;
            dialogs.answer([](QDialog *dialog) {
                dialog->findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("Nachher"));
                dialog->findChild<QCheckBox *>()->setChecked(true);
                DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Save"));
            });
            m_camera->openRadionikSettings(&asker);
        }
        QCOMPARE(m_camera->settingsValues().customDirective, QStringLiteral("Nachher"));
        QVERIFY(m_camera->settingsValues().direktiveAutomatischEinfuegen);
        QCOMPARE(CameraSettings::read(AppPaths::settingsFilePath()).customDirective, QStringLiteral("Nachher"));
    }

    void instructionsPage_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("url");
        QTest::newRow("built-in host") << "qivo.example" << "https://qivo.example/anleitungen/";
        QTest::newRow("other host") << "www.example.org" << "https://www.example.org/anleitungen/";
        QTest::newRow("blanks around") << "  www.example.org " << "https://www.example.org/anleitungen/";
        QTest::newRow("empty") << "" << "https://qivo.example/anleitungen/";
        QTest::newRow("with a path") << "evil.example/x?y" << "https://qivo.example/anleitungen/";
        QTest::newRow("with a scheme") << "http://evil.example" << "https://qivo.example/anleitungen/";
    }
    void instructionsPage()
    {
        QFETCH(QString, host);
        QFETCH(QString, url);
        CameraSettings settings;
        settings.makerWebHost = host;
        QCOMPARE(settings.makerPageUrl(QStringLiteral("/anleitungen/")).toString(), url);
    }

    void instructionButtonsOpenTheStoredHost()
    {
        // The host is stored before this test builds a window of its own, because the shared one
        // was built before the value was there. The temporary QSettings object ends with the
        // statement and hands its change over.
        QSettings(AppPaths::settingsFilePath(), QSettings::IniFormat)
            .setValue(QStringLiteral("Camera/makerWebHost"), QStringLiteral("hilfe.example.net"));
        std::unique_ptr<Camera> camera = constructMainWindow();
        // Has to exist before the clicks, so that it can record the addresses they ask to open.
        // Both buttons lead to the same page, hence two equal entries, one for each click.
        UrlCapture urls;
        camera->form()->toolButton_tutorialVideos->click();
        camera->form()->toolButton_Tutorials->click();
        QCOMPARE(urls.urls(), QList<QUrl>({QUrl(QStringLiteral("https://hilfe.example.net/anleitungen/")),
                                            QUrl(QStringLiteral("https://hilfe.example.net/anleitungen/"))}));
    }

private:
    std::unique_ptr<Camera> m_camera;
};

QIVO_TEST_MAIN(TestMenuActions)
#include "tst_menuactions.moc"
