// The language switch of the main window: the German translation of the English source texts.
#include "TestMain.h"

#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"

#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"

#include <QPainter>
#include <QTranslator>

#include <memory>

namespace {

// The shown text of a form object: "text", "toolTip", "placeholderText", "title" and
// "windowTitle" are properties; "tab" is the title of the page's tab, "header N" a column title.
QString shownText(Camera *camera, const QString &object, const QString &kind)
{
    // The window itself is addressed by the name "Camera"; other names are looked up inside it
    // through formObject.
    QObject *target = object == QLatin1String("Camera") ? camera : formObject(camera, object);
    // A missing object yields a marker text instead of a null access, so the comparison in texts()
    // fails with the object's name in its message.
    if (!target)
        return QStringLiteral("<no object %1>").arg(object);
    // A tab's title belongs to the QTabWidget and not to its page. The page's direct parent is the
    // tab widget's internal stack, so the loop climbs the parents and stops at the nearest
    // QTabWidget, which is the right one when tab widgets are nested. A target that is no widget
    // skips the loop and ends at the "<no tab>" marker.
    if (kind == QLatin1String("tab")) {
        auto *page = qobject_cast<QWidget *>(target);
        for (QWidget *w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(w))
                return tabs->tabText(tabs->indexOf(page));
        return QStringLiteral("<no tab>");
    }
    if (kind.startsWith(QLatin1String("header "))) {
        // The prefix "header " has seven characters, so "header 5" leaves "5", the zero-based
        // index of the sixth column. Such a row must name a QTableWidget that has a header item
        // there.
        const int column = kind.mid(7).toInt();
        return qobject_cast<QTableWidget *>(target)->horizontalHeaderItem(column)->text();
    }
    // The property is read by name through the meta-object. A name the object doesn't have gives
    // an invalid variant and so an empty string, which shows up as a mismatch against a non-empty
    // expected text.
    return target->property(kind.toLatin1().constData()).toString();
}

// Qt posts LanguageChange events to the top-level widgets when a translator is installed or
// removed, so the texts would otherwise change only in a later pass of the event loop. Delivering
// them here lets the caller compare at once. The null receiver covers all windows, and the type
// filter leaves other posted events in the queue.
void processLanguageChange()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

QPixmap clientPicture()
{
    QPixmap picture(120, 160);
    picture.fill(QColor(0x84, 0xd8, 0x5a));
    // The temporary painter is destroyed at the end of this statement, so painting has finished
    // before the pixmap is returned.
    QPainter(&picture).fillRect(20, 20, 40, 40, Qt::darkBlue);
    return picture;
}

} // namespace

