// The shared dialogs: new client name, font scale, appearance, camera image settings, new
// text block and custom background.
#include "TestMain.h"

#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"

#include "app/core/AppPaths.h"
#include "app/core/AppTypography.h"
#include "widgets/ChooseCustomBackground.h"
#include "widgets/Erscheinungsbild.h"
#include "widgets/FontScaleDialog.h"
#include "widgets/ImageSettings.h"
#include "widgets/ImageSettings_02.h"
#include "widgets/NewBlockDialog.h"
#include "widgets/NewClientNameDialog.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QImageCapture>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>

namespace {

// Compared in full, so a change of wording or punctuation in the dialog has to be made here too.
// The tab row expects the same text although a tab is not among the characters it lists.
const QString kInvalidCharacters = QStringLiteral(
    "Vor- oder Nachname enthält Zeichen, die im Ordnernamen nicht erlaubt sind (z. B. \\, /, :, *, ?, \", <, >, |).");

// Finds a descendant by object name and type at any depth. A missing one ends the whole test
// program through qFatal instead of failing one test, which is why callers use the result without
// a null check. Renaming a widget in a form therefore stops the run here.
template<class T>
T *child(QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

// A file that cannot be opened and an empty file give the same result, an empty array. A caller
// that compares two reads has to check first that there was content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes one key of the UI group the way an earlier session would have left it. The folder is
// created first because the settings file may be the first thing in it, and sync puts the value on
// disk before the code under test or readAll opens the file.
void storeScale(const QString &key, const QVariant &value)
{
    QDir().mkpath(AppPaths::folder(AppPaths::Folder::Settings));
    QSettings settings(appSettingsFilePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("UI/") + key, value);
    settings.sync();
}

QVariant storedScale()
{
    QSettings settings(appSettingsFilePath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("UI/fontScaleWin"));
}

// PNG is lossless and RGB32 has no transparency, so the fill colour survives saving and loading
// exactly; the pixel comparison in backgroundPictureIsStoredWhenKept depends on that. The sizes
// differ between pictures so that a test can tell which one arrived.
QString writePicture(const QString &name, QSize size, QColor colour)
{
    const QString path = TestHome::root() + QStringLiteral("/tmp/") + name;
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
    return path;
}

} // namespace

// Qt Test runs the private slots one after another, and a slot ending in _data supplies the rows
// for the slot of the same name without that ending. Tests build their own dialogs; what could
// leak from one to the next is the files below the test home and the application's font and style
// sheet, which init and cleanup deal with.
class TestWidgetDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and again before each data row. Rows such as "no settings file" and
    // the checks that no background picture exists count on starting without files from the
    // previous one.
    void init() { TestHome::reset(); }

    // Runs after each test or row, also after a failed one. Accepting the font scale dialog
    // changes the font and style sheet of the whole application, so without this a scaled font
    // would carry over into the tests that follow.
    void cleanup()
    {
        qApp->setStyleSheet(QString());
        QApplication::setFont(m_appFont);
    }

    // Called once, before the first init, so the font is recorded while no test has applied a
    // scale yet.
    void initTestCase() { m_appFont = QApplication::font(); }

    // --- new client name ---

    void clientNameValidation_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("warningTitle");  // empty: accepted
        // Object name of the field that must receive the focus after the warning; empty means the
        // focus stays on the OK button.
        QTest::addColumn<QString>("focus");

