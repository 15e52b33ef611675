// The main window at the largest type (150 %) on a laptop's screen and at the window's own size,
// with a client whose name is long: started with the largest type stored, and set to it through
// Einstellungen → Schriftgröße. The pages the practitioner works on show their texts whole, the
// analysis can be started, the clients' names on the welcome page and in the register are not
// cut while other columns keep room they do not need, the database editor's pages and the print
// page keep their texts, the type of every control grows with the type chosen, and the dialogs
// the client page and the backup open hold their paragraphs whole.
// The same executable runs on a screen of 1920×1080 (the window at its own size, 1134×803) and on
// one of 1366×768 (maximised and at its own size). QIVO_LEGIBILITY_PICTURES=<folder> saves a
// picture of every state looked at.
#include "../clients/ClientDbFixture.h"
#include "../databases/ProFixture.h"
#include "DialogAnswerer.h"
#include "LegibilityCheck.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"
#include "WindowTour.h"

#include "app/AppTheme.h"
#include "app/Prompt.h"
#include "app/QivoApplication.h"
#include "app/WindowFrame.h"
#include "app/core/AppPaths.h"
#include "app/core/AppTypography.h"
#include "clients/core/ClientDatabasePaths.h"
#include "clients/core/KlientStruct.h"
#include "databases/GlobaleSuche.h"
#include "capture/ExternDevices.h"
#include "editor/Editor.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"
#include "ui_Editor.h"
#include "widgets/ShortenedToolButton.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QTableView>
#include <QTextEdit>
#include <QtMath>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Too long to be shown whole everywhere, so the welcome page's and the register's width checks
// pass over it. It is there to press on the layouts while the usual names beside it have to stay
// whole.
const QString kLongSurname = QStringLiteral("Müller-Lüdenscheidt von Großkopf-Ähle");
const QString kLongFirstName = QStringLiteral("Ann-Kathrin Sophie");
// Clients whose names are of a usual length: their buttons and cells show them whole.
const QStringList kUsualNames = {QStringLiteral("Muster, Erika"), QStringLiteral("Großkopf, Jürgen"),
                                 QStringLiteral("Anonym, Klient")};

// Decides which rows pagesWholeAtTheLargestType_data() offers. A screen exactly 1366 wide counts
// as a laptop's, one of 1920 does not.
bool onLaptopScreen()
{
    return QGuiApplication::primaryScreen()->size().width() <= 1366;
}

// The register, the databases of the editor (names that ask for a wide tree, entries with long
// descriptions) and the program's settings of a home.
void prepareHome()
{
    // The table and its index come before the rows that go into them. insertSql() is given the
    // first name before the surname, while kUsualNames hold "surname, first name" as the welcome
    // page's buttons show them. A client added here with a usual name belongs in that list too, or
    // its button is not checked.
    QVERIFY(ClientDbFixture::run(clientDatabaseFilePath(),
                                 {ClientDbFixture::currentTableSql(), ClientDbFixture::uniqueIndexSql(),
                                  ClientDbFixture::insertSql(QStringLiteral("1"), QStringLiteral("Erika"),
                                                             QStringLiteral("Muster")),
                                  ClientDbFixture::insertSql(QStringLiteral("2"), QStringLiteral("Klient"),
                                                             QStringLiteral("Anonym")),
                                  ClientDbFixture::insertSql(QStringLiteral("3"), QStringLiteral("Jürgen"),
                                                             QStringLiteral("Großkopf")),
                                  ClientDbFixture::insertSql(QStringLiteral("4"), kLongFirstName, kLongSurname)}));
    const QString folder = AppPaths::ensureFolder(AppPaths::Folder::Databases);
    QList<QStringList> oils;
    for (const char *name : {"Bergamotte", "Cajeput", "Eukalyptus", "Fichtennadel", "Geranie"})
        oils << QStringList{QString::fromUtf8(name),
                            QStringLiteral("Fruchtig-frisch; stimmungsaufhellend; macht die Haut lichtempfindlich."),
                            QStringLiteral("Sendetext")};
    // databaseEditor() looks this file up in the tree by exactly this name, so the two places
    // change together.
    ProFixture::writeDatabase(folder + QStringLiteral("/Aetherische_Oele.pro"), QStringLiteral("table1"), oils);
    // One entry is enough in each: these two files are wanted for their long names in the tree,
    // and no check opens them.
    for (const char *name : {"Astrologische_Haeuser_und_Achsen.pro", "Chinesische_Schriftzeichen_der_Elemente.pro"})
        ProFixture::writeDatabase(folder + QLatin1Char('/') + QString::fromUtf8(name), QStringLiteral("table1"),
                                  {{QStringLiteral("Eintrag"), QStringLiteral("Beschreibung"), QString()}});
    skipFirstDataSet();
}

