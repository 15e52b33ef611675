// Windows a practitioner meets on a usual screen: whole buttons and a usable preview in the
// picture mode of the analysis, framed buttons in the boxes the pages open, distinguishable
// database names, a picture-source dialog whose parts do not overlap, sending fields wide enough
// for their content, every window inside the screen and German texts in the boxes. The same
// executable runs on a screen of 1920×1080 and on one of 1366×768.
// QIVO_FIT_PICTURES=<folder> saves a picture of each window looked at.
#include "../analysis/FollowUpFixture.h"
#include "../databases/ProFixture.h"
#include "DialogAnswerer.h"
#include "EnglishTextCheck.h"
#include "LegibilityCheck.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"
#include "WindowTour.h"

#include "analysis/TestWiederholung.h"
#include "capture/BildanalyseCaptureDialog.h"
#include "clients/Klient.h"
#include "databases/DBChecker.h"
#include "databases/GlobaleSuche.h"
#include "documents/Print_Setup.h"
#include "editor/Editor.h"
#include "capture/ExternDevices.h"
#include "network/SyncCenter.h"
#include "sending/Senden.h"
#include "app/AppTheme.h"
#include "app/QivoApplication.h"
#include "app/WindowFrame.h"
#include "app/core/AppPaths.h"
#include "clients/core/KlientStruct.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"
#include "ui_TestWiederholung.h"

#include <QDir>
#include <QScopeGuard>
#include <QToolButton>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTranslator>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTest>

#include <functional>

namespace {

QString screenName()
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Saves a picture of the window when QIVO_FIT_PICTURES names a folder.
void look(const QString &name, QWidget *window)
{
    const QString folder = qEnvironmentVariable("QIVO_FIT_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(screenName() + QLatin1Char('-') + name + QStringLiteral(".png")));
}

KlientStruct erikaMuster()
{
    KlientStruct client;
    client.nummer = 1;
    client.anrede = QStringLiteral("Frau");
    client.vorname = QStringLiteral("Erika");
    client.nachname = QStringLiteral("Muster");
    return client;
}

// The main window with a client, shown un-maximised at its own (the form's) size.
std::unique_ptr<Camera> mainWindowAtDefaultSize()
{
    skipFirstDataSet();
    std::unique_ptr<Camera> camera = constructMainWindow();
    chooseClient(camera.get(), erikaMuster());
    camera->show();
    settleWindow(camera.get());
    camera->setWindowState(Qt::WindowNoState);
    settleWindow(camera.get());
    return camera;
}

// What the widget's ancestors below `window` leave of it, in window coordinates.
QRect visibleRect(QWidget *widget, QWidget *window)
{
    QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        area &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    return area & window->rect();
}

// Empty when the button shows its whole text; else why not.
QString wholeButton(QPushButton *button, QWidget *window)
{
    const QSize need = button->sizeHint();
    const QRect shown = visibleRect(button, window);
    if (shown.width() >= need.width() && shown.height() >= need.height())
        return QString();
    return QStringLiteral("%1 \"%2\": %3 × %4 px sichtbar, braucht %5 × %6")
        .arg(button->objectName(), button->text())
        .arg(shown.width())
        .arg(shown.height())
        .arg(need.width())
        .arg(need.height());
}

// Empty when the window, frame included, lies inside its screen's available area; else where.
QString insideScreen(QWidget *window)
{
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (available.contains(frame))
        return QString();
    return QStringLiteral("%1 \"%2\" liegt bei %3,%4 %5 × %6, der Bildschirm bietet %7 × %8")
        .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle())
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(available.width())
        .arg(available.height());
}

// Empty when the button's edge stands out from what surrounds it in its window (as a frame or
// as a face of its own colour); else why not.
QString framed(QPushButton *button)
{
    QWidget *window = button->window();
    const QImage shot = window->grab().toImage();
    const QRect outer(button->mapTo(window, QPoint(0, 0)), button->size());
    const QRgb around = LegibilityCheck::dominantColour(shot.copy(outer.adjusted(-3, -3, 3, 3) & shot.rect()));
    const QImage picture = shot.copy(outer);
    int edge = 0;
    int standing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qMin(qMin(x, picture.width() - 1 - x), qMin(y, picture.height() - 1 - y)) >= 3)
                continue;
            ++edge;
            standing += LegibilityCheck::colourDistance(picture.pixel(x, y), around) > 24 ? 1 : 0;
        }
    }
    if (standing * 5 >= edge)
        return QString();
    return QStringLiteral("%1: \"%2\" ohne Rahmen (%3 von %4 Randpunkten heben sich ab)")
        .arg(window->windowTitle(), button->text().remove(QLatin1Char('&')))
        .arg(standing)
        .arg(edge);
}