        QTest::newRow("trimmed and accepted") << "  Anna  " << " Müller" << "" << "";
        QTest::newRow("umlauts, hyphen, apostrophe, dot, blank")
            << "Anna-Lena" << "O'Neil Jr. Ängström" << "" << "";
        // Three blanks trim to nothing, so this counts as a missing name and not as an invalid
        // one. When both names are missing, as in the next row, the first name gets the focus.
        QTest::newRow("blank first name") << "   " << "Müller" << "Angaben unvollständig" << "lineEditVorname";
        QTest::newRow("both empty") << "" << "" << "Angaben unvollständig" << "lineEditVorname";
        QTest::newRow("empty last name") << "Anna" << "" << "Angaben unvollständig" << "lineEditNachname";
        QTest::newRow("slash") << "Anna" << "Mül/ler" << "Ungültige Zeichen" << "";
        // The tab sits inside the name because trimming would remove it at either end and the row
        // would then be accepted.
        QTest::newRow("tab") << "Anna" << "Mül\tler" << "Ungültige Zeichen" << "";
        QTest::newRow("asterisk in first name") << "An*na" << "Müller" << "Ungültige Zeichen" << "";
        QTest::newRow("double quote") << "Anna" << "\"Müller\"" << "Ungültige Zeichen" << "";
    }

    // Fills both fields, presses OK and then follows one of two paths: accepted rows check the
    // trimmed names, the others check the warning, the focus and that the input is left alone.
    void clientNameValidation()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, warningTitle);
        QFETCH(QString, focus);

        NewClientNameDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Neuen Klienten anlegen"));
        auto *firstEdit = child<QLineEdit>(&dialog, "lineEditVorname");
        auto *lastEdit = child<QLineEdit>(&dialog, "lineEditNachname");
        // The dialog is never shown in this test. QWidget::focusWidget reports the child that last
        // asked for the focus, so the check works without an active window, where
        // QApplication::focusWidget would not.
        QCOMPARE(dialog.focusWidget(), firstEdit);
        firstEdit->setText(first);
        lastEdit->setText(last);
        // Some other widget holds the focus before OK, so a moved focus shows.
        child<QPushButton>(&dialog, "pushButtonOk")->setFocus();

        ScriptedPrompts prompts;
        // The answer has to be queued before the click, because click runs the handler at once and
        // a modal message box would hold it there. Accepted rows queue nothing.
        if (!warningTitle.isEmpty())
            prompts.expectMessage(warningTitle);
        child<QPushButton>(&dialog, "pushButtonOk")->click();

        // Trimming must show both in the getters and in the fields themselves: "  Anna  " has to
        // come back as "Anna" from vorname() and from the line edit.
        if (warningTitle.isEmpty()) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.vorname(), first.trimmed());
            QCOMPARE(dialog.nachname(), last.trimmed());
            QCOMPARE(firstEdit->text(), first.trimmed());
            QCOMPARE(lastEdit->text(), last.trimmed());
            return;
        }
        // Rejected is also the result a QDialog starts with, so this says that OK did not accept
        // the dialog, not that the dialog was closed.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(prompts.shown().size(), 1);
        const ScriptedPrompts::Record &shown = prompts.shown().first();
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QCOMPARE(shown.title, warningTitle);
        if (warningTitle == QStringLiteral("Ungültige Zeichen"))
            QCOMPARE(shown.text, kInvalidCharacters);
        else
            QCOMPARE(shown.text, QStringLiteral("Bitte geben Sie sowohl Vor- als auch Nachnamen ein."));
        const QString focusName = focus.isEmpty() ? QStringLiteral("pushButtonOk") : focus;
        QCOMPARE(dialog.focusWidget()->objectName(), focusName);
        QCOMPARE(firstEdit->text(), first);  // nothing written back
    }

    // A screen reader names each field by its label.
    void clientNameFieldsAreNamedByTheirLabels()
    {
        NewClientNameDialog dialog;
        // The line edits are asked for their accessible name, which Qt takes from the buddy label
        // if none is set on the widget. The comparison is exact, so a colon or other addition in
        // that name would fail.
        for (const auto &[edit, name] : {std::pair{"lineEditVorname", "Vorname"}, std::pair{"lineEditNachname", "Nachname"}}) {
            QAccessibleInterface *field = QAccessible::queryAccessibleInterface(child<QLineEdit>(&dialog, edit));
            QVERIFY(field);
            QCOMPARE(field->text(QAccessible::Name), QString::fromUtf8(name));
        }
    }

    // One dialog object is run four times, through the Cancel button, Escape, the window's close
    // and finally the add button. The last run shows that earlier rejections leave it usable. Each
    // answer is queued before exec, since exec blocks until the dialog ends.
    void clientNameCancelRejects()
    {
        NewClientNameDialog dialog;
        DialogAnswerer answers;
        answers.clickButton(QStringLiteral("Abbrechen"));
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));

        answers.answer([](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));

        answers.answer([](QDialog *d) { d->close(); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));

        answers.answer([](QDialog *d) {
            child<QLineEdit>(d, "lineEditVorname")->setText(QStringLiteral("Anna"));
            child<QLineEdit>(d, "lineEditNachname")->setText(QStringLiteral("Berg"));
            DialogAnswerer::clickButtonIn(d, QStringLiteral("Hinzufügen"));
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialog.nachname(), QStringLiteral("Berg"));
    }

    // --- font scale ---

    void fontScaleStartsFromTheStoredScale_data()
    {
        QTest::addColumn<QVariant>("stored");  // invalid: no settings file
        QTest::addColumn<int>("slider");
        QTest::addColumn<double>("written");
        QTest::newRow("no settings file") << QVariant() << 100 << 1.0;
        // The slider holds whole percent, so 1.234 is shown as 123 and OK writes back 1.23. The
        // next two rows lie outside the slider's range of 75 to 150: 5 would be 500 % and ends at
        // 150, 0.2 would be 20 % and ends at 75.
        QTest::newRow("1.234") << QVariant(1.234) << 123 << 1.23;
        QTest::newRow("5 is bounded") << QVariant(5) << 150 << 1.5;
        QTest::newRow("0.2 is bounded") << QVariant(0.2) << 75 << 0.75;
    }

    void fontScaleStartsFromTheStoredScale()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, slider);
        QFETCH(double, written);
        if (stored.isValid())
            storeScale(QStringLiteral("fontScaleWin"), stored);

        DialogAnswerer answers;
        // Starts outside the slider's range, so the comparison below fails if the answer never
        // ran.
        int shownValue = -1;
        QString shownLabel;
        // Runs while showFontScaleDialog is still blocked in its dialog. The function hands back
        // only a bool, so the slider and label values are copied into locals here for checking
        // after it returns. The label is found by the start of its text.
        answers.answer([&](QDialog *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Schriftgröße"));
            auto *s = d->findChild<QSlider *>();
            shownValue = s->value();
            QCOMPARE(s->minimum(), 75);
            QCOMPARE(s->maximum(), 150);
            QCOMPARE(s->singleStep(), 5);
            QCOMPARE(s->pageStep(), 10);
            for (QLabel *label : d->findChildren<QLabel *>())
                if (label->text().startsWith(QLatin1String("Aktuell")))
                    shownLabel = label->text();
            DialogAnswerer::clickButtonIn(d, QStringLiteral("OK"));
        });
        QVERIFY(showFontScaleDialog(nullptr));
        QCOMPARE(shownValue, slider);
        QCOMPARE(shownLabel, QStringLiteral("Aktuell: %1 %").arg(slider));
        QCOMPARE(storedScale().toDouble(), written);
        // The theme was applied with the new scale.
        QCOMPARE(QApplication::font().pointSizeF(), kBaseFontPointSize * written);
        // OK must apply the whole theme and not just the font, so a style sheet has to be set as
        // well; cleanup removes it again.
        QVERIFY(!qApp->styleSheet().isEmpty());
    }

    void fontScaleLabelFollowsTheSlider()
    {
        DialogAnswerer answers;
        QString label;
        answers.answer([&](QDialog *d) {
            // setValue emits valueChanged straight away, so the label already carries the new
            // number when it is read in the loop below. No event processing is needed in between.
            d->findChild<QSlider *>()->setValue(135);
            for (QLabel *l : d->findChildren<QLabel *>())
                if (l->text().startsWith(QLatin1String("Aktuell")))
                    label = l->text();
            d->reject();
        });
        QVERIFY(!showFontScaleDialog(nullptr));
        QCOMPARE(label, QStringLiteral("Aktuell: 135 %"));
    }

    void fontScaleCancelChangesNothing()
    {
        storeScale(QStringLiteral("fontScaleWin"), 1.25);
        // A second key that the dialog has no business with, so that a rewrite of the file which
        // drops or alters other settings would show in the byte comparison.
        storeScale(QStringLiteral("other"), QStringLiteral("kept"));
        const QByteArray before = readAll(appSettingsFilePath());
        // readAll gives an empty array for a missing file, and two empty arrays would compare
        // equal at the end without proving anything.
        QVERIFY(!before.isEmpty());
        const QFont fontBefore = QApplication::font();

        DialogAnswerer answers;
        answers.answer([](QDialog *d) {
            d->findChild<QSlider *>()->setValue(90);
            DialogAnswerer::clickButtonIn(d, QStringLiteral("Cancel"));
        });
        QVERIFY(!showFontScaleDialog(nullptr));
        // The second run ends by closing the window instead of pressing Cancel. The comparison of
        // file and font after it covers both ways out.
        answers.answer([](QDialog *d) { d->close(); });
        QVERIFY(!showFontScaleDialog(nullptr));
        QCOMPARE(readAll(appSettingsFilePath()), before);
        QCOMPARE(QApplication::font(), fontBefore);
    }

    // The setup writes UI/fontScale, while the dialog writes UI/fontScaleWin. With 1.4 under the
    // first key and 1.0 under the second, readFontScale must return 1.0, so the key written by the
    // dialog wins. The slider is set to 100 explicitly, so the outcome does not depend on where it
    // started.
    void fontScaleOkOverridesTheReadOnlyKey()
    {
        storeScale(QStringLiteral("fontScale"), 1.4);
        DialogAnswerer answers;
        answers.answer([](QDialog *d) {
            d->findChild<QSlider *>()->setValue(100);
            DialogAnswerer::clickButtonIn(d, QStringLiteral("OK"));
        });
        QVERIFY(showFontScaleDialog(nullptr));
        QCOMPARE(storedScale().toDouble(), 1.0);
        QCOMPARE(readFontScale(appSettingsFilePath()), 1.0);
    }

    // --- appearance ---

    void appearanceReportsMaximumResultsOnOk()
    {
        Erscheinungsbild dialog;
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        auto *spin = child<QSpinBox>(&dialog, "spinBox_maxResults");
        QCOMPARE(spin->minimum(), 0);
        QCOMPARE(spin->maximum(), 999);
        QCOMPARE(spin->value(), 20);
        QCOMPARE(child<QLabel>(&dialog, "label_3")->text(), QStringLiteral("Results slider -\nMaximum results"));

        QList<int> emitted;
        // Records the dialog's result at the moment the signal arrives. Accepted here means the
        // result is set before the signal goes out; a signal sent ahead of accept() would record
        // 0, which is Rejected.
        QList<int> resultAtEmit;
        connect(&dialog, &Erscheinungsbild::okayGedruecktMaximumResults, this, [&](int value) {
            emitted << value;
            resultAtEmit << dialog.result();
        });
        DialogAnswerer answers;
        answers.clickButton(QStringLiteral("OK"));
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(emitted, QList<int>{20});
        QCOMPARE(resultAtEmit, QList<int>{int(QDialog::Accepted)});

        answers.clickButton(QStringLiteral("Cancel"));
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(emitted.size(), 1);

        // The spin box limits 1200 to its maximum of 999. Neither this call nor the one with 7 may
        // emit the signal, because the final list holds just 20 and 7, one entry for each OK.
        dialog.setMaximumResults(1200);
        QCOMPARE(spin->value(), 999);
        dialog.setMaximumResults(7);
        answers.clickButton(QStringLiteral("OK"));
        dialog.exec();
        QCOMPARE(emitted, (QList<int>{20, 7}));
    }

    // --- camera image settings ---

    void imageSettingsWorkWithoutCamera()
    {
        ImageSettings_02 dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Image Settings"));
        auto *formats = child<QComboBox>(&dialog, "imageCodecBox");
        auto *resolutions = child<QComboBox>(&dialog, "imageResolutionBox");
        auto *quality = child<QSlider>(&dialog, "imageQualitySlider");

        // The first entry is the default one and the rest come from the multimedia backend, so the
        // count is computed from supportedFormats() instead of being fixed.
        QCOMPARE(formats->count(), 1 + int(QImageCapture::supportedFormats().size()));
        QCOMPARE(formats->itemText(0), QStringLiteral("Default image format"));
        QCOMPARE(formats->currentIndex(), 0);
        QCOMPARE(dialog.chosenFormat(), 0);
        QCOMPARE(resolutions->count(), 1);
        QCOMPARE(resolutions->itemText(0), QStringLiteral("Default Resolution"));
        // The default entry stands for "no particular size" and is handed out as an invalid QSize,
        // which is also the value that selects it again below.
        QVERIFY(!dialog.chosenResolution().isValid());
        QCOMPARE(quality->minimum(), 0);
        QCOMPARE(quality->maximum(), 4);
        QCOMPARE(dialog.chosenQuality(), 0);

        // A size not yet in the list is added as an entry and selected. Asking for 640 x 480 again
        // further down must find that entry, so the count stays at 2.
        dialog.selectResolution(QSize(640, 480));
        QCOMPARE(resolutions->count(), 2);
        QCOMPARE(resolutions->currentText(), QStringLiteral("640 x 480"));
        QCOMPARE(dialog.chosenResolution(), QSize(640, 480));
        dialog.selectResolution(QSize());
        QCOMPARE(resolutions->currentIndex(), 0);
        dialog.selectResolution(QSize(640, 480));
        QCOMPARE(resolutions->count(), 2);
        QCOMPARE(resolutions->currentIndex(), 1);

        dialog.selectQuality(3);
        QCOMPARE(dialog.chosenQuality(), 3);
        if (formats->count() > 1) {
            // Which formats exist depends on the backend. The result is compared only if the
            // selection actually moved off the default entry, so the test also passes where PNG is
            // not offered.
            const int png = int(QImageCapture::PNG);
            dialog.selectFormat(png);
            if (formats->currentIndex() > 0)
                QCOMPARE(dialog.chosenFormat(), png);
        }
        dialog.selectFormat(99);  // no such item: the selection stays
        QVERIFY(dialog.chosenFormat() >= 0 && dialog.chosenFormat() <= 4);

        // Accepting without a capture only closes.
        DialogAnswerer answers;
        answers.clickButton(QStringLiteral("OK"));
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        // With a null capture there is nothing to read from or write to; both calls just have to
        // return.
        dialog.readFromCapture();
        dialog.writeToCapture();
    }

    void imageSettingsFollowAndUpdateACapture()
    {
        QImageCapture capture;
        capture.setResolution(QSize(1920, 1080));
        capture.setQuality(QImageCapture::HighQuality);
        // Without a camera some backends do not keep the resolution they were given. The rest of
        // the test would then measure the backend and not the dialog, so it is skipped.
        if (capture.resolution() != QSize(1920, 1080))
            QSKIP("This multimedia backend keeps no still-image settings without a camera");

        // The capture is set up before the dialog is built, because the dialog has to show the
        // capture's settings from the start: 1920 x 1080 joins the default entry, which makes two.
        ImageSettings_02 dialog(&capture);
        auto *resolutions = child<QComboBox>(&dialog, "imageResolutionBox");
        QCOMPARE(resolutions->count(), 2);
        QCOMPARE(resolutions->currentText(), QStringLiteral("1920 x 1080"));
        QCOMPARE(dialog.chosenQuality(), int(QImageCapture::HighQuality));

        dialog.selectResolution(QSize(640, 480));
        dialog.selectQuality(int(QImageCapture::LowQuality));
        DialogAnswerer answers;
        answers.clickButton(QStringLiteral("Cancel"));
        dialog.exec();
        // Cancel must leave the capture as it was, but the dialog keeps its selection: the OK run
        // that follows writes 640 x 480 and low quality without choosing them again.
        QCOMPARE(capture.resolution(), QSize(1920, 1080));
        answers.clickButton(QStringLiteral("OK"));
        dialog.exec();
        QCOMPARE(capture.resolution(), QSize(640, 480));
        QCOMPARE(capture.quality(), QImageCapture::LowQuality);
    }

    // Overwrites texts with "x" and sends a language change. Title, label and group box must
    // return to the form's texts, while the combo box entry keeps its "x", since entries are
    // filled by code and not by the form. The plain ImageSettings at the end confirms this: its
    // combo boxes are empty.
    void imageSettingsRetranslateTheFormOnly()
    {
        ImageSettings_02 dialog(nullptr);
        dialog.setWindowTitle(QStringLiteral("x"));
        child<QLabel>(&dialog, "label_8")->setText(QStringLiteral("x"));
        child<QGroupBox>(&dialog, "groupBox_2")->setTitle(QStringLiteral("x"));
        child<QComboBox>(&dialog, "imageCodecBox")->setItemText(0, QStringLiteral("x"));
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&dialog, &change);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Image Settings"));
        QCOMPARE(child<QLabel>(&dialog, "label_8")->text(), QStringLiteral("Resolution:"));
        QCOMPARE(child<QGroupBox>(&dialog, "groupBox_2")->title(), QStringLiteral("Image"));
        QCOMPARE(child<QComboBox>(&dialog, "imageCodecBox")->itemText(0), QStringLiteral("x"));

        ImageSettings plain;
        QCOMPARE(child<QComboBox>(&plain, "imageCodecBox")->count(), 0);
        QCOMPARE(child<QComboBox>(&plain, "imageResolutionBox")->count(), 0);
        QCOMPARE(child<QLabel>(&plain, "label_6")->text(), QStringLiteral("Image Format:"));
    }

    // --- new text block ---

    void newBlockNeedsNameAndText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("name without text") << "Intro" << "" << false;
        QTest::newRow("text without name") << "" << "Hello" << false;
        // Unlike the client name, the block name is not trimmed: three blanks are accepted and
        // come back unchanged from blockName().
        QTest::newRow("blanks count as a name") << "   " << "Hello" << true;
        QTest::newRow("name and text") << "Intro" << "Hello" << true;
    }

    void newBlockNeedsNameAndText()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        NewBlockDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Block"));
        child<QLineEdit>(&dialog, "lineEditBlockName")->setText(name);
        child<QTextBrowser>(&dialog, "textBrowserBlockText")->setPlainText(text);
        ScriptedPrompts prompts;
        if (!accepted)
            prompts.expectMessage(QStringLiteral("Block name or text cannot be empty."));
        child<QPushButton>(&dialog, "saveButton")->click();
        QCOMPARE(dialog.result(), int(accepted ? QDialog::Accepted : QDialog::Rejected));
        if (!accepted) {
            QCOMPARE(prompts.shown().first().title, QStringLiteral("Warning"));
            return;
        }
        QCOMPARE(dialog.blockName(), name);
        // blockText() returns rich text with markup around the words, so the entered text is
        // looked for inside it instead of being compared as a whole.
        QVERIFY(dialog.blockText().contains(text));
    }

    void newBlockKeepsFormattingAndEscapeRejects()
    {
        NewBlockDialog dialog;
        auto *editor = child<QTextBrowser>(&dialog, "textBrowserBlockText");
        // A QTextBrowser is read-only by default, so the form or the dialog has to switch that off
        // before a user can type a block.
        QVERIFY(!editor->isReadOnly());
        editor->insertHtml(QStringLiteral("<p>plain <b>bold</b> <i>italic</i></p>"));
        // Qt writes bold and italic as inline styles when it exports a document as HTML, so the
        // check looks for those and not for the b and i tags that went in.
        QVERIFY(dialog.blockText().contains(QLatin1String("font-weight:700")));
        QVERIFY(dialog.blockText().contains(QLatin1String("font-style:italic")));

        ScriptedPrompts prompts;  // no warning expected
        DialogAnswerer answers;
        answers.answer([](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }

    // --- custom background ---

    void backgroundPictureIsStoredWhenKept()
    {
        const QString picture = writePicture(QStringLiteral("bg.png"), QSize(40, 30), Qt::green);
        // Created with new because the dialog deletes itself once it is finished; an object on the
        // stack would be destroyed twice. The QPointer turns null on deletion and so proves that
        // it happened.
        auto *dialog = new ChooseCustomBackground;
        QPointer<ChooseCustomBackground> guard(dialog);
        QSignalSpy spy(dialog, &ChooseCustomBackground::signal_datenVonCustomBgAnCameraUebergeben);
        ScriptedPrompts prompts;
        prompts.expectFile(picture, QStringLiteral("Open File"));
        dialog->show();
        child<QPushButton>(dialog, "pushButton_loadBackground")->click();
        QVERIFY(!child<QLabel>(dialog, "label_showBackground")->pixmap().isNull());
        child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();

        const QString stored = AppPaths::dataFolder() + QStringLiteral("/Templates/background.png");
        QCOMPARE(ChooseCustomBackground::backgroundPicturePath(), stored);
        const QImage written(stored);
        QCOMPARE(written.size(), QSize(40, 30));
        // Qt::green is the full green 0, 255, 0, and PNG keeps it exactly.
        QCOMPARE(written.pixel(5, 5), qRgb(0, 255, 0));
        QCOMPARE(spy.count(), 1);
        // The signal carries, in this order, the kind of background, the picture, the background
        // colour and the text colour. For a picture with no colour chosen, both colours arrive
        // invalid.
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("picture"));
        QCOMPARE(spy.at(0).at(1).value<QPixmap>().size(), QSize(40, 30));
        QVERIFY(!spy.at(0).at(2).value<QColor>().isValid());
        QVERIFY(!spy.at(0).at(3).value<QColor>().isValid());

        // deleteLater only posts an event, which would normally wait for the event loop. Sending
        // the deferred deletions by hand makes the dialog go away now, so the guard can be
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());

        // An existing picture is replaced.
        const QString other = writePicture(QStringLiteral("other.png"), QSize(8, 6), Qt::blue);
        auto *again = new ChooseCustomBackground;
        prompts.expectFile(other);
        child<QPushButton>(again, "pushButton_loadBackground")->click();
        child<QDialogButtonBox>(again, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(QImage(stored).size(), QSize(8, 6));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void removedOrMissingPictureWritesNothing()
    {
        const QString picture = writePicture(QStringLiteral("bg.png"), QSize(40, 30), Qt::green);
        // Needs no dialog object, so the path is known before the first dialog exists and can be
        // tested after each of the three cases.
        const QString stored = ChooseCustomBackground::backgroundPicturePath();
        ScriptedPrompts prompts;

        // Nothing loaded.
        auto *empty = new ChooseCustomBackground;
        child<QDialogButtonBox>(empty, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!QFile::exists(stored));

        // Loaded, removed, OK: no file, but the loaded picture is still handed out.
        auto *dialog = new ChooseCustomBackground;
        QSignalSpy spy(dialog, &ChooseCustomBackground::signal_datenVonCustomBgAnCameraUebergeben);
        prompts.expectFile(picture);
        child<QPushButton>(dialog, "pushButton_loadBackground")->click();
        child<QPushButton>(dialog, "pushButton_removeBackground")->click();
        child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!QFile::exists(stored));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).value<QPixmap>().size(), QSize(40, 30));

        // Cancel writes nothing and sends nothing.
        auto *cancelled = new ChooseCustomBackground;
        QPointer<ChooseCustomBackground> guard(cancelled);
        QSignalSpy none(cancelled, &ChooseCustomBackground::signal_datenVonCustomBgAnCameraUebergeben);
        prompts.expectFile(picture);
        child<QPushButton>(cancelled, "pushButton_loadBackground")->click();
        child<QDialogButtonBox>(cancelled, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!QFile::exists(stored));
        QCOMPARE(none.count(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }

    void cancelledLoadKeepsTheEarlierPicture()
    {
        const QString picture = writePicture(QStringLiteral("bg.png"), QSize(40, 30), Qt::green);
        const QString broken = TestHome::root() + QStringLiteral("/tmp/broken.png");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Plain text under a .png name, so the rejection has to come from the content and not from
        // the file extension. The file is closed before the dialog tries to read it.
        file.write("not a picture");
        file.close();

        auto *dialog = new ChooseCustomBackground;
        QSignalSpy spy(dialog, &ChooseCustomBackground::signal_datenVonCustomBgAnCameraUebergeben);
        ScriptedPrompts prompts;
        // Answers are used up in the order they are queued: the first click gets the good picture,
        // the second an empty path, which is what a cancelled file dialog returns, and the third
        // the broken file followed by its message.
        prompts.expectFile(picture).expectFile(QString()).expectFile(broken).expectMessage(
            QStringLiteral("Die Datei „broken.png“ wird nicht gelesen: sie enthält kein lesbares Bild."));
        auto *load = child<QPushButton>(dialog, "pushButton_loadBackground");
        load->click();
        load->click();  // cancelled
        load->click();  // not a picture: the box says why
        child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        // Neither the cancelled nor the failed load may replace the first picture, so both the
        // signal and the stored file must still show 40 x 30.
        QCOMPARE(spy.at(0).at(1).value<QPixmap>().size(), QSize(40, 30));
        QCOMPARE(QImage(ChooseCustomBackground::backgroundPicturePath()).size(), QSize(40, 30));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void colourTabSendsTheChosenColours()
    {
        ScriptedPrompts prompts;
        auto *dialog = new ChooseCustomBackground;
        QCOMPARE(child<QTabWidget>(dialog, "tabWidget_customizeBackground")->currentIndex(), 0);
        QSignalSpy spy(dialog, &ChooseCustomBackground::signal_datenVonCustomBgAnCameraUebergeben);
        auto *sample = child<QLabel>(dialog, "label_showBackgroundColor");

        // Three colours for three clicks, in this order: black for the background, yellow for the
        // text, and red for the text again through the button on the picture side.
        prompts.expectInput(QColor(Qt::black))
            .expectInput(QColor(Qt::yellow))
            .expectInput(QColor(Qt::red));
        child<QPushButton>(dialog, "pushButton_chooseBackgroundColor")->click();
        // Only the background has been chosen so far. The text part reads #000000 as well, which
        // is also the name QColor gives an invalid colour.
        QCOMPARE(sample->styleSheet(), QStringLiteral("background-color: #000000; color: #000000;"));
        child<QPushButton>(dialog, "pushButton_chooseFontColor")->click();
        QCOMPARE(sample->styleSheet(), QStringLiteral("background-color: #000000; color: #ffff00;"));
        // The text colour of the picture side is the same colour.
        child<QPushButton>(dialog, "pushButton_chooseFontColorPictureSide")->click();
        QCOMPARE(child<QLabel>(dialog, "label_showFontColorPicture")->styleSheet(), QStringLiteral("color: #ff0000;"));

        // The colour tab has a button box of its own; pressing OK in the other one would send the
        // picture instead.
        child<QDialogButtonBox>(dialog, "buttonBox_Color")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("color"));
        QVERIFY(spy.at(0).at(1).value<QPixmap>().isNull());
        QCOMPARE(spy.at(0).at(2).value<QColor>(), QColor(Qt::black));
        // Red replaced the yellow chosen earlier, because both text colour buttons set the same
        // value and the last choice counts.
        QCOMPARE(spy.at(0).at(3).value<QColor>(), QColor(Qt::red));
        QVERIFY(!QFile::exists(ChooseCustomBackground::backgroundPicturePath()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void colourTabWithoutChoiceOrAfterCancel()
    {
        ScriptedPrompts prompts;
        auto *dialog = new ChooseCustomBackground;
        QSignalSpy spy(dialog, &ChooseCustomBackground::signal_datenVonCustomBgAnCameraUebergeben);
        auto *sample = child<QLabel>(dialog, "label_showBackgroundColor");
        // The first prompt returns blue, the second is answered as cancelled through the false
        // argument.
        prompts.expectInput(QColor(Qt::blue)).expectInput(QVariant(), false);
        child<QPushButton>(dialog, "pushButton_chooseBackgroundColor")->click();
        // The look is remembered and compared with itself after the cancelled prompt, so this test
        // does not depend on how the style sheet is worded.
        const QString look = sample->styleSheet();
        child<QPushButton>(dialog, "pushButton_chooseBackgroundColor")->click();  // cancelled
        QCOMPARE(sample->styleSheet(), look);
        child<QDialogButtonBox>(dialog, "buttonBox_Color")->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!spy.at(0).at(2).value<QColor>().isValid());
        // No text colour was picked in this test, so the receiver gets an invalid QColor and can
        // tell "not chosen" from black.
        QVERIFY(!spy.at(0).at(3).value<QColor>().isValid());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QFont m_appFont;
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included below, after the class definition.
QIVO_TEST_MAIN(TestWidgetDialogs)
#include "tst_widgetdialogs.moc"