// The same person as row 4 of the register written by prepareHome(); number and names have to
// agree with that row.
KlientStruct longNamedClient()
{
    KlientStruct client;
    client.nummer = 4;
    client.anrede = QStringLiteral("Frau");
    client.vorname = kLongFirstName;
    client.nachname = kLongSurname;
    client.geburtsdatum = QStringLiteral("17.08.1964");
    client.strasse = QStringLiteral("Lindenweg 12");
    client.postleitzahl = QStringLiteral("12345");
    client.wohnort = QStringLiteral("Musterstadt");
    return client;
}

// Sets the type as the practitioner does: Einstellungen → Schriftgröße.
bool chooseFontScale(Camera *camera, int percent)
{
    // The answer is registered before the action is triggered, so that it is ready when the dialog
    // opens.
    DialogAnswerer dialogs;
    bool chosen = false;
    dialogs.answer([&](QDialog *dialog) {
        if (auto *slider = dialog->findChild<QSlider *>()) {
            // The slider counts in percent, so 150 stands for the factor 1.5 that the stored
            // setting uses.
            slider->setValue(percent);
            chosen = DialogAnswerer::clickButtonIn(dialog, QStringLiteral("OK"));
        }
        // With no slider or no OK button the dialog is closed all the same, so that it does not
        // stay open. The caller then gets false and stops there.
        if (!chosen)
            dialog->reject();
    });
    camera->form()->actionFontScale->trigger();
    // The new type changes the size hints, so the layouts come to rest before the caller measures
    // anything.
    settleWindow(camera);
    return chosen;
}

// What the widget's ancestors below `window` leave of it, in window coordinates.
QRect visibleRect(const QWidget *widget, const QWidget *window)
{
    // The whole widget is cut by one ancestor after another and at last by the window. A button 40
    // px high at y = 780 in a window 803 px high keeps the rows 780 to 802, thus 23 px. Outside
    // the visible part the result is empty, so a comparison with a size hint fails as it should.
    // Siblings lying on top are not taken into account.
    QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        area &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    return area & window->rect();
}

} // namespace

// Runs one data-driven test: each row builds a home and a window at 150 %, then leads that window
// through its pages and dialogs. The page methods share the Camera and gather what they find in
// m_failures instead of stopping, so that one run lists the faults of all pages; the verdict comes
// at the end of the row. Several of them put the tab or mode they changed back, so that the next
// method meets a known state.
class TestLargeType : public QObject
{
    Q_OBJECT

private:
    // Filled by look() and fail(), emptied at the start of each row and judged at its end.
    QStringList m_failures;
    // The tag of the current row, which starts the file name of each picture.
    QString m_size;
    // Counts only pictures that are saved. The number keeps them in the order of the tour and
    // keeps two pictures of the same state apart.
    int m_pictures = 0;