// The data rows and the explanation test share one window, which must be in English when a test
// starts; initTestCase() sets this up and cleanup() restores it. The test that enters a client and
// a focus text builds a window of its own.
class TestMainWindowLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The client window's first start announces the new client database.
        m_prompts.setLenient(true);
        // The probe is loaded but never installed. It checks that the English translation is
        // available as a resource before any text is compared.
        QTranslator probe;
        QVERIFY(probe.load(QStringLiteral(":/qivo_en.qm")));
        m_camera = std::make_unique<Camera>();
        // The print page is built after the first paint; the rows start from English.
        QVERIFY(waitForConstruction(m_camera.get()));
        m_camera->form()->actionEnglish->trigger();
        processLanguageChange();
    }

    void cleanupTestCase() { m_camera.reset(); }

    // Qt Test calls this after each test function and each data row, also after a failed one. A
    // failing QCOMPARE leaves texts() early, possibly with German still active, and the next row's
    // first comparison expects English.
    void cleanup()
    {
        m_camera->form()->actionEnglish->trigger();
        processLanguageChange();
    }

    void texts_data()
    {
        // QFETCH in texts() finds the columns by these names and this type, so a rename has to be
        // made in both places.
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");

        // Object and kind together form the row's name, such as "toolButton_autoDetection
        // toolTip", which keeps two rows for one object apart. The shown texts are read as UTF-8
        // because umlauts and "…" take several bytes there; read as Latin-1, "ü" would become two
        // characters.
        const auto row = [](const char *object, const char *kind, const char *english, const char *german) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(object), QLatin1String(kind))))
                << QString::fromLatin1(object) << QString::fromLatin1(kind) << QString::fromUtf8(english)
                << QString::fromUtf8(german);
        };
        // Texts with a German translation.
        row("toolButton_Welcome", "text", "Welcome", "Willkommen");
        row("toolButton_Analyse", "text", "Analysis", "Analyse");
        row("toolButton_Ablage", "text", "Clipboard", "Ablage");
        row("toolButton_Projektion", "text", "Projection", "Senden");
        row("toolButton_Werkzeuge", "text", "Tools", "Werkzeuge");
        // The text of an action includes the "&" before its shortcut letter, so the rows check the
        // shortcut as well: x in English and B in German here.
        row("actionExit", "text", "E&xit", "&Beenden");
        row("actionStartCamera", "text", "&Start Camera", "Kamera &starten");
        row("actionAbout", "text", "&About", "Ü&ber");
        row("actionRadionc_Settings", "text", "&Radionic Settings", "&Radionik Einstellungen");
        row("menuFile", "title", "&Camera", "&Kamera");
        row("menuSettings", "title", "&Settings", "&Einstellungen");
        row("menuHelp", "title", "&Help", "&Hilfe");
        row("pushButton_continueAfterChooseDatabases", "text", "CONTINUE...", "WEITER...");
        row("toolButton_autoDetection", "text", "Database proposal", "Automatische Bestimmung");
        // Texts are compared character by character, so the trailing space and the spelling are
        // part of the expected value. A change to the form's text needs the same change here.
        row("toolButton_autoDetection", "toolTip", "QiVO analyses wich databases ",
            "QiVO analysiert, welche Datenbanken in Frage kommen könnten.\nAnzahl bei Resultate einstellen.");
        row("pushButton_ResonanzAnalyse", "toolTip", "Analyse the resonance between focus text and picture.",
            "Analysiert die Resonanz zwischen Fokus Text und Kamerabild.\nErgebnis geht in Ergebnisliste ein.");
        row("label_14_db_auswahl", "text", "Preview", "Vorschau");
        row("toolButton_pictureAnalyze", "text", "Picture Modus", "Bild Modus");
        row("takeImageButton", "text", "Analyze...", "Analysiere...");
        row("comboBox_IntesityMode", "placeholderText", "Intensity Mode", "Intensitäts-Modus");
        row("label_2", "text", "Determine the number of results ", "Ermittlung der Anzahl der Resultate ");
        // The first "tab" is the object name of the page, the second is the kind that asks for its
        // tab title.
        row("tab", "tab", "1 Overview", "1 Überblick");
        row("tab_3", "tab", "2 Database Editor", "2 Datenbanken-Editor");
        row("tab_4", "tab", "3 Global Search", "3 Globale Suche");
        row("tab_6", "tab", "5 In & Out", "5 Externe Geräte");
        row("tab_10_druck", "tab", "6 Print", "6 Druck");
        row("toolButton_InOut", "text", "    In + Out", "    Externe Geräte");
        // The leading blanks belong to the label and differ between the languages: three in
        // English, four in German.
        row("toolButton_printMenuTools", "text", "   Print", "    Druck");
        row("tab_11", "tab", "Selection", "Auswahl");
        row("label_21", "text", "Welcome to the ", "Willkommen bei ");
        row("label", "text", "Clients", "Klienten");
        row("toolButton_tutorialVideos", "text", "Tutorial Videos", "Tutorial-Videos");
        row("tab_15", "tab", "Print settings", "Druck Einstellungen");
        row("tableWidget_printSelection", "header 5", "Send", "Senden");
        row("tab_7", "tab", "1 Clipboard", "1 Ablage");
        row("tab_9", "tab", "3 Data from storage", "3 Daten aus Sicherung");
        row("toolButton_addRowTpClipboard", "text", "Add row", "Zeile hinzufügen");
        row("toolButton_loadSavedBroadcasts", "text", "Broadcasts", "Sendungen");
        row("pushButton_transferValuesFromDatabaseToAblage", "text", ">>>  Transfer choosen values to clipboard...",
            ">>>  Übernahme in die Ablage");
        // This label has one blank after ">>>" where the row above has two, which makes it a
        // different source text with its own translation, here with only two arrows.
        row("pushButton_transferValuesFromSavedDataAblage", "text", ">>> Transfer choosen values to clipboard...",
            ">> Übernahme in die Ablage");
        // German source texts and fixed texts read the same in both languages.
        row("Camera", "windowTitle", "QiVO", "QiVO");
        // For these rows the German comparison can't show that a switch took place; it only shows
        // that the switch left the text alone. The check of currentLanguage() in texts() covers
        // the switch itself.
        row("toolButton_Klient_Mainmenu", "text", "Klient", "Klient");
        row("actionDeutsch", "text", "&deutsch", "&deutsch");
        row("actionEnglish", "text", "&english", "&english");
        row("actionQiVO_light", "text", "QiVO light", "QiVO light");
        row("actionBackup_Settings", "text", "&Backup", "&Backup");
        row("actionFontScale", "text", "&Schriftgröße…", "&Schriftgröße…");
        row("tab_NeueAnalyse", "tab", "1 Analyse-Form", "1 Analyse-Form");
        row("tab_Datenbanken", "tab", "2 Datenbanken", "2 Datenbanken");
        row("tab_bildanalyseProjektion", "tab", "5 Glimora", "5 Glimora");
        row("pushButton_radionischeAnalyse", "text", "RADIONISCHE\nANALYSE", "RADIONISCHE\nANALYSE");
        row("pushButton_pixelAnalyse", "text", "Glimora\nBild-Analyse", "Glimora\nBild-Analyse");
        row("lineEdit_listWidgetDatenbanken", "placeholderText", "Suchbegriff …", "Suchbegriff …");
        row("pushButton_analysisDatabaseClearSelection", "text", "Auswahl löschen", "Auswahl löschen");
        row("label_explainAnalyseForm_3", "text", "Wähle die Datenbanken aus,\ndie du analysieren möchtest ...",
            "Wähle die Datenbanken aus,\ndie du analysieren möchtest ...");
        row("toolButton_liveVideoAnalyze", "text", "Video Modus", "Video Modus");
        // The range labels show the result range slider's values in either language.
        row("label_rangeValueLow", "text", "1", "1");
        row("toolButton_takeoverToClipboard", "text", "Übernahme in Ablage", "Übernahme in Ablage");
        row("toolButton_gotoDatenbankenEditor", "text", "    Datenbanken-Editor", "    Datenbanken-Editor");
        row("tab_5", "tab", "4 Sync Center", "4 Sync Center");
        // The print workspace's mode button keeps its title through a retranslation.
        row("pushButton_finalPrint", "text", "Bearbeiten", "Bearbeiten");
        row("tableWidget_printSelection", "header 0", "Ergebnis", "Ergebnis");
        row("label_15", "text", "Ablage", "Ablage");
        row("checkBox_massenwahlDataFromDatabase", "text", "Alle", "Alle");
    }

    // Each row goes from English to German and back. The way back catches a text that is
    // translated once but doesn't return to its English form.
    void texts()
    {
        QFETCH(QString, object);
        QFETCH(QString, kind);
        QFETCH(QString, english);
        QFETCH(QString, german);
        Camera *camera = m_camera.get();

        QCOMPARE(shownText(camera, object, kind), english);
        camera->form()->actionDeutsch->trigger();
        processLanguageChange();
        QCOMPARE(camera->currentLanguage(), QStringLiteral("deutsch"));
        QCOMPARE(shownText(camera, object, kind), german);
        camera->form()->actionEnglish->trigger();
        processLanguageChange();
        QCOMPARE(shownText(camera, object, kind), english);
    }

    // The explanation is a long rich text, so it is checked by characteristic phrases instead of
    // by a full comparison in the table.
    void externalDevicesExplanation()
    {
        const QString english = m_camera->form()->label_19->text();
        QVERIFY(english.contains(QStringLiteral("External devices and energy sources")));
        m_camera->form()->actionDeutsch->trigger();
        processLanguageChange();
        const QString german = m_camera->form()->label_19->text();
        QVERIFY(german.contains(QStringLiteral("Externe Geräte und Energiequellen")));
        QVERIFY(german.contains(QStringLiteral("Die Verlinkung erfolgt über ein Foto und eine radionische Rate.")));
        // Searching for "<p" also counts paragraphs that carry attributes, while closing "</p>"
        // tags don't match. Equal counts mean the translation keeps the paragraph structure.
        QCOMPARE(german.count(QStringLiteral("<p")), english.count(QStringLiteral("<p")));
    }

    // The form's retranslation would empty the typed focus text and the client labels.
    void typedFocusTextAndClientSurvive()
    {
        // A separate window keeps the client and the typed text out of the one the other tests
        // share.
        Camera camera;
        Ui_Camera *form = camera.form();
        camera.showCurrentClient(QStringLiteral("Max Muster"), QStringLiteral("Max Muster\n12.03.1970"), clientPicture());
        // The configuration tab opens for a chosen client; the text is put in as typed.
        form->textEdit->insertPlainText(QStringLiteral("Leber und Galle"));
        // Full equality also shows that the field held nothing before the insertion, so the loop
        // below starts from a known text.
        QCOMPARE(form->textEdit->toPlainText(), QStringLiteral("Leber und Galle"));

        // The sequence covers a change in both directions, and the client's name, details and
        // pictures must outlast each one along with the focus text.
        for (QAction *language : {form->actionDeutsch, form->actionEnglish, form->actionDeutsch}) {
            language->trigger();
            processLanguageChange();
            QCOMPARE(form->textEdit->toPlainText(), QStringLiteral("Leber und Galle"));
            QCOMPARE(form->label_textKlientSideBarLeft->text(), QStringLiteral("Max Muster"));
            QCOMPARE(form->label_clientDataConfiguration->text(), QStringLiteral("Max Muster\n12.03.1970"));
            QVERIFY(!form->label_bildKlientSidebarLeft->pixmap().isNull());
            QVERIFY(!form->label_clientPictureConfiguration->pixmap().isNull());
        }
        // The pictures fit into 80 % of their labels.
        const QPixmap shown = form->label_bildKlientSidebarLeft->pixmap();
        // The extra pixel allows for rounding: a label 101 wide gives 80.8 + 1 = 81.8, so a
        // picture rounded up to 81 still passes.
        QVERIFY(shown.width() <= form->label_bildKlientSidebarLeft->width() * 0.8 + 1);
        QVERIFY(shown.height() <= form->label_bildKlientSidebarLeft->height() * 0.8 + 1);

        // The configuration page's picture fits the room inside its label's margin, also where
        // the layout leaves the label no more than its least height (a laptop's screen).
        QLabel *configuration = form->label_clientPictureConfiguration;
        // With a margin of zero the room below would equal the whole contents rectangle, and the
        // loop would no longer test the margin.
        QVERIFY(configuration->margin() > 0);
        for (const int height : {configuration->minimumHeight(), 200}) {
            // The size is set by hand, past the layout. Since processLanguageChange() delivers
            // only language events, a posted layout request stays queued and doesn't undo it
            // before the picture is measured.
            configuration->resize(240, height);
            form->actionEnglish->trigger();
            processLanguageChange();
            const QPixmap picture = configuration->pixmap();
            // contentsRect() leaves out the frame but not the label's margin, so the margin is
            // taken off each side. A frameless label of 240 × 200 with a margin of 10 would leave
            // 220 × 180.
            const QRect room = configuration->contentsRect().adjusted(configuration->margin(), configuration->margin(),
                                                                      -configuration->margin(), -configuration->margin());
            // The null check is needed because an absent picture measures 0 × 0 and would fit any
            // room. The message reports the picture's size and the room's size.
            QVERIFY2(!picture.isNull() && picture.width() <= room.width() && picture.height() <= room.height(),
                     qPrintable(QStringLiteral("Bild %1 × %2 in %3 × %4")
                                    .arg(picture.width())
                                    .arg(picture.height())
                                    .arg(room.width())
                                    .arg(room.height())));
        }

        // An untouched focus field gets the form's empty document with its placeholder.
        form->textEdit->clear();
        form->actionEnglish->trigger();
        processLanguageChange();
        // toPlainText() never includes the placeholder, so the empty content and the placeholder
        // are checked separately.
        QVERIFY(form->textEdit->toPlainText().isEmpty());
        QCOMPARE(form->textEdit->placeholderText(), QStringLiteral("- optional -"));
    }

private:
    // Declared before the window, so it is constructed first and destroyed last, and outlives the
    // window even if cleanupTestCase() hasn't released it.
    ScriptedPrompts m_prompts;
    // Held by pointer so that initTestCase() can make the prompts lenient before the window is
    // built.
    std::unique_ptr<Camera> m_camera;
};

// The Q_OBJECT class is defined in this source file, so its generated moc code has to be included
// after the class; without it the test slots have no meta-object and the program doesn't link.
QIVO_TEST_MAIN(TestMainWindowLanguage)
#include "tst_mainwindow_language.moc"