// The frames of the visible push buttons of the window.
QStringList unframedButtons(QWidget *window)
{
    QStringList failures;
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->isVisible() && !button->isFlat())
            failures << framed(button);
    failures.removeAll(QString());
    return failures;
}

// Whether a simple selector ("QType", "#name", "QType#name", "*", with pseudo-states and
// properties) can match the widget.
bool selectorMatches(QString compound, const QWidget *widget)
{
    compound = compound.section(QLatin1Char(':'), 0, 0).section(QLatin1Char('['), 0, 0);
    const QString type = compound.section(QLatin1Char('#'), 0, 0);
    const QString name = compound.section(QLatin1Char('#'), 1);
    if (!type.isEmpty() && type != QStringLiteral("*") && !widget->inherits(type.toLatin1().constData()))
        return false;
    return name.isEmpty() || widget->objectName() == name;
}

// The rules of a style sheet that reach the push buttons of a box whose parent is `boxParent`:
// those whose last selector names no object (by "#name" or a property) and matches a push
// button, and whose ancestor selectors all match the box's parent or its ancestors; a sheet of
// bare declarations is one such rule.
QStringList rulesReachingBoxButtons(const QString &sheet, const QWidget *boxParent)
{
    QString text = sheet;
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    if (!text.contains(QLatin1Char('{')))
        return text.trimmed().isEmpty() ? QStringList() : QStringList{text.simplified()};
    QPushButton button;
    QStringList reaching;
    for (const QString &rule : text.split(QLatin1Char('}'))) {
        const int open = rule.indexOf(QLatin1Char('{'));
        if (open < 0)
            continue;
        for (QString selector : rule.left(open).split(QLatin1Char(','))) {
            selector = selector.simplified().replace(QStringLiteral(" > "), QStringLiteral(" "));
            QStringList parts = selector.split(QLatin1Char(' '));
            const QString last = parts.takeLast();
            if (last.contains(QLatin1Char('#')) || last.contains(QLatin1Char('[')) || !selectorMatches(last, &button))
                continue;
            const QWidget *ancestor = boxParent;
            while (!parts.isEmpty() && ancestor) {
                if (selectorMatches(parts.last(), ancestor))
                    parts.removeLast();
                ancestor = ancestor->parentWidget();
            }
            if (parts.isEmpty())
                reaching << selector;
        }
    }
    return reaching;
}

} // namespace