    // The legibility check of the window in the state `state`, and a picture of it.
    void look(const QString &state, QWidget *window)
    {
        // Both the picture and the check need the final geometry, not that of a layout still under
        // way.
        settleWindow(window);
        const QString folder = qEnvironmentVariable("QIVO_LEGIBILITY_PICTURES");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            // Runs of characters awkward in a file name become one underscore, while umlauts stay.
            // The first picture of the row "1134x803, mit 150 % gestartet" on the welcome page is
            // thus saved as 1134x803_mit_150_gestartet-01-Willkommen.png.
            QString name = QStringLiteral("%1-%2-%3.png").arg(m_size).arg(++m_pictures, 2, 10, QLatin1Char('0')).arg(state);
            name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9äöüÄÖÜß.-]+")), QStringLiteral("_"));
            window->grab().save(QDir(folder).filePath(name));
        }
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(state, window))
            m_failures << failure.toString();
    }

    // Notes a failure that the general check in look() does not know of, as "state | what". An
    // empty `what` adds nothing.
    void fail(const QString &state, const QString &what)
    {
        if (!what.isEmpty())
            m_failures << state + QStringLiteral(" | ") + what;
    }

    void welcomePage(Camera *camera)
    {
        Ui_Camera *form = camera->form();
        form->toolButton_Welcome->click();
        look(QStringLiteral("Willkommen"), camera);
        int found = 0;
        // The button keeps its whole text beside the one it shows, and a difference between the
        // two means it was shortened. Buttons of other clients, the long name among them, may be
        // shortened and are passed over.
        for (ShortenedToolButton *button : form->widget_15->findChildren<ShortenedToolButton *>()) {
            if (!kUsualNames.contains(button->wholeText()))
                continue;
            ++found;
            if (button->text() != button->wholeText())
                fail(QStringLiteral("Willkommen"),
                     QStringLiteral("Klient \"%1\" gekürzt zu \"%2\" (%3 px breit, braucht %4)")
                         .arg(button->wholeText(), button->text())
                         .arg(button->width())
                         .arg(button->sizeHint().width()));
        }
        // Without this count a page that shows no clients at all would pass, since the loop would
        // have nothing to compare.
        if (found != kUsualNames.size())
            fail(QStringLiteral("Willkommen"), QStringLiteral("%1 von %2 Klienten gezeigt").arg(found).arg(kUsualNames.size()));
    }

    void analysisConfiguration(Camera *camera)
    {
        Ui_Camera *form = camera->form();
        form->toolButton_Analyse->click();
        form->tabWidget_analyseBereich->setCurrentWidget(form->tab_Konfiguration);
        // Both modes are gone through, because the tab is judged in the state each of them leaves
        // it in.
        for (QToolButton *mode : {form->toolButton_liveVideoAnalyze, form->toolButton_pictureAnalyze}) {
            mode->click();
            const QString state = QStringLiteral("Analyse – 3 Konfiguration – ") + mode->text();
            look(state, camera);
            // The start button is there to be reached, scrolled to where the tab scrolls.
            QPushButton *start = form->takeImageButton;
            // The walk goes up to the top, so that with scroll areas inside one another each of
            // them brings the button into view.
            for (QWidget *up = start->parentWidget(); up; up = up->parentWidget())
                if (auto *scroll = qobject_cast<QScrollArea *>(up))
                    scroll->ensureWidgetVisible(start);
            // The visible part is measured below, so the scrolling has to be finished first.
            settleWindow(camera);
            // The focus field holds a whole line of its text.
            QTextEdit *focus = form->textEdit;
            // The document's margin lies above and below the text, hence twice; it is a fraction
            // in Qt and is rounded up. A line spacing of 24 px and a margin of 4 px ask for 32 px.
            const int line = focus->fontMetrics().lineSpacing() + 2 * qCeil(focus->document()->documentMargin());
            if (focus->viewport()->height() < line)
                fail(state, QStringLiteral("Fokus-Feld %1 px hoch, eine Zeile braucht %2")
                                .arg(focus->viewport()->height())
                                .arg(line));
            // The size hint is what the button needs for its whole text. Comparing it with the
            // visible part finds a button squeezed by its layout as well as one cut off by the
            // edge of a scroll area. A hidden button still has a geometry, so isVisible() is asked
            // too.
            const QRect shown = visibleRect(start, camera);
            const QSize need = start->sizeHint();
            if (!start->isVisible() || shown.width() < need.width() || shown.height() < need.height())
                fail(state, QStringLiteral("\"%1\" %2 × %3 px sichtbar, braucht %4 × %5")
                                .arg(start->text())
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(need.width())
                                .arg(need.height()));
        }
        // Leaves the page in the live mode, whichever mode the loop ended with.
        form->toolButton_liveVideoAnalyze->click();
    }

    void clientRegister(Camera *camera)
    {
        Ui_Camera *form = camera->form();
        form->toolButton_Klient_Mainmenu->click();
        look(QStringLiteral("Klient"), camera);
        auto *table = form->page_09_Klienten->findChild<QTableView *>(QStringLiteral("tableView"));
        QVERIFY(table && table->model());
        QAbstractItemModel *model = table->model();
        QHeaderView *header = table->horizontalHeader();
        // The cells' widths are reckoned with the table's own font, the titles' with the header's,
        // as the two may differ in size.
        const QFontMetrics metrics(table->font());
        int surname = -1;
        for (int column = 0; column < model->columnCount(); ++column) {
            // Columns are found by their title, so their order in the model does not matter.
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            if (title == QLatin1String("Nachname"))
                surname = column;
            if (title != QLatin1String("Nummer") && title != QLatin1String("Anrede"))
                continue;
            // A column of short values no wider than half again what its title and values need.
            int need = QFontMetrics(header->font()).horizontalAdvance(title) + 28;
            for (int row = 0; row < model->rowCount(); ++row)
                need = qMax(need, metrics.horizontalAdvance(model->index(row, column).data().toString()) + 16);
            // Half again as wide is still accepted, reckoned in whole numbers: for a need of 108
            // px a column of 162 px passes (324 against 324) and one of 163 px fails (326). Room
            // wasted here is missing in the column of the surnames.
            if (2 * header->sectionSize(column) > 3 * need)
                fail(QStringLiteral("Klient"), QStringLiteral("Spalte \"%1\" %2 px breit, braucht %3")
                                                   .arg(title)
                                                   .arg(header->sectionSize(column))
                                                   .arg(need));
        }
        // Without the column of the surnames the loop below would have no section to measure.
        QVERIFY(surname >= 0);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString name = model->index(row, surname).data().toString();
            // The long surname may be cut; only the usual ones have to fit.
            if (name == kLongSurname)
                continue;
            const int need = metrics.horizontalAdvance(name) + 12;
            if (header->sectionSize(surname) < need)
                fail(QStringLiteral("Klient"), QStringLiteral("Nachname \"%1\" in %2 px, braucht %3")
                                                   .arg(name)
                                                   .arg(header->sectionSize(surname))
                                                   .arg(need));
        }
        // The new client's dialog.
        DialogAnswerer dialogs;
        // Tells whether a dialog opened at all. If the button is missing or opens nothing, this
        // stays false and is reported below, where otherwise the dialog would go unchecked in
        // silence.
        bool shown = false;
        dialogs.answer([&](QDialog *dialog) {
            shown = true;
            look(QStringLiteral("Neuen Klienten anlegen"), dialog);
            dialog->reject();
        });
        if (auto *add = form->page_09_Klienten->findChild<QPushButton *>(QStringLiteral("pushButton_addClient")))
            add->click();
        dialogs.discardUnused();
        if (!shown)
            fail(QStringLiteral("Klient"), QStringLiteral("\"Neuen Klienten anlegen\" nicht geöffnet"));
    }

    void filing(Camera *camera)
    {
        Ui_Camera *form = camera->form();
        form->toolButton_Ablage->click();
        QTabWidget *tabs = form->tabWidgetAblage;
        // The tabs are counted at run time, so a tab added to the page is looked at without a
        // change here.
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            look(QStringLiteral("Ablage – ") + tabs->tabText(i), camera);
        }
        tabs->setCurrentIndex(0);
    }

    // Opens the tool tab that holds the widget `inside`, found by its ancestry and not by index or
    // title, so that moving a tab does not matter. If no tab holds it, the current one stays.
    void toolPage(Camera *camera, QWidget *inside)
    {
        QTabWidget *tools = camera->form()->tabWidget_Werkzeuge;
        camera->form()->toolButton_Werkzeuge->click();
        for (int i = 0; i < tools->count(); ++i)
            if (tools->widget(i)->isAncestorOf(inside))
                tools->setCurrentIndex(i);
        settleWindow(camera);
    }

    void databaseEditor(Camera *camera)
    {
        Editor *editor = camera->editorWidget();
        QVERIFY(editor && editor->editorRoot());
        toolPage(camera, editor);
        QTreeWidgetItem *root = editor->editorRoot();
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text(0) == QLatin1String("Aetherische_Oele.pro")) {
                // Making an item current from code does not emit the tree's click signal, so the
                // editor's own handler is called by hand after it, as a click would lead to it.
                editor->form()->treeWidget->setCurrentItem(root->child(i));
                editor->itemClicked(root->child(i), 0);
            }
        look(QStringLiteral("Datenbank-Editor"), camera);
        // The entries' descriptions stand whole in the table's view beside the tree.
        QTableView *table = editor->form()->tableView;
        QHeaderView *header = table->horizontalHeader();
        for (int column = 0; column < header->count(); ++column) {
            if (table->model()->headerData(column, Qt::Horizontal).toString() != QLatin1String("Beschreibung"))
                continue;
            // The right edge of the column in the viewport's coordinates: starting at 220 px and
            // 500 px wide it reaches 720 px, which a viewport of 700 px would cut.
            const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
            if (right > table->viewport()->width())
                fail(QStringLiteral("Datenbank-Editor"), QStringLiteral("\"Beschreibung\" reicht bis %1 px, die Tabelle zeigt %2")
                                                             .arg(right)
                                                             .arg(table->viewport()->width()));
        }
        for (QToolButton *page : {editor->form()->toolButton_chooseExcel, editor->form()->toolButton_chooseNumberGenerator,
                                  editor->form()->toolButton_chooseOrganizer}) {
            page->click();
            look(QStringLiteral("Datenbank-Editor – ") + page->text(), camera);
        }
        // Back to the editor's page, after the three others have been shown.
        editor->form()->toolButton_chooseEditor->click();
    }

    void otherTools(Camera *camera)
    {
        toolPage(camera, camera->externDevicesWidget());
        look(QStringLiteral("Externe Geräte"), camera);
        GlobaleSuche *search = camera->globaleSuche();
        toolPage(camera, search);
        look(QStringLiteral("Globale Suche"), camera);
        // The print page is a tab of its own and can be named directly. The tools are already the
        // open page, through toolPage() just before.
        camera->form()->tabWidget_Werkzeuge->setCurrentWidget(camera->form()->tab_10_druck);
        look(QStringLiteral("Druck"), camera);
    }

    // The sizes in pixels of the texts and tick boxes whose size a style sheet of their own
    // names: the print page's buttons and its options' titles, the sidebar's note where the
    // camera is missing, the tick boxes of the database tree and of the search results' header.
    QMap<QString, int> typeSizes(Camera *camera)
    {
        // Keyed by a description with the widget's text, so that a measurement before the change
        // can be matched with one after it. Widgets with the same key share one entry, and the
        // last one measured counts.
        QMap<QString, int> sizes;
        const auto font = [&sizes](const QString &what, QWidget *widget) {
            // A style sheet's font reaches a widget when it is polished, which may not have
            // happened yet on a page never shown. QFontInfo then gives pixels even where the font
            // was set in points, for which QFont::pixelSize() would return -1.
            widget->ensurePolished();
            sizes.insert(what, QFontInfo(widget->font()).pixelSize());
        };
        for (QPushButton *button : camera->form()->tab_10_druck->findChildren<QPushButton *>())
            if (!button->text().isEmpty())
                font(QStringLiteral("Druck, ") + button->text(), button);
        if (QLabel *badge = camera->ablageBadge())
            font(QStringLiteral("Seitenleiste, Zahl der Ablage"), badge);
        for (QLabel *label : camera->findChildren<QLabel *>(QStringLiteral("druckOptionsSectionLabel")))
            font(QStringLiteral("Druckoptionen, ") + label->text(), label);
        // The note is told from the sidebar's other labels by how its text begins. simplified()
        // turns line breaks into spaces, which keeps the key on one line.
        for (QLabel *label : camera->form()->sideBar_left->findChildren<QLabel *>())
            if (label->text().startsWith(QStringLiteral("Keine Kamera")))
                font(QStringLiteral("Seitenleiste, ") + label->text().simplified(), label);
        QTreeWidget *tree = camera->form()->treeWidget;
        // The first item with a tick box is enough, as all of them would write to the same key.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if (!((*it)->flags() & Qt::ItemIsUserCheckable))
                continue;
            QStyleOptionViewItem option;
            option.initFrom(tree);
            // A row larger than a tick box should need, so that the style is not led to shrink the
            // box to fit.
            option.rect = QRect(0, 0, 400, 60);
            // Without this feature the style reserves no place for a tick box and there would be
            // nothing to measure.
            option.features = QStyleOptionViewItem::HasCheckIndicator;
            sizes.insert(QStringLiteral("Datenbankbaum, Häkchenfeld"),
                         tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree).height());
            break;
        }
        if (auto *results = camera->globaleSuche()->findChild<QTableView *>()) {
            QHeaderView *header = results->horizontalHeader();
            // The header's tick box is no widget of its own, so its size is asked of the header's
            // style, where a style sheet's size for it would take effect.
            QStyleOptionButton option;
            option.initFrom(header);
            sizes.insert(QStringLiteral("Suchergebnisse, Häkchenfeld der Kopfzeile"),
                         header->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, header).height());
        }
        return sizes;
    }

    void backupDialogs(Camera *camera)
    {
        DialogAnswerer dialogs;
        dialogs.setLenient(true);
        // The same dialog is opened as the settings and as the first setup, each with a fresh
        // answer registered before it opens.
        for (bool setup : {false, true}) {
            dialogs.answer([&](QDialog *dialog) {
                look(setup ? QStringLiteral("Backup einrichten") : QStringLiteral("Backup"), dialog);
                dialog->reject();
            });
            camera->openBackupSettingsDialog(setup);
        }
        // The offer at a start, in its real box; the settings' dialog it leads to is left.
        PromptHandler *scripted = Prompt::setHandler(nullptr);
        // Puts the scripted handler back however the function is left, so that later rows do not
        // meet real boxes.
        const auto back = qScopeGuard([scripted] { Prompt::setHandler(scripted); });
        dialogs.answer([&](QDialog *dialog) {
            look(QStringLiteral("Backup-Service"), dialog);
            dialog->reject();
        });
        camera->maybeOfferBackupSetup();
        dialogs.discardUnused();
    }