class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As at a start of the program: the application's own style sheet is in place.
        applyAppTypography(qApp, 1.0);
    }

    void init() { TestHome::reset(); }

    // A start with the largest font size stored: the sidebar is as wide as its buttons' texts
    // in the practitioner's language, which the window takes on after it is built.
    void sidebarButtonsWholeAtTheLargestTypeFromTheStart()
    {
        applyAppTypography(qApp, 1.5);
        const auto typeBack = qScopeGuard([] { applyAppTypography(qApp, 1.0); });
        const auto camera = mainWindowAtDefaultSize();
        Ui_Camera *form = camera->form();
        QStringList failures;
        for (QToolButton *button : {form->toolButton_Welcome, form->toolButton_Klient_Mainmenu, form->toolButton_Analyse,
                                    form->toolButton_Ablage, form->toolButton_Projektion, form->toolButton_Werkzeuge}) {
            const QSize need = button->sizeHint();
            if (button->width() < need.width())
                failures << QStringLiteral("%1 \"%2\": %3 px breit, braucht %4")
                                .arg(button->objectName(), button->text())
                                .arg(button->width())
                                .arg(need.width());
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // Without a camera the practitioner loads a picture in the picture mode of the
    // configuration tab: its three buttons whole, the preview large enough to judge the picture.
    void pictureModeShowsWholeButtonsAndAUsablePreview()
    {
        const auto camera = mainWindowAtDefaultSize();
        Ui_Camera *form = camera->form();
        form->toolButton_Analyse->click();
        form->tabWidget_analyseBereich->setCurrentWidget(form->tab_Konfiguration);
        form->toolButton_pictureAnalyze->click();
        settleWindow(camera.get());
        QCOMPARE(form->stackedWidget_viewFinder_Picture->currentWidget(), form->page_analysePicture);
        look(QStringLiteral("bildmodus"), camera.get());

        QStringList failures;
        for (QPushButton *button : {form->pushButton_loadAnalysisPicture, form->pushButton_useClientPictureForAnalysis,
                                    form->pushButton_removePictureAnalysis})
            failures << wholeButton(button, camera.get());
        const QRect preview = visibleRect(form->label_analysePicture, camera.get());
        if (preview.width() < 180 || preview.height() < 140)
            failures << QStringLiteral("Vorschau %1 × %2 px").arg(preview.width()).arg(preview.height());
        failures.removeAll(QString());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    }

    // The boxes and dialogs the pages open show framed buttons, whatever style sheet the page
    // has; so do the letterhead settings' own buttons.
    void boxesOfPagesShowFramedButtons()
    {
        const auto camera = mainWindowAtDefaultSize();
        QWidget *senden = camera->sendenWidget();
        QWidget *editor = camera->editorWidget();
        QStringList failures;
        QStringList opened;
        DialogAnswerer dialogs;
        const auto visit = [&](const QString &name, const std::function<void()> &open) {
            dialogs.answer([&failures, &opened, name](QDialog *dialog) {
                settleWindow(dialog);
                look(QStringLiteral("rahmen-") + name, dialog);
                opened << name;
                failures << unframedButtons(dialog);
                dialog->reject();
            });
            open();
        };
        PromptHandler *scripted = Prompt::setHandler(nullptr);
        visit(QStringLiteral("sendung-loeschen"), [senden] {
            PromptMessage question;
            question.parent = senden;
            question.icon = QMessageBox::Question;
            question.title = Senden::tr("Delete sending");
            question.text = Senden::tr("Delete the sending \"%1\"?").arg(QStringLiteral("Sendung 1"));
            question.customButtons = {{Senden::tr("Delete in broadcast area."), QMessageBox::YesRole},
                                      {Senden::tr("Delete in all areas:\nbroadcast & client area."), QMessageBox::NoRole},
                                      {Senden::tr("Abort"), QMessageBox::RejectRole}};
            Prompt::message(question);
        });
        visit(QStringLiteral("xlsx-speichern"), [editor] {
            Prompt::saveFileName(editor, Editor::tr("Save XLSX file"), QDir::homePath(), Editor::tr("Excel files (*.xlsx)"));
        });
        visit(QStringLiteral("xlsx-erfolg"), [editor] {
            Prompt::question(editor, Editor::tr("Export successful. Open XLSX?"),
                             Editor::tr("Do you want to open the exported XLSX file?"));
        });
        visit(QStringLiteral("datenbankpruefung"), [editor] {
            Prompt::information(editor, DBChecker::tr("Result"), DBChecker::tr("No faulty databases found."));
        });
        Prompt::setHandler(scripted);
        visit(QStringLiteral("daten-in-ablage"), [&camera] { camera->showAblageTransferToSendDialog(); });
        QCOMPARE(opened.size(), 5);

        // The letterhead settings in the print page.
        Ui_Camera *form = camera->form();
        form->toolButton_Werkzeuge->click();
        QWidget *printSetup = camera->printSetupWidget();
        for (QTabWidget *tabs : {form->tabWidget_Werkzeuge, form->tabWidget_print})
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(printSetup))
                    tabs->setCurrentIndex(i);
        settleWindow(camera.get());
        QVERIFY(printSetup->isVisible());
        look(QStringLiteral("druckeinstellungen"), camera.get());
        for (QPushButton *button : printSetup->findChildren<QPushButton *>())
            if (button->isVisible())
                failures << framed(button);
        failures.removeAll(QString());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    }

    // Qt's file dialog names its whole folder in its "look in" box, for a deep folder of the
    // data folder, within the screen; so it does after entering a deeper folder.
    void fileDialogNamesItsWholeFolder()
    {
        const QString folder = AppPaths::ensureFolder(AppPaths::Folder::Spreadsheets)
                               + QStringLiteral("/Praxis Sommer 2024/Auswertungen der Klienten");
        const QString deeper = folder + QStringLiteral("/Bachblüten und Schüßler-Salze im Vergleich");
        QVERIFY(QDir().mkpath(deeper));
        const auto camera = mainWindowAtDefaultSize();
        QStringList failures;
        int shown = 0;
        const auto lookIn = [&failures](QFileDialog *dialog, const QString &when) {
            settleWindow(dialog);
            look(QStringLiteral("dateidialog-") + when, dialog);
            for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(when, dialog))
                if (failure.objectName == QLatin1String("lookInCombo"))
                    failures << failure.toString();
            failures << insideScreen(dialog);
        };
        DialogAnswerer dialogs;
        dialogs.answer([&](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(files);
            ++shown;
            lookIn(files, QStringLiteral("Ordner"));
            files->setDirectory(deeper);
            emit files->directoryEntered(deeper);
            lookIn(files, QStringLiteral("tieferer Ordner"));
            dialog->reject();
        });
        PromptHandler *scripted = Prompt::setHandler(nullptr);
        Prompt::saveFileName(camera->editorWidget(), Editor::tr("Save XLSX file"), folder + QStringLiteral("/Liste.xlsx"),
                             Editor::tr("Excel files (*.xlsx)"));
        Prompt::setHandler(scripted);
        QCOMPARE(shown, 1);
        failures.removeAll(QString());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    }

    // The two buttons of the filing page's hand-over keep their texts off their borders.
    void handOverButtonsKeepTheirTextOffTheBorder()
    {
        const auto camera = mainWindowAtDefaultSize();
        QStringList failures;
        int shown = 0;
        DialogAnswerer dialogs;
        dialogs.answer([&](QDialog *dialog) {
            ++shown;
            settleWindow(dialog);
            look(QStringLiteral("daten-in-ablage"), dialog);
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                const int text = button->fontMetrics().horizontalAdvance(button->text());
                if (button->width() - text < 2 * 10)
                    failures << QStringLiteral("\"%1\": %2 px breit, Text %3 px").arg(button->text()).arg(button->width()).arg(text);
            }
            dialog->reject();
        });
        camera->showAblageTransferToSendDialog();
        QCOMPARE(shown, 1);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    }

    // No style sheet of a window that opens boxes, nor of the pages around it, reaches the
    // buttons of those boxes.
    void pageStyleSheetsStayOnThePage()
    {
        const auto camera = mainWindowAtDefaultSize();
        const QList<QWidget *> parents{camera.get(),
                                       camera->sendenWidget(),
                                       camera->editorWidget(),
                                       camera->printSetupWidget(),
                                       camera->syncCenterWidget(),
                                       camera->externDevicesWidget(),
                                       camera->findChild<GlobaleSuche *>(),
                                       camera->findChild<Klient *>()};
        QStringList failures;
        QSet<QWidget *> seen;
        for (QWidget *parent : parents) {
            QVERIFY(parent);
            for (QWidget *widget = parent; widget; widget = widget->parentWidget()) {
                if (seen.contains(widget))
                    continue;
                seen.insert(widget);
                for (const QString &rule : rulesReachingBoxButtons(widget->styleSheet(), parent))
                    failures << QStringLiteral("%1 (%2): %3").arg(widget->objectName(), parent->objectName(), rule);
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    }

    // Databases whose names begin alike stay distinguishable in the editor's tree at the main
    // window's own size, each with its whole name in its tool tip.
    void databaseNamesStayDistinguishable()
    {
        const QString folder = AppPaths::ensureFolder(AppPaths::Folder::Databases);
        QStringList names;
        for (int i = 1; i <= 10; ++i) {
            names << QStringLiteral("Homoeopathie Einzelmittel Sammlung %1.pro").arg(i);
            ProFixture::writeDatabase(folder + QLatin1Char('/') + names.last(), QStringLiteral("table1"),
                                      {{QStringLiteral("Arnica"), QStringLiteral("Beschreibung"), QString()}});
        }
        const auto camera = mainWindowAtDefaultSize();
        Editor *editor = camera->editorWidget();
        camera->form()->toolButton_Werkzeuge->click();
        QTabWidget *tools = camera->form()->tabWidget_Werkzeuge;
        for (int i = 0; i < tools->count(); ++i)
            if (tools->widget(i)->isAncestorOf(editor))
                tools->setCurrentIndex(i);
        editor->findChild<QToolButton *>(QStringLiteral("toolButton_chooseEditor"))->click();
        auto *tree = editor->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
        QVERIFY(tree);
        tree->expandAll();
        settleWindow(camera.get());
        QVERIFY(tree->isVisible());
        look(QStringLiteral("editorbaum"), camera.get());

        QStringList shown;
        QStringList tips;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            QTreeWidgetItem *item = *it;
            if (!names.contains(item->text(0)))
                continue;
            int depth = 0;
            for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
                ++depth;
            // What the column leaves the text beside the indentation and the icon.
            const int room = tree->columnWidth(0) - (depth + (tree->rootIsDecorated() ? 1 : 0)) * tree->indentation()
                             - tree->iconSize().width() - 12;
            shown << tree->fontMetrics().elidedText(item->text(0), tree->textElideMode(), room);
            tips << item->toolTip(0);
        }
        QCOMPARE(shown.size(), names.size());
        QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()).size(), names.size());
        QCOMPARE(QSet<QString>(tips.cbegin(), tips.cend()), QSet<QString>(names.cbegin(), names.cend()));
    }

    // The picture-source dialog lays its parts one below the other on each of its pages: no part
    // lies over another, none is squeezed below what it needs, and the dialog fits the screen.
    void pictureSourceDialogPartsDoNotOverlap()
    {
        const auto camera = mainWindowAtDefaultSize();
        BildanalyseCaptureDialog dialog(camera.get(), camera.get(), 0);
        dialog.show();
        settleWindow(&dialog);
        QStringList failures;
        const QStringList pageNames{QStringLiteral("Kamera"), QStringLiteral("Bild wählen"), QStringLiteral("Text")};
        for (int page = 0; page < 3; ++page) {
            dialog.setSourcePage(page);
            settleWindow(&dialog);
            look(QStringLiteral("bildquelle-") + QString::number(page), &dialog);
            failures << insideScreen(&dialog);
            // The parts: the visible children of the dialog's own layout and of its bottom bar.
            QList<QWidget *> parts;
            for (QWidget *child : dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (child->isVisible() && child->parentWidget() == &dialog)
                    parts << child;
            for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
                if (button->isVisible() && pageNames.contains(button->text()))
                    parts << button;
            for (QWidget *part : std::as_const(parts)) {
                const QRect area(part->mapTo(&dialog, QPoint(0, 0)), part->size());
                if (!dialog.rect().contains(area))
                    failures << QStringLiteral("%1: %2 reicht aus dem Dialog").arg(pageNames[page], part->objectName());
                const QSize need = part->minimumSizeHint();
                if (part->height() < need.height())
                    failures << QStringLiteral("%1: %2 %3 px hoch, braucht %4")
                                    .arg(pageNames[page], QString::fromLatin1(part->metaObject()->className()))
                                    .arg(part->height())
                                    .arg(need.height());
                for (QWidget *other : std::as_const(parts)) {
                    if (other == part || other->isAncestorOf(part) || part->isAncestorOf(other))
                        continue;
                    const QRect otherArea(other->mapTo(&dialog, QPoint(0, 0)), other->size());
                    if (area.intersects(otherArea) && part < other)
                        failures << QStringLiteral("%1: %2 \"%3\" liegt über %4 \"%5\"")
                                        .arg(pageNames[page], QString::fromLatin1(part->metaObject()->className()),
                                             part->property("text").toString(),
                                             QString::fromLatin1(other->metaObject()->className()),
                                             other->property("text").toString());
                }
            }
        }
        failures.removeAll(QString());
        failures.removeDuplicates();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    }

    // Without a camera the hint on the "Kamera" page leaves the dialog open with the picture
    // chosen before, so the practitioner can go on with "Bild wählen".
    void pictureSourceDialogStaysOpenWithoutCamera()
    {
        const auto camera = mainWindowAtDefaultSize();
        QVERIFY(!camera->isCameraReadyForCapture());
        const QString picture = QDir(TestHome::root()).filePath(QStringLiteral("objekt.png"));
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(picture));

        BildanalyseCaptureDialog dialog(camera.get(), camera.get(), 0);
        bool requested = false;
        connect(&dialog, &BildanalyseCaptureDialog::analyseWithLiveRequested, this, [&requested] { requested = true; });
        dialog.show();
        settleWindow(&dialog);
        dialog.setSourcePage(1);
        {
            ScriptedPrompts prompts;
            prompts.expectFile(picture);
            dialog.onLoadPicture();
        }
        QVERIFY(dialog.hasPicture());
        dialog.setSourcePage(0);
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Kamera ist nicht aktiv."));
            dialog.onAnalyseClicked();
        }
        QVERIFY(!requested);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(dialog.hasPicture());
        dialog.setSourcePage(1);
        QVERIFY(dialog.isVisible());
    }

    // The texts of boxes the program shows read German through its translation, as the running
    // program has it installed.
    void boxTextsReadGerman_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::newRow("second start") << "Startup"
                                      << "The application is already running.\nAllowed to run only one instance of the "
                                         "application.";
        QTest::newRow("remove failed") << "SyncCenter" << "Remove Failed";
        QTest::newRow("network error") << "SyncCenter" << "Network-Error: ";
        QTest::newRow("name format") << "Camera" << "Name format is incorrect: ";
        QTest::newRow("no client window") << "Camera" << "Klient pointer is null!";
        QTest::newRow("client picture") << "Camera" << "The client's picture cannot be used:\n%1";
        QTest::newRow("about") << "Camera"
                               << "The program is provided AS IS with NO WARRANTY OF ANY KIND, INCLUDING THE WARRANTY "
                                  "OF FITNESS FOR A PARTICULAR PURPOSE. \nThe way of getting information with this "
                                  "system is not accepted by orthodoxe medicine or science. \nThis project is intented "
                                  "to be a tool for experimenting with alternative believe systems. Use at your own "
                                  "risk.";
    }

    void boxTextsReadGerman()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QTranslator translation;
        QVERIFY(translation.load(QStringLiteral(":/qivo_en.qm")));
        const QString german = translation.translate(context.toLatin1().constData(), source.toUtf8().constData());
        QVERIFY2(!german.isEmpty() && german != source, qPrintable(source));
        QVERIFY2(EnglishTextCheck::englishWords(german).isEmpty(), qPrintable(german));
    }

    // The rule every window is fitted by: no larger than the screen less the frame, moved no
    // further than needed.
    void geometryInsideTheScreen_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("expected");
        const QMargins none;
        const QMargins titleBar(4, 28, 4, 4);
        QTest::newRow("inside") << QRect(100, 100, 800, 600) << none << QRect(100, 100, 800, 600);
        QTest::newRow("main window at its own size") << QRect(0, 0, 1134, 803) << none << QRect(0, 0, 1134, 768);
        QTest::newRow("with its title bar") << QRect(0, 0, 1134, 803) << titleBar << QRect(4, 28, 1134, 736);
        QTest::newRow("over the right edge") << QRect(900, 50, 600, 400) << none << QRect(766, 50, 600, 400);
        QTest::newRow("above the top") << QRect(50, -60, 600, 400) << titleBar << QRect(50, 28, 600, 400);
        QTest::newRow("larger both ways") << QRect(-10, -10, 2000, 1000) << none << QRect(0, 0, 1366, 768);
    }

    void geometryInsideTheScreen()
    {
        QFETCH(QRect, geometry);
        QFETCH(QMargins, frame);
        QFETCH(QRect, expected);
        QCOMPARE(geometryInside(geometry, frame, QRect(0, 0, 1366, 768)), expected);
    }

    // The main window at its own size, fitted into the screen, has room for what every page and
    // every tab of a page needs at least: no page is squeezed below its content, before or after
    // it was first shown.
    void pagesFitTheMainWindow()
    {
        const auto camera = mainWindowAtDefaultSize();
        camera->setGeometry(QRect(QPoint(0, 0), QSize(1134, 803)));
        fitWindowIntoScreen(camera.get());
        settleWindow(camera.get());
        QStackedWidget *pages = camera->form()->stackedWidget_main;
        QStringList failures;
        const auto fits = [&failures](QWidget *page, const QSize &room, const QString &name) {
            const QSize need = page->minimumSizeHint();
            if (need.width() > room.width() || need.height() > room.height())
                failures << QStringLiteral("%1 braucht %2 × %3, hat %4 × %5")
                                .arg(name)
                                .arg(need.width())
                                .arg(need.height())
                                .arg(room.width())
                                .arg(room.height());
        };
        const auto allPages = [&](const QString &when) {
            for (int i = 0; i < pages->count(); ++i) {
                QWidget *page = pages->widget(i);
                fits(page, pages->size(), QStringLiteral("%1 %2").arg(when, page->objectName()));
                for (QTabWidget *tabs : page->findChildren<QTabWidget *>())
                    for (int t = 0; t < tabs->count(); ++t)
                        fits(tabs->widget(t), pages->size(),
                             QStringLiteral("%1 %2 – %3").arg(when, page->objectName(), tabs->tabText(t)));
            }
        };
        allPages(QStringLiteral("vorher:"));
        // Every page and tab shown once.
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            for (QTabWidget *tabs : pages->widget(i)->findChildren<QTabWidget *>())
                for (int t = 0; t < tabs->count(); ++t) {
                    tabs->setCurrentIndex(t);
                    settleWindow(camera.get());
                }
        }
        allPages(QStringLiteral("gezeigt:"));
        failures.removeDuplicates();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    }

    // Un-maximised, the main window keeps its page tabs on the screen; the print previews and
    // the follow-up window's preview with its fixed size open inside the screen too.
    void windowsOpenInsideTheScreen()
    {
        const auto camera = mainWindowAtDefaultSize();
        QTRY_VERIFY2(insideScreen(camera.get()).isEmpty(), qPrintable(insideScreen(camera.get())));
        look(QStringLiteral("hauptfenster"), camera.get());

        QStringList failures;
        DialogAnswerer dialogs;
        const auto checkDialog = [&failures](QDialog *dialog) {
            settleWindow(dialog);
            failures << insideScreen(dialog);
            dialog->reject();
        };
        dialogs.answer(checkDialog);
        camera->showPrintPagePreviewDialog();

        FollowUpFixture::write(AppPaths::Folder::Tests, QStringLiteral("a___QiVO_Analyse.json"),
                               FollowUpFixture::analysisOf(3, QDateTime(QDate(2024, 3, 1), QTime(9, 30))));
        TestWiederholung followUp;
        followUp.show();
        QVERIFY(FollowUpFixture::listed(followUp));
        dialogs.clickButton(QStringLiteral("OK")).answer(checkDialog);
        followUp.form()->pushButton_print->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shownTitles(),
                 (QStringList{QStringLiteral("Seitenvorschau"), QStringLiteral("Druck-Komponenten"),
                              QStringLiteral("Druckvorschau")}));
        failures.removeAll(QString());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    }
};

// As the program: the application object fits every window it shows into the screen.
QIVO_TEST_MAIN_WITH(QivoApplication, TestWindowFit)
#include "tst_windowfit.moc"