private slots:
    void initTestCase() { applyAppTypography(qApp, 1.0); }
    void init() { TestHome::reset(); }
    // The type belongs to the whole application and outlives the window. It is set back after
    // every row, failed ones included, so that a row that sets the type itself begins at 100 %.
    void cleanup() { applyAppTypography(qApp, 1.0); }

    void pagesWholeAtTheLargestType_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("stored");  // started with the type stored, else set to it
        // The screen is fixed for the process, so only rows that fit it are offered: three on a
        // laptop's screen, two on a larger one. Maximised windows are tried on the laptop's screen
        // only.
        if (onLaptopScreen()) {
            QTest::newRow("1366x768 maximiert, mit 150 % gestartet") << true << true;
            QTest::newRow("1366x768 maximiert, auf 150 % gestellt") << true << false;
            QTest::newRow("1366x768 Vorgabegröße, mit 150 % gestartet") << false << true;
        } else {
            QTest::newRow("1134x803, mit 150 % gestartet") << false << true;
            QTest::newRow("1134x803, auf 150 % gestellt") << false << false;
        }
    }

    void pagesWholeAtTheLargestType()
    {
        QFETCH(bool, maximised);
        QFETCH(bool, stored);
        // Qt Test uses the same object for all rows, so what the row before left is cleared first.
        m_failures.clear();
        m_pictures = 0;
        m_size = QString::fromUtf8(QTest::currentDataTag());
        // The home has to be complete before the window is built, which finds its register,
        // databases and settings there.
        prepareHome();
        if (stored) {
            // Stored and applied before the window exists, so that its widgets are built with the
            // large type from the start. The other rows build it at 100 % and have to grow
            // afterwards.
            writeFontScale(appSettingsFilePath(), 1.5);
            applyAppTypography(qApp, 1.5);
        }
        // Owned here, so the window is also destroyed when a check below ends the row early.
        const std::unique_ptr<Camera> camera = constructMainWindow();
        chooseClient(camera.get(), longNamedClient());
        camera->show();
        settleWindow(camera.get());
        if (maximised) {
            camera->setWindowState(Qt::WindowMaximized);
        } else {
            // A window may come up maximised, so that state is taken away before the size is set.
            // The 803 px are more than the height of a screen of 1366×768, hence the fitting that
            // follows.
            camera->setWindowState(Qt::WindowNoState);
            camera->setGeometry(QRect(QPoint(0, 0), QSize(1134, 803)));
            fitWindowIntoScreen(camera.get());
        }
        settleWindow(camera.get());
        if (!stored) {
            // Set to the largest type, what names a size of its own grows with the rest.
            const QMap<QString, int> before = typeSizes(camera.get());
            QVERIFY(chooseFontScale(camera.get(), 150));
            const QMap<QString, int> after = typeSizes(camera.get());
            // The same widgets have to be found both times, or a size before would be compared
            // with a missing one, which reads as 0.
            QCOMPARE(after.keys(), before.keys());
            // Guards against a comparison that passes because hardly anything was found to
            // compare.
            QVERIFY(before.size() >= 9);
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                if (20 * after.value(it.key()) < 27 * it.value())
                    fail(QStringLiteral("Schriftgröße 150 %"), QStringLiteral("%1: %2 px, bei 100 % %3 px")
                                                                  .arg(it.key())
                                                                  .arg(after.value(it.key()))
                                                                  .arg(it.value()));
        }
        // Both ways have to have arrived at 150 % before the pages are judged. The bound is a
        // little lower, as the factor is a floating-point number and may not come back as exactly
        // 1.5.
        QVERIFY(detectFontScale() > 1.49);

        // From here on all steps work on the same window, each opening its page by itself.
        welcomePage(camera.get());
        analysisConfiguration(camera.get());
        clientRegister(camera.get());
        filing(camera.get());
        databaseEditor(camera.get());
        otherTools(camera.get());
        backupDialogs(camera.get());

        // The same text can be noted more than once for a state; it is listed and counted once.
        m_failures.removeDuplicates();
        for (const QString &failure : std::as_const(m_failures))
            qInfo("%s", qPrintable(failure));
        // One verdict for the row, given after all pages have been seen, with the single failures
        // already in the log.
        QVERIFY2(m_failures.isEmpty(), qPrintable(QStringLiteral("%1 failures, listed above").arg(m_failures.size())));
    }
};

// As the program: the application object fits every window it shows into the screen.
QIVO_TEST_MAIN_WITH(QivoApplication, TestLargeType)
#include "tst_largetype.moc"
