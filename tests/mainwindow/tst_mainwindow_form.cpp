// The main window form: its widget tree, start state, menus, pictures and the slots that bind to it.
#include "DialogAnswerer.h"
#include "LegibilityCheck.h"
#include "MessageLog.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"
#include "UrlCapture.h"

#include "app/core/AppTypography.h"
#include "app/core/GlobalValues.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"

#include <QApplication>
#include <QTimer>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSet>
#include <QSignalBlocker>

#include <memory>

namespace {

// One row per object of the form. everyObjectOnce looks the object up by name in the widget tree,
// compares its run-time class and then checks that the form's member points to that same object. A
// renamed object, a changed class and a member pointing elsewhere therefore each fail in a check
// of their own.
struct FormObject
{
    const char *name;
    // Compared as text with the run-time class name, so the match is exact. A ClickableLabel
    // listed as QLabel would fail, although it can be used as one.
    const char *className;
    // A function instead of a pointer to member, because the members have different types
    // (QAction, QWidget, layouts) and have to fit one table. Each function converts its member to
    // QObject, the common base. The lambdas capture nothing, which is what lets them become plain
    // function pointers.
    QObject *(*member)(Ui_Camera *form);
};

// F(menubar, QMenuBar) gives the row "menubar", "QMenuBar" and a lambda returning form->menubar.
// Name and member come from the same token, so they cannot drift apart, and a member removed from
// the form stops the build. The class is only turned into text here, so a wrong one shows up when
// the test runs.
#define F(object, cls) {#object, #cls, [](Ui_Camera *form) -> QObject * { return form->object; }}
// Every named object of the form with its class, in creation order.
const FormObject kFormObjects[] = {
    F(actionExit, QAction),
    F(actionStartCamera, QAction),
    F(actionStopCamera, QAction),
    F(actionSettings, QAction),
    F(actionDeutsch, QAction),
    F(actionEnglish, QAction),
    F(actionAbout, QAction),
    F(actionQiVO_light, QAction),
    F(actionQiVO_dark, QAction),
    F(actionRadionc_Settings, QAction),
    F(actionGlimora_Settings, QAction),
    F(actionMaintenance, QAction),
    F(actionBackup_Settings, QAction),
    F(actionFontScale, QAction),
    F(centralWidget, QWidget),
    F(horizontalLayout_19, QHBoxLayout),
    F(sideBar_left, QWidget),
    F(verticalLayout_24, QVBoxLayout),
    F(widget_Platzhalter, QWidget),
    F(verticalLayout_11, QVBoxLayout),
    F(toolButton_Welcome, QToolButton),
    F(toolButton_Klient_Mainmenu, QToolButton),
    F(toolButton_Analyse, QToolButton),
    F(toolButton_Ablage, QToolButton),
    F(toolButton_Projektion, QToolButton),
    F(toolButton_Werkzeuge, QToolButton),
    F(verticalLayout_17, QVBoxLayout),
    F(label_bildKlientSidebarLeft, ClickableLabel),
    F(label_textKlientSideBarLeft, ClickableLabel),
    F(viewfinderWidgetMain_sidebar, QWidget),
    F(stackedWidget_main, QStackedWidget),
    F(page_00_analyse, QWidget),
    F(verticalLayout_14, QVBoxLayout),
    F(tabWidget_analyseBereich, QTabWidget),
    F(tab_NeueAnalyse, QWidget),
    F(verticalLayout_37, QVBoxLayout),
    F(widget_2, QWidget),
    F(verticalLayout_18, QVBoxLayout),
    F(horizontalLayout_11, QHBoxLayout),
    F(label_explainAnalyseForm, QLabel),
    F(horizontalLayout_13, QHBoxLayout),
    F(verticalLayout_7, QVBoxLayout),
    F(pushButton_radionischeAnalyse, QPushButton),
    F(pushButton_ResonanzAnalyse, QPushButton),
    F(pushButton_Testwiederholung, QPushButton),
    F(pushButton_pixelAnalyse, QPushButton),
    F(tab_Datenbanken, QWidget),
    F(verticalLayout_25, QVBoxLayout),
    F(widget_4, QWidget),
    F(horizontalLayout_29, QHBoxLayout),
    F(lineEdit_listWidgetDatenbanken, QLineEdit),
    F(pushButton_analysisDatabaseFilter, QToolButton),
    F(pushButton_analysisDatabaseSearch, QToolButton),
    F(pushButton_analysisDatabaseClearSelection, QToolButton),
    F(frame_analysisDatabaseToolbarSeparator, QFrame),
    F(horizontalLayout_3, QHBoxLayout),
    F(toolButton_autoDetection, QToolButton),
    F(toolButton_openTemplateMenu, QToolButton),
    F(toolButton_gotoDatabaseEditor, QToolButton),
    F(horizontalLayout_35, QHBoxLayout),
    F(widget_treeAnalysis, QWidget),
    F(verticalLayout_2, QVBoxLayout),
    F(treeWidget, QTreeWidget),
    F(verticalLayout_8, QVBoxLayout),
    F(widgetDBLabels, QWidget),
    F(verticalLayout_64, QVBoxLayout),
    F(horizontalLayout_21, QHBoxLayout),
    F(verticalLayout_44, QVBoxLayout),
    F(horizontalLayout_12, QHBoxLayout),
    F(label_12, QLabel),
    F(widget_pictureDBAnalyse, QWidget),
    F(horizontalLayout_37, QHBoxLayout),
    F(label_picture, QLabel),
    F(verticalLayout_43, QVBoxLayout),
    F(horizontalLayout_36, QHBoxLayout),
    F(label_13, QLabel),
    F(textEdit_beschreibungDB, QTextEdit),
    F(verticalLayout_45, QVBoxLayout),
    F(horizontalLayout_54, QHBoxLayout),
    F(label_14_db_auswahl, QLabel),
    F(textEdit_vorschau_db_analyse, QTextEdit),
    F(label_explainAnalyseForm_3, QLabel),
    F(horizontalLayout_27, QHBoxLayout),
    F(pushButton_continueAfterChooseDatabases, QPushButton),
    F(tab_Konfiguration, QWidget),
    F(verticalLayout_21, QVBoxLayout),
    F(widget_clientPictureOrVideoAnalyze, QWidget),
    F(horizontalLayout_28, QHBoxLayout),
    F(toolButton_liveVideoAnalyze, QToolButton),
    F(toolButton_pictureAnalyze, QToolButton),
    F(horizontalLayout_20, QHBoxLayout),
    F(widget_video, QWidget),
    F(verticalLayout_16, QVBoxLayout),
    F(stackedWidget_viewFinder_Picture, QStackedWidget),
    F(viewfinder_Analyse, QWidget),
    F(horizontalLayout_23, QHBoxLayout),
    F(viewfinderWidgetMain, QWidget),
    F(page_analysePicture, QWidget),
    F(horizontalLayout_14, QHBoxLayout),
    F(verticalLayout_19, QVBoxLayout),
    F(pushButton_loadAnalysisPicture, QPushButton),
    F(pushButton_useClientPictureForAnalysis, QPushButton),
    F(pushButton_removePictureAnalysis, QPushButton),
    F(label_analysePicture, QLabel),
    F(previewPage, QWidget),
    F(gridLayout_4, QGridLayout),
    F(label_5, QLabel),
    F(widget_19, QWidget),
    F(horizontalLayout_24, QHBoxLayout),
    F(verticalLayout_3, QVBoxLayout),
    F(label_clientPictureConfiguration, QLabel),
    F(label_clientDataConfiguration, QLabel),
    F(textEdit_choosenDatabasesConfiguration, QTextEdit),
    F(horizontalLayout, QHBoxLayout),
    F(takeImageButton, QPushButton),
    F(widget_11, QWidget),
    F(verticalLayout_20, QVBoxLayout),
    F(widget_8, QWidget),
    F(verticalLayout_9, QVBoxLayout),
    F(horizontalLayout_10, QHBoxLayout),
    F(label_15_analyse, QLabel),
    F(widget_sliderResults, QWidget),
    F(horizontalLayout_5, QHBoxLayout),
    F(label_rangeValueLow, QLabel),
    F(widget_rangeSlider, QWidget),
    F(label_rangeValueHigh, QLabel),
    F(toolButton_resultsRangeMaximum, QToolButton),
    F(widget_9, QWidget),
    F(verticalLayout_12, QVBoxLayout),
    F(horizontalLayout_17, QHBoxLayout),
    F(label_18_analyse, QLabel),
    F(widget_focusText, QWidget),
    F(verticalLayout_4, QVBoxLayout),
    F(horizontalLayout_7, QHBoxLayout),
    F(pushButton_vorlageFocus, QPushButton),
    F(pushButton_loadFocusPicture, QPushButton),
    F(pushButton_deleteFocusText, QPushButton),
    F(textEdit, QTextEdit),
    F(verticalLayout_10, QVBoxLayout),
    F(horizontalLayout_8, QHBoxLayout),
    F(pushButton_deleteFocusPicture, QPushButton),
    F(label_focusBild, QLabel),
    F(widget_10, QWidget),
    F(verticalLayout_15, QVBoxLayout),
    F(horizontalLayout_18, QHBoxLayout),
    F(label_20_analyse, QLabel),
    F(widget_settingsAnalyse, QWidget),
    F(verticalLayout_5, QVBoxLayout),
    F(horizontalLayout_6, QHBoxLayout),
    F(label_2, QLabel),
    F(comboBox, QComboBox),
    F(widget_7, QWidget),
    F(horizontalLayout_32, QHBoxLayout),
    F(pushButton_helpResultMode, QPushButton),
    F(horizontalLayout_9, QHBoxLayout),
    F(label_11, QLabel),
    F(comboBox_IntesityMode, QComboBox),
    F(widget_6, QWidget),
    F(horizontalLayout_25, QHBoxLayout),
    F(label_16, QLabel),
    F(comboBox_ebenenModus, QComboBox),
    F(pushButton_startEbenenEditor, QPushButton),
    F(horizontalLayout_52, QHBoxLayout),
    F(label_31, QLabel),
    F(widget_legendResult, QWidget),
    F(widget_21, QWidget),
    F(tab_Auswertung, QWidget),
    F(horizontalLayout_16, QHBoxLayout),
    F(verticalLayout, QVBoxLayout),
    F(widget_toolLeisteAuswertung, QWidget),
    F(horizontalLayout_2, QHBoxLayout),
    F(checkBox, QCheckBox),
    F(toolButton_takeoverToClipboard, QToolButton),
    F(label_17, QLabel),
    F(label_14, QLabel),
    F(comboBox_AnalysenAuswertungen, QComboBox),
    F(pushButton_clearResults, QPushButton),
    F(tableWidgetResult, CustomTableWidget),
    F(tab_bildanalyseProjektion, QWidget),
    F(verticalLayout_bildanalyseProjektion, QVBoxLayout),
    F(widget_container_bildanalyseProjektion, QWidget),
    F(page_01_senden, QWidget),
    F(verticalLayout_65, QVBoxLayout),
    F(widget_container_senden, QWidget),
    F(page_03_welcome, QWidget),
    F(verticalLayout_58, QVBoxLayout),
    F(widget_13, QWidget),
    F(horizontalLayout_48, QHBoxLayout),
    F(widget_balken_welcome, QWidget),
    F(horizontalLayout_47, QHBoxLayout),
    F(label_3, QLabel),
    F(label_21, QLabel),
    F(label_22, QLabel),
    F(label_25, QLabel),
    F(label_27, QLabel),
    F(label_28, QLabel),
    F(label_29, QLabel),
    F(label_30, QLabel),
    F(widget_16, QWidget),
    F(horizontalLayout_49, QHBoxLayout),
    F(verticalLayout_55, QVBoxLayout),
    F(widget_12, QWidget),
    F(verticalLayout_48, QVBoxLayout),
    F(label_23, QLabel),
    F(toolButton_gotoRadionikAnalyse, QToolButton),
    F(toolButton_gotoFolgeAnalyse, QToolButton),
    F(toolButton_gotoResonanzAnalyse, QToolButton),
    F(toolButton_gotoRadionikBild, QToolButton),
    F(verticalLayout_56, QVBoxLayout),
    F(widget_14, QWidget),
    F(verticalLayout_54, QVBoxLayout),
    F(label_24, QLabel),
    F(toolButton_gotoDatenbankenEditor, QToolButton),
    F(toolButton_gotoGlobaleSuche, QToolButton),
    F(toolButton_gotoInOut, QToolButton),
    F(toolButton_gotoSynccenter, QToolButton),
    F(toolButton_gotoPrint, QToolButton),
    F(verticalLayout_62, QVBoxLayout),
    F(widget_18, QWidget),
    F(verticalLayout_61, QVBoxLayout),
    F(label, QLabel),
    F(widget_15, QWidget),
    F(verticalLayout_57, QVBoxLayout),
    F(verticalLayout_60, QVBoxLayout),
    F(widget_17, QWidget),
    F(verticalLayout_59, QVBoxLayout),
    F(label_26, QLabel),
    F(toolButton_tutorialVideos, QToolButton),
    F(page_07_Werkzeuge, QWidget),
    F(verticalLayout_26, QVBoxLayout),
    F(tabWidget_Werkzeuge, QTabWidget),
    F(tab, QWidget),
    F(verticalLayout_36, QVBoxLayout),
    F(horizontalLayout_31, QHBoxLayout),
    F(widget_5, QWidget),
    F(verticalLayout_35, QVBoxLayout),
    F(horizontalLayout_4, QHBoxLayout),
    F(verticalLayout_27, QVBoxLayout),
    F(toolButton_Tutorials, QToolButton),
    F(label_4, QLabel),
    F(verticalLayout_28, QVBoxLayout),
    F(toolButton_DatenbankenEditor, QToolButton),
    F(label_6, QLabel),
    F(verticalLayout_29, QVBoxLayout),
    F(toolButton_GlobaleSuche, QToolButton),
    F(label_7, QLabel),
    F(horizontalLayout_30, QHBoxLayout),
    F(verticalLayout_30, QVBoxLayout),
    F(toolButton_InOut, QToolButton),
    F(label_8, QLabel),
    F(verticalLayout_31, QVBoxLayout),
    F(toolButton_Synccenter, QToolButton),
    F(label_9, QLabel),
    F(verticalLayout_34, QVBoxLayout),
    F(toolButton_printMenuTools, QToolButton),
    F(label_10, QLabel),
    F(tab_3, QWidget),
    F(verticalLayout_39, QVBoxLayout),
    F(widget_container_DBEditor, QWidget),
    F(tab_4, QWidget),
    F(verticalLayout_40, QVBoxLayout),
    F(widget_container_suche, QWidget),
    F(tab_5, QWidget),
    F(verticalLayout_41, QVBoxLayout),
    F(widget_container_syncCenter, QWidget),
    F(tab_6, QWidget),
    F(horizontalLayout_45, QHBoxLayout),
    F(horizontalLayout_44, QHBoxLayout),
    F(verticalLayout_47, QVBoxLayout),
    F(widget_container_inOut, QWidget),
    F(horizontalLayout_42, QHBoxLayout),
    F(verticalLayout_42, QVBoxLayout),
    F(widget_textDatabaseOrganizer_2, QWidget),
    F(verticalLayout_22, QVBoxLayout),
    F(label_19, QLabel),
    F(tab_10_druck, QWidget),
    F(verticalLayout_52, QVBoxLayout),
    F(tabWidget_print, QTabWidget),
    F(tab_11, QWidget),
    F(horizontalLayout_53, QHBoxLayout),
    F(verticalLayout_63, QVBoxLayout),
    F(tableWidget_printSelection, QTableWidget),
    F(horizontalLayout_55, QHBoxLayout),
    F(listWidget_druckOptions, QListWidget),
    F(listWidget_protokollOptions, QListWidget),
    F(horizontalLayout_41, QHBoxLayout),
    F(pushButton_finalPrint, QPushButton),
    F(textEdit_containerPrintPreview, TextEdit),
    F(tab_15, QWidget),
    F(verticalLayout_53, QVBoxLayout),
    F(horizontalLayout_15, QHBoxLayout),
    F(widget_containerForPrintSettings, QWidget),
    F(page_08_Ablage, QWidget),
    F(verticalLayout_50, QVBoxLayout),
    F(tabWidgetAblage, QTabWidget),
    F(tab_7, QWidget),
    F(verticalLayout_49, QVBoxLayout),
    F(widget_toolLeisteAblage, QWidget),
    F(horizontalLayout_51, QHBoxLayout),
    F(toolButton_UebernahmeInSendebereich, QToolButton),
    F(toolButton_UebernahmeInDruck, QToolButton),
    F(toolButton_addRowTpClipboard, QToolButton),
    F(label_18, QLabel),
    F(label_15, ShortenedLabel),
    F(comboBox_Ablagen, QComboBox),
    F(toolButton_more_Ablage, QToolButton),
    F(tableWidgetAblage, CustomTableWidget),
    F(tab_8, QWidget),
    F(verticalLayout_66, QVBoxLayout),
    F(widget_toolLeisteAblage_2, QWidget),
    F(horizontalLayout_ablageDatabaseSearch, QHBoxLayout),
    F(lineEdit_ablageDatabaseSearch, QLineEdit),
    F(pushButton_ablageDatabaseFilter, QToolButton),
    F(pushButton_ablageDatabaseSearch, QToolButton),
    F(horizontalLayout_26, QHBoxLayout),
    F(treeWidget_ablageWertVonDatenbank, QTreeWidget),
    F(verticalLayout_23, QVBoxLayout),
    F(horizontalLayout_50, QHBoxLayout),
    F(checkBox_massenwahlDataFromDatabase, QCheckBox),
    F(tableWidget_ablageWertVonDatenbankInhalt, QTableWidget),
    F(horizontalLayout_33, QHBoxLayout),
    F(pushButton_transferValuesFromDatabaseToAblage, QPushButton),
    F(tab_9, QWidget),
    F(verticalLayout_67, QVBoxLayout),
    F(widget_toolLeisteAblage_3, QWidget),
    F(horizontalLayout_ablageSavedDataSearch, QHBoxLayout),
    F(lineEdit_ablageSavedDataSearch, QLineEdit),
    F(pushButton_ablageSavedDataFilter, QToolButton),
    F(pushButton_ablageSavedDataSearch, QToolButton),
    F(verticalLayout_51, QVBoxLayout),
    F(horizontalLayout_38, QHBoxLayout),
    F(toolButton_loadSavedAnalyzes, QToolButton),
    F(toolButton_loadSavedBroadcasts, QToolButton),
    F(toolButton_loadSavedClipboards, QToolButton),
    F(horizontalLayout_39, QHBoxLayout),
    F(treeWidget_loadSavedData, QTreeWidget),
    F(verticalLayout_46, QVBoxLayout),
    F(horizontalLayout_46, QHBoxLayout),
    F(checkBox_massenwahlDataFromStorage, QCheckBox),
    F(tableWidget_loadSavedData, QTableWidget),
    F(horizontalLayout_34, QHBoxLayout),
    F(pushButton_transferValuesFromSavedDataAblage, QPushButton),
    F(page_09_Klienten, QWidget),
    F(verticalLayout_72, QVBoxLayout),
    F(widget_container_klienten, QWidget),
    F(menubar, QMenuBar),
    F(menuFile, QMenu),
    F(menuSettings, QMenu),
    F(menuHelp, QMenu),
};
#undef F

// Lists the pages in index order, so a comparison with the result checks the order and the number
// of pages as well as their names.
QStringList pageNames(const QStackedWidget *stack)
{
    QStringList names;
    for (int i = 0; i < stack->count(); ++i)
        names << stack->widget(i)->objectName();
    return names;
}

// The same list for a tab widget, which is not a QStackedWidget and so needs its own function. It
// reads the pages' object names and not the tab captions, which change with the language.
QStringList tabPageNames(const QTabWidget *tabs)
{
    QStringList names;
    for (int i = 0; i < tabs->count(); ++i)
        names << tabs->widget(i)->objectName();
    return names;
}

// A menu's entries, separators written as "|".
QStringList menuEntries(const QWidget *menu)
{
    // Takes any QWidget, since actions() belongs to that class. The entries keep their menu order,
    // and an action without an object name would appear as an empty string, so it cannot go
    // unnoticed in a comparison.
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return entries;
}

// How a binding row sets off its signal.
enum class Fire { Click, Trigger, TextChanged, ReturnPressed, StateChanged };

} // namespace

// Makes Fire known to Qt's meta-type system, through which addColumn and QFETCH store and read the
// value. The macro belongs at global scope, so it follows the end of the unnamed namespace.
Q_DECLARE_METATYPE(Fire)

class TestMainWindowForm : public QObject
{
    Q_OBJECT

private slots:
    // The client window's first start announces the new client database.
    void initTestCase() { m_prompts.setLenient(true); }
    // Qt Test runs init before each data row too, not only before each test function. The reset
    // therefore also happens while the shared window of the table-driven tests is alive, and that
    // window keeps its state across it.
    void init() { TestHome::reset(); }
    // Destroys the shared window while the test run is still active instead of leaving it to the
    // test object's destructor. Widgets must not outlive the QApplication.
    void cleanupTestCase() { m_camera.reset(); }

    // Sets the form up on a plain QMainWindow, so the values are those of setupUi alone. Camera
    // changes some of them when it is constructed, and cameraStartState checks that result; a new
    // start value belongs in the test for whichever of the two sets it.
    void startStateOfTheForm()
    {
        QMainWindow window;
        Ui_Camera form;
        form.setupUi(&window);

        // The window had no name before setupUi and receives this one from it.
        // windowWithANameKeepsIt covers the other case.
        QCOMPARE(window.objectName(), QStringLiteral("Camera"));
        QCOMPARE(window.size(), QSize(1134, 803));
        QCOMPARE(window.centralWidget(), form.centralWidget);
        QCOMPARE(window.menuBar(), form.menubar);
        QCOMPARE(window.windowTitle(), QStringLiteral("QiVO"));
        QVERIFY(!window.windowIcon().isNull());

        // The numbers in the page names are not indexes: page_03_welcome stands at index 2 and
        // page_07_Werkzeuge at index 3. Code that selects a page by number depends on this order.
        QCOMPARE(pageNames(form.stackedWidget_main),
                 QStringList({"page_00_analyse", "page_01_senden", "page_03_welcome", "page_07_Werkzeuge",
                              "page_08_Ablage", "page_09_Klienten"}));
        QCOMPARE(tabPageNames(form.tabWidget_analyseBereich),
                 QStringList({"tab_NeueAnalyse", "tab_Datenbanken", "tab_Konfiguration", "tab_Auswertung",
                              "tab_bildanalyseProjektion"}));
        QCOMPARE(tabPageNames(form.tabWidget_Werkzeuge),
                 QStringList({"tab", "tab_3", "tab_4", "tab_5", "tab_6", "tab_10_druck"}));
        QCOMPARE(tabPageNames(form.tabWidget_print), QStringList({"tab_11", "tab_15"}));
        QCOMPARE(tabPageNames(form.tabWidgetAblage), QStringList({"tab_7", "tab_8", "tab_9"}));
        QCOMPARE(pageNames(form.stackedWidget_viewFinder_Picture),
                 QStringList({"viewfinder_Analyse", "page_analysePicture", "previewPage"}));

        QCOMPARE(form.stackedWidget_main->currentIndex(), 0);
        // Index 2 is tab_Konfiguration. Camera moves to index 0 during its construction, so this
        // value holds only for the bare form.
        QCOMPARE(form.tabWidget_analyseBereich->currentIndex(), 2);
        QCOMPARE(form.stackedWidget_viewFinder_Picture->currentIndex(), 0);
        QVERIFY(!form.takeImageButton->isDefault());
        QCOMPARE(form.tabWidget_Werkzeuge->currentIndex(), 0);
        QCOMPARE(form.tabWidget_print->currentIndex(), 0);
        QCOMPARE(form.tabWidgetAblage->currentIndex(), 0);

        // No sidebar or picture-source button is checked by the form.
        for (QAbstractButton *button : {static_cast<QAbstractButton *>(form.toolButton_Welcome),
                                        static_cast<QAbstractButton *>(form.toolButton_Klient_Mainmenu),
                                        static_cast<QAbstractButton *>(form.toolButton_Analyse),
                                        static_cast<QAbstractButton *>(form.toolButton_Ablage),
                                        static_cast<QAbstractButton *>(form.toolButton_Projektion),
                                        static_cast<QAbstractButton *>(form.toolButton_Werkzeuge),
                                        static_cast<QAbstractButton *>(form.toolButton_liveVideoAnalyze),
                                        static_cast<QAbstractButton *>(form.toolButton_pictureAnalyze),
                                        static_cast<QAbstractButton *>(form.toolButton_loadSavedAnalyzes)})
            QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));

        // The tables and the print tab as the workspace expects them.
        QCOMPARE(form.tableWidget_printSelection->columnCount(), 11);
        // Index 10 is the last of the eleven columns counted above. The header item exists only if
        // the form has set one, since a table without header texts returns null here.
        QCOMPARE(form.tableWidget_printSelection->horizontalHeaderItem(10)->text(), QStringLiteral("Entf"));
        QCOMPARE(form.tableWidget_loadSavedData->columnCount(), 4);
        // The form gives this table no columns, unlike the two tables above, so code that writes
        // to it cannot count on a column coming from the form.
        QCOMPARE(form.tableWidgetAblage->columnCount(), 0);
        QCOMPARE(form.tableWidgetResult->verticalHeader()->defaultSectionSize(), 50);
        QCOMPARE(form.tableWidgetAblage->editTriggers(), QAbstractItemView::DoubleClicked);
        // indexOf returns -1 for a widget that is not in the layout, so these comparisons check
        // both that the widget belongs to the layout and where it stands. The value 1 means that
        // one item, a widget or a spacer, comes before it.
        QCOMPARE(form.horizontalLayout_53->indexOf(form.textEdit_containerPrintPreview), 1);
        QCOMPARE(form.horizontalLayout_41->indexOf(form.pushButton_finalPrint), 1);
        QCOMPARE(form.horizontalLayout_55->indexOf(form.listWidget_druckOptions), 0);
        QCOMPARE(form.label_rangeValueLow->text(), QStringLiteral("min"));
        QCOMPARE(form.pushButton_deleteFocusText->text(), QStringLiteral("×"));
        // A single space, not an empty text. The three leading spaces of the print button below
        // are part of its text in the same way, so trimming either in the form fails here.
        QCOMPARE(form.label_25->text(), QStringLiteral(" "));
        QCOMPARE(form.toolButton_gotoPrint->text(), QStringLiteral("   Print"));
        QVERIFY(form.textEdit->toPlainText().isEmpty());
        // Only the beginning and the end of the rich text are compared. The paragraphs between
        // them can change without touching this test, but the opening markup has to match
        // character for character.
        QVERIFY(form.label_19->text().startsWith(
            QStringLiteral("<html><head/><body><p align=\"center\"><span style=\" font-size:18pt; font-style:italic;\">"
                           "External devices and energy sources</span></p>")));
        QVERIFY(form.label_19->text().endsWith(
            QStringLiteral("<p align=\"center\">The connection is made through a photo and a radionic rate.</p></body></html>")));
    }

    void windowWithANameKeepsIt()
    {
        // The name has to be set before setupUi, which fills in "Camera" only where the name is
        // still empty.
        QMainWindow window;
        window.setObjectName(QStringLiteral("MainWindow"));
        Ui_Camera form;
        form.setupUi(&window);
        QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
    }

    void sizesThatStayFixed()
    {
        Camera camera;
        Ui_Camera *form = camera.form();
        // Well above the form's own 1134 by 803, so the layouts have room to hand out. A widget
        // that lacks a fixed size or a limit would grow past the values below.
        camera.resize(1600, 1000);
        camera.show();
        // Showing the window posts layout and resize events. They have to be delivered before the
        // heights and widths are read, or the sizes could still be those from before the layout
        // ran.
        QCoreApplication::processEvents();
        for (QToolButton *button : {form->toolButton_Welcome, form->toolButton_Klient_Mainmenu, form->toolButton_Analyse,
                                    form->toolButton_Ablage, form->toolButton_Projektion, form->toolButton_Werkzeuge})
            QCOMPARE(button->height(), 80);
        QCOMPARE(form->widget_Platzhalter->height(), 40);
        // The sidebar has a range and not one width, so both limits are tested: 100 and 120 pass,
        // 99 and 121 do not.
        QVERIFY(form->sideBar_left->width() >= 100 && form->sideBar_left->width() <= 120);
        QCOMPARE(form->tabWidget_analyseBereich->tabPosition(), QTabWidget::South);
        QCOMPARE(form->label_3->size(), QSize(56, 56));
        QCOMPARE(form->widget_13->height(), 40);
        QCOMPARE(form->widget_balken_welcome->height(), 80);
        QCOMPARE(form->toolButton_gotoRadionikAnalyse->height(), 40);
        // Only the lower limit is checked, because the label may become wider than 250 in a large
        // window.
        QCOMPARE(form->label_2->minimumWidth(), 250);
    }

    void everyObjectOnce_data()
    {
        QTest::addColumn<int>("index");
        // The column holds the index and not the row itself, so FormObject need not be a
        // meta-type. Each row is named after its object, which lets a single object be run alone
        // from the command line.
        for (int i = 0; i < int(std::size(kFormObjects)); ++i)
            QTest::newRow(kFormObjects[i].name) << i;
    }

    void everyObjectOnce()
    {
        QFETCH(int, index);
        const FormObject &entry = kFormObjects[index];
        const QString name = QString::fromLatin1(entry.name);
        // The rows of the analysis databases' tool row give way to wrapping groups once the
        // tree is filled: they are looked for in a form built alone.
        if (name == QLatin1String("horizontalLayout_29") || name == QLatin1String("horizontalLayout_3")) {
            // A form without Camera, so nothing has rebuilt the tool row. No feature window brings
            // names of its own either, and a plain recursive search by name is enough.
            QMainWindow window;
            Ui_Camera form;
            form.setupUi(&window);
            const QList<QObject *> inForm = window.findChildren<QObject *>(name);
            // QCOMPARE leaves the function when it fails, so first() below is never reached with
            // an empty list. The same order protects the calls to first() in the general case
            // further down.
            QCOMPARE(inForm.size(), 1);
            QCOMPARE(entry.member(&form), inForm.first());
            // The other half of the check: in the full window at least the first wrapping group
            // must exist inside widget_4, where the form had these two rows.
            QVERIFY(sharedCamera()->form()->widget_4->findChild<QWidget *>(QStringLiteral("widget_databaseToolbarGroup0")));
            return;
        }
        Camera *camera = sharedCamera();
        // The feature windows in the form's containers bring forms of their own (the client
        // window's layouts share names with the main window's); only the main form counts.
        const QList<QObject *> found = formObjects(camera, QString::fromLatin1(entry.name));
        QCOMPARE(found.size(), 1);
        // className returns the most derived class that has a Q_OBJECT macro. Promoted widgets
        // such as CustomTableWidget, ShortenedLabel and TextEdit therefore have to report their
        // own names and not that of their Qt base.
        QCOMPARE(QString::fromLatin1(found.first()->metaObject()->className()), QString::fromLatin1(entry.className));
        QCOMPARE(entry.member(camera->form()), found.first());
    }

    void cameraStartState()
    {
        // Declared before the window, because Qt prints its warnings about unmatched on_ slots
        // while the window is being constructed. A log created afterwards would be empty and the
        // loop below would pass without checking anything.
        MessageLog log;
        Camera camera;
        Ui_Camera *form = camera.form();

        // The main window shows the welcome page with the first analysis tab ready.
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_03_welcome);
        QVERIFY(form->toolButton_Welcome->isChecked());
        QCOMPARE(form->tabWidget_analyseBereich->currentIndex(), 0);
        QCOMPARE(form->tabWidgetAblage->currentIndex(), 0);
        QCOMPARE(form->tabWidget_Werkzeuge->currentIndex(), 0);
        // Index 4 is the fifth tab, tab_bildanalyseProjektion. Its caption carries the position as
        // a number, so moving the tab means changing the caption as well.
        QCOMPARE(form->tabWidget_analyseBereich->tabText(4), QStringLiteral("5 Glimora"));
        QCOMPARE(form->pushButton_pixelAnalyse->text(), QStringLiteral("Glimora\nBild-Analyse"));

        // Every by-name slot found its object and signal.
        for (const QString &message : log.messages())
            QVERIFY2(!message.contains(QStringLiteral("connectSlotsByName")) && !message.contains(QStringLiteral("No matching signal")),
                     qPrintable(message));
        // methodOffset skips the methods inherited from QMainWindow and its bases, so only those
        // declared in Camera itself are counted.
        const QMetaObject *meta = camera.metaObject();
        int slotsByName = 0;
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            slotsByName += meta->method(i).name().startsWith("on_") ? 1 : 0;
        // An exact count, so adding or removing an on_ slot has to be answered here, and a new one
        // should get a row in slotBindings_data. A slot with a default argument appears in the
        // meta-object once for each way it can be called, and so counts more than once.
        QCOMPARE(slotsByName, 71);
    }

    // Before a client is chosen some buttons are greyed; their text must still be readable.
    void greyedButtonsStayReadable()
    {
        // Uses a window of its own, since the shared one may already have a client and its buttons
        // would then no longer be greyed.
        Camera camera;
        Ui_Camera *form = camera.form();
        camera.show();
        // The buttons are grabbed as images below, so the window has to be on the screen and laid
        // out first.
        QVERIFY(QTest::qWaitForWindowExposed(&camera));
        const QList<QWidget *> greyed = {form->toolButton_gotoRadionikAnalyse, form->toolButton_gotoResonanzAnalyse,
                                         form->toolButton_Ablage};
        for (QWidget *button : greyed) {
            // Makes sure the button really is in its greyed style. Without this check an enabled
            // button with strong contrast would pass, and the greyed look would go untested.
            QVERIFY2(button->styleSheet().contains(QStringLiteral("#d6d6d6")), qPrintable(button->objectName()));
            // The face is the colour most pixels have; the text is what stands out most from it.
            const QImage face = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Cuts four pixels from each side, so a 200 by 40 face leaves 192 by 32. The border
            // would otherwise take part in the search and could be mistaken for the text.
            const QImage inner = face.copy(face.rect().adjusted(4, 4, -4, -4));
            const QRgb background = LegibilityCheck::dominantColour(inner);
            // Starts as the background, so the first pixel that differs replaces it. On a blank
            // face nothing does, and the contrast is then taken between the background and itself,
            // the lowest there is.
            QRgb text = background;
            // The edges of smoothed letters are blends of text and background and lie closer to
            // the background than the core of a stroke. Taking the pixel farthest away therefore
            // finds the true text colour and not a blend.
            for (int y = 0; y < inner.height(); ++y)
                for (int x = 0; x < inner.width(); ++x)
                    if (LegibilityCheck::colourDistance(inner.pixel(x, y), background)
                        > LegibilityCheck::colourDistance(text, background))
                        text = inner.pixel(x, y);
            const double ratio = LegibilityCheck::contrastRatio(text, background);
            QVERIFY2(ratio >= LegibilityCheck::kMinimumContrast,
                     qPrintable(QStringLiteral("%1: %2").arg(button->objectName()).arg(ratio)));
        }
    }

    void sidebarSwitchesPages()
    {
        Camera camera;
        Ui_Camera *form = camera.form();
        // Welcome comes last because the window starts there, so the first click already has to
        // change the page. toolButton_Ablage is left out: it is greyed until a client is chosen,
        // and slotBindings covers it with a client set.
        const QList<QPair<QToolButton *, QWidget *>> buttons = {
            {form->toolButton_Analyse, form->page_00_analyse},   {form->toolButton_Projektion, form->page_01_senden},
            {form->toolButton_Werkzeuge, form->page_07_Werkzeuge},
            {form->toolButton_Klient_Mainmenu, form->page_09_Klienten}, {form->toolButton_Welcome, form->page_03_welcome}};
        for (const auto &[button, page] : buttons) {
            button->click();
            QCOMPARE(form->stackedWidget_main->currentWidget(), page);
            QVERIFY(button->isChecked());
            // Runs through all five buttons after each click, so the new button must be checked
            // and the previous one released. Testing only the clicked button would miss two
            // buttons that stay checked together.
            for (const auto &other : buttons)
                QCOMPARE(other.first->isChecked(), other.first == button);
        }

        // A click on the client's picture or name in the sidebar opens the client page.
        for (QLabel *label : {static_cast<QLabel *>(form->label_bildKlientSidebarLeft),
                              static_cast<QLabel *>(form->label_textKlientSideBarLeft)}) {
            // Leaves the client page before each label is clicked. Otherwise the second label
            // would find the page already open from the first and pass without doing anything.
            form->toolButton_Welcome->click();
            // Labels have no click() of their own, so a real press and release is sent to them.
            QTest::mouseClick(label, Qt::LeftButton);
            QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_09_Klienten);
            QVERIFY(form->toolButton_Klient_Mainmenu->isChecked());
        }
    }

    void slotBindings_data()
    {
        // Each row has to stream seven values in the order of these columns. An empty text means
        // that slotBindings skips the matching check, not that it expects an empty result.
        QTest::addColumn<QString>("object");
        QTest::addColumn<Fire>("fire");
        QTest::addColumn<QString>("placeholder"); // the slot that reports itself, or empty
        QTest::addColumn<QString>("page");        // the page shown afterwards, or empty
        QTest::addColumn<QString>("toolsTab");    // the tools tab shown afterwards, or empty
        QTest::addColumn<bool>("opensTutorials");
        QTest::addColumn<QString>("effect");      // what the slot visibly does, or empty

        const auto navigation = [](const char *row, const char *object, const char *page, const char *tab) {
            // With an empty page only the tools tab is checked, and with an empty tab only the
            // page. The row name is passed separately from the object name, although the calls
            // below give the same text for both.
            QTest::newRow(row) << QString::fromLatin1(object) << Fire::Click << QString() << QString::fromLatin1(page)
                               << QString::fromLatin1(tab) << false << QString();
        };
        const auto tutorials = [](const char *object) {
            // These are the only rows with opensTutorials set. For all the others slotBindings
            // requires that no web address was opened.
            QTest::newRow(object) << QString::fromLatin1(object) << Fire::Click << QString() << QString() << QString()
                                  << true << QString();
        };
        // A slot of the analysis workflow and its controls: the page shown (or none) and what it does.
        const auto effect = [](const char *object, const char *page, const char *what) {
            // The description is read as UTF-8 because some titles contain umlauts. fromLatin1
            // would turn the two bytes of "ä" into two characters, and the title would never
            // match.
            QTest::newRow(object) << QString::fromLatin1(object) << Fire::Click << QString() << QString::fromLatin1(page)
                                  << QString() << false << QString::fromUtf8(what);
        };

        // Menu actions and the camera commands.
        const auto menuEffect = [](const char *object, const char *what) {
            // Uses Trigger because a QAction is not a button and has no click(). The page stays
            // unchecked, since these commands open something above the window.
            QTest::newRow(object) << QString::fromLatin1(object) << Fire::Trigger << QString() << QString()
                                  << QString() << false << QString::fromUtf8(what);
        };
        // The text after "prompt:" is only the beginning of the expected message, including its
        // trailing space, so the rest of the message may change freely.
        menuEffect("actionAbout", "prompt:QiVO ");
        // With an empty effect the row still triggers the action and fails if a "not available
        // yet" message is logged or a web address is opened.
        menuEffect("actionQiVO_light", "");
        menuEffect("actionQiVO_dark", "");
        menuEffect("actionBackup_Settings", "dialog:Backup");
        // sharedCamera switches the window to English, yet some of the expected titles here are
        // German. A row has to hold the title exactly as it is shown, since dialog titles are
        // compared whole.
        menuEffect("actionFontScale", "dialog:Schriftgröße");
        // The window prefix is for a window that is shown without blocking. slotBindings finds it
        // among the application's top-level widgets, while the dialog rows are compared with the
        // titles DialogAnswerer has collected.
        menuEffect("actionRadionc_Settings", "window:Directive Editor");
        menuEffect("actionGlimora_Settings", "dialog:Glimora-Einstellungen");
        menuEffect("actionMaintenance", "dialog:Wartung");
        // The camera's actions and buttons (start, stop, settings, magic wand, analysis picture,
        // focus picture, take image) are tested with the camera.

        // Analysis form and databases.
        effect("pushButton_radionischeAnalyse", "page_00_analyse", "tab:tab_Datenbanken");
        // Goes straight to the configuration tab, whereas the radionic analysis above stops at the
        // databases first.
        effect("pushButton_ResonanzAnalyse", "page_00_analyse", "tab:tab_Konfiguration");
        effect("pushButton_Testwiederholung", "page_00_analyse", "followUp");
        effect("pushButton_pixelAnalyse", "page_00_analyse", "tab:tab_bildanalyseProjektion");
        // The tree's filter and clear commands work (their effect is tested with the tree).
        QTest::newRow("lineEdit_listWidgetDatenbanken textChanged")
            << QStringLiteral("lineEdit_listWidgetDatenbanken") << Fire::TextChanged << QString() << QString()
            << QString() << false << QString();
        // The same line edit as in the row above, with another signal. The signal name is part of
        // the row name so that the two rows can be told apart and run separately.
        QTest::newRow("lineEdit_listWidgetDatenbanken returnPressed")
            << QStringLiteral("lineEdit_listWidgetDatenbanken") << Fire::ReturnPressed << QString() << QString()
            << QString() << false << QString();
        QTest::newRow("pushButton_analysisDatabaseFilter") << QStringLiteral("pushButton_analysisDatabaseFilter")
                                                           << Fire::Click << QString() << QString() << QString() << false << QString();
        effect("pushButton_analysisDatabaseSearch", "", "");
        QTest::newRow("pushButton_analysisDatabaseClearSelection")
            << QStringLiteral("pushButton_analysisDatabaseClearSelection") << Fire::Click << QString() << QString()
            << QString() << false << QString();
        effect("toolButton_openTemplateMenu", "", "popup");
        navigation("toolButton_gotoDatabaseEditor", "toolButton_gotoDatabaseEditor", "page_07_Werkzeuge", "tab_3");
        effect("pushButton_continueAfterChooseDatabases", "", "tab:tab_Konfiguration");

        // Configuration tab.
        effect("toolButton_resultsRangeMaximum", "", "dialog:Maximum number of results");
        effect("pushButton_vorlageFocus", "", "popup");
        // Depends on the focus text that slotBindings enters before each row. With an empty field
        // the check would hold even if the button did nothing. The next row relies on the picture
        // label being shown in the same way.
        effect("pushButton_deleteFocusText", "", "focusTextEmpty");
        effect("pushButton_deleteFocusPicture", "", "focusPictureHidden");
        effect("pushButton_helpResultMode", "", "prompt:1. results from ALL selected databases");
        effect("pushButton_startEbenenEditor", "", "dialog:Ebenen-Editor");

        // Results tab.
        QTest::newRow("checkBox") << QStringLiteral("checkBox") << Fire::StateChanged << QString() << QString()
                                  << QString() << false << QString();
        // No result row is ticked, so the expected outcome is the prompt and not a transfer. The
        // transfer rows of the filing area below also test this refusal.
        effect("toolButton_takeoverToClipboard", "", "prompt:No checkboxes checked.");
        effect("pushButton_clearResults", "", "prompt:Delete the result list");

        // Welcome page.
        effect("toolButton_gotoRadionikAnalyse", "page_00_analyse", "tab:tab_Datenbanken");
        effect("toolButton_gotoFolgeAnalyse", "page_00_analyse", "followUp");
        effect("toolButton_gotoResonanzAnalyse", "page_00_analyse", "tab:tab_Konfiguration");
        effect("toolButton_gotoRadionikBild", "page_00_analyse", "tab:tab_bildanalyseProjektion");
        navigation("toolButton_gotoDatenbankenEditor", "toolButton_gotoDatenbankenEditor", "page_07_Werkzeuge", "tab_3");
        navigation("toolButton_gotoGlobaleSuche", "toolButton_gotoGlobaleSuche", "page_07_Werkzeuge", "tab_4");
        navigation("toolButton_gotoInOut", "toolButton_gotoInOut", "page_07_Werkzeuge", "tab_6");
        navigation("toolButton_gotoSynccenter", "toolButton_gotoSynccenter", "page_07_Werkzeuge", "tab_5");
        navigation("toolButton_gotoPrint", "toolButton_gotoPrint", "page_07_Werkzeuge", "tab_10_druck");
        tutorials("toolButton_tutorialVideos");

        // Tools page and print tab.
        navigation("toolButton_DatenbankenEditor", "toolButton_DatenbankenEditor", "", "tab_3");
        // The page is left empty for most of these tool buttons, so only the tab they select is
        // compared. toolButton_Synccenter names its page as well.
        navigation("toolButton_GlobaleSuche", "toolButton_GlobaleSuche", "", "tab_4");
        navigation("toolButton_InOut", "toolButton_InOut", "", "tab_6");
        navigation("toolButton_Synccenter", "toolButton_Synccenter", "page_07_Werkzeuge", "tab_5");
        navigation("toolButton_printMenuTools", "toolButton_printMenuTools", "", "tab_10_druck");
        tutorials("toolButton_Tutorials");
        QTest::newRow("pushButton_finalPrint") << QStringLiteral("pushButton_finalPrint") << Fire::Click << QString()
                                               << QString() << QString() << false << QString();

        // Filing area.
        navigation("toolButton_Ablage", "toolButton_Ablage", "page_08_Ablage", "");
        effect("toolButton_UebernahmeInSendebereich", "", "prompt:No checkboxes checked.");
        effect("toolButton_UebernahmeInDruck", "", "prompt:No checkboxes checked.");
        effect("toolButton_addRowTpClipboard", "", "");
        effect("toolButton_more_Ablage", "", "popup");
        QTest::newRow("lineEdit_ablageDatabaseSearch textChanged")
            << QStringLiteral("lineEdit_ablageDatabaseSearch") << Fire::TextChanged
            << QString() << QString() << QString() << false << QString();
        QTest::newRow("lineEdit_ablageDatabaseSearch returnPressed")
            << QStringLiteral("lineEdit_ablageDatabaseSearch") << Fire::ReturnPressed
            << QString() << QString() << QString() << false << QString();
        effect("pushButton_ablageDatabaseFilter", "", "");
        effect("pushButton_ablageDatabaseSearch", "", "");
        QTest::newRow("checkBox_massenwahlDataFromDatabase") << QStringLiteral("checkBox_massenwahlDataFromDatabase")
                                                             << Fire::StateChanged << QString() << QString() << QString()
                                                             << false << QString();
        // Nothing has been loaded into the table, so the slot answers with this prompt before any
        // value is moved.
        effect("pushButton_transferValuesFromDatabaseToAblage", "", "prompt:The table is empty.");
        QTest::newRow("lineEdit_ablageSavedDataSearch textChanged")
            << QStringLiteral("lineEdit_ablageSavedDataSearch") << Fire::TextChanged
            << QString() << QString() << QString() << false << QString();
        QTest::newRow("lineEdit_ablageSavedDataSearch returnPressed")
            << QStringLiteral("lineEdit_ablageSavedDataSearch") << Fire::ReturnPressed
            << QString() << QString() << QString() << false << QString();
        effect("pushButton_ablageSavedDataFilter", "", "");
        effect("pushButton_ablageSavedDataSearch", "", "");
        QTest::newRow("checkBox_massenwahlDataFromStorage") << QStringLiteral("checkBox_massenwahlDataFromStorage")
                                                            << Fire::StateChanged << QString() << QString() << QString()
                                                            << false << QString();
        effect("pushButton_transferValuesFromSavedDataAblage", "", "dialog:Wähle Werte für Transfer");
    }

    void slotBindings()
    {
        QFETCH(QString, object);
        QFETCH(Fire, fire);
        QFETCH(QString, placeholder);
        QFETCH(QString, page);
        QFETCH(QString, toolsTab);
        QFETCH(bool, opensTutorials);
        QFETCH(QString, effect);

        // Created before anything is fired, so a web address opened by the slot is recorded and
        // can be counted at the end of the row.
        UrlCapture urls;
        Camera *camera = sharedCamera();
        Ui_Camera *form = camera->form();
        // A client is chosen, so every page and analysis tab can be reached.
        if (!camera->hasActiveClient()) {
            // Runs only when the window has no client yet. The window is shared, so a client set
            // by one row is normally still there for the next.
            KlientStruct client;
            client.nummer = 7;
            client.vorname = QStringLiteral("Erika");
            client.nachname = QStringLiteral("Muster");
            camera->onKlientAktuellUpdated(client);
        }
        // Start on the welcome page, the radionic form's first tab and a tools tab that no row expects.
        form->toolButton_Welcome->click();
        // Brings the analysis form back to its first tab, as an earlier row may have left it on
        // another one. Without it a row such as "tab:tab_Konfiguration" could pass on the tab its
        // predecessor opened.
        camera->applyAnalysisUiPolicy(AnalysisForm::Radionic, AnalysisStep::FormChoice);
        form->tabWidget_Werkzeuge->setCurrentIndex(0);
        form->textEdit->setPlainText(QStringLiteral("Leber"));
        // Gives the delete button something to hide. The check uses isHidden, which is true only
        // after an explicit hide; isVisible would already be false while the label's page is not
        // the current one, and would prove nothing.
        form->label_focusBild->show();
        QObject *sender = formObject(camera, object);
        // Stops a row whose object name does not exist. The casts in the switch are used without a
        // further test, so a row's Fire value has to fit the class of its object: Click for
        // buttons, Trigger for actions, StateChanged for check boxes.
        QVERIFY(sender);
        // Dialogs are closed unanswered; a pop-up menu is noted and closed.
        DialogAnswerer dialogs;
        dialogs.setLenient(true);
        // m_prompts collects messages over the whole test run. Remembering the count lets the
        // check below tell a prompt of this row from one left by an earlier row with the same
        // text.
        const qsizetype promptsBefore = m_prompts.shown().size();
        bool popupShown = false;
        QTimer closer;
        // A menu opened with exec() keeps the click from returning until the menu closes. The
        // timer still fires inside the menu's own event loop, notes the menu and closes it, which
        // lets the test go on.
        connect(&closer, &QTimer::timeout, this, [&popupShown] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                popupShown = true;
                popup->close();
            }
        });
        // Has to run before the signal is fired, since nothing after a blocking call would be
        // reached. An interval of zero fires whenever the event loop has nothing else to do.
        closer.start(0);

        // Started only now, so messages from preparing the window do not count against the slot.
        MessageLog log;
        switch (fire) {
        case Fire::Click:
            qobject_cast<QAbstractButton *>(sender)->click();
            break;
        case Fire::Trigger:
            qobject_cast<QAction *>(sender)->trigger();
            break;
        case Fire::TextChanged: {
            auto *edit = qobject_cast<QLineEdit *>(sender);
            {
                // Empties the field silently. setText emits textChanged only when the text
                // differs, and the shared window may still hold "Leber" from an earlier row. The
                // blocker ends with the inner braces, so the setText that follows is heard.
                const QSignalBlocker blocker(edit);
                edit->clear();
            }
            edit->setText(QStringLiteral("Leber"));
            break;
        }
        case Fire::ReturnPressed:
            // Emits the signal directly instead of sending a key, so the field needs neither the
            // focus nor to be on the page shown.
            emit qobject_cast<QLineEdit *>(sender)->returnPressed();
            break;
        case Fire::StateChanged: {
            auto *box = qobject_cast<QCheckBox *>(sender);
            {
                // A box that is already checked would emit nothing on setChecked(true). Unchecking
                // it silently first makes sure that the line after the block causes exactly one
                // change.
                const QSignalBlocker blocker(box);
                box->setChecked(false);
            }
            box->setChecked(true);
            break;
        }
        }

        if (!placeholder.isEmpty()) {
            QCOMPARE(log.count(QStringLiteral("Camera::%1(").arg(placeholder)), 1);
            QCOMPARE(log.count(QStringLiteral("not available yet")), 1);
        } else {
            // Applies to rows without a placeholder and keeps even those with an empty effect from
            // passing when the slot only reports that its function is missing.
            QCOMPARE(log.count(QStringLiteral("not available yet")), 0);
        }
        if (!page.isEmpty())
            QCOMPARE(form->stackedWidget_main->currentWidget()->objectName(), page);
        if (!toolsTab.isEmpty())
            QCOMPARE(form->tabWidget_Werkzeuge->currentWidget()->objectName(), toolsTab);
        closer.stop();
        // The prefix selects the check and mid() cuts it off: "tab:" has 4 characters, so
        // "tab:tab_Datenbanken" leaves "tab_Datenbanken"; "dialog:", "window:" and "prompt:" have
        // 7 each. An empty effect matches no branch. A new kind of effect needs its own branch, or
        // its rows would check nothing.
        if (effect.startsWith(QLatin1String("tab:")))
            QCOMPARE(form->tabWidget_analyseBereich->currentWidget()->objectName(), effect.mid(4));
        else if (effect == QLatin1String("followUp"))
            QCOMPARE(GlobalValues::followUpWidgets().size(), 1);
        else if (effect == QLatin1String("popup"))
            QVERIFY(popupShown);
        else if (effect.startsWith(QLatin1String("dialog:")))
            QCOMPARE(dialogs.shownTitles(), QStringList{effect.mid(7)});
        else if (effect == QLatin1String("focusTextEmpty"))
            QVERIFY(form->textEdit->toPlainText().isEmpty());
        else if (effect == QLatin1String("focusPictureHidden"))
            QVERIFY(form->label_focusBild->isHidden() && form->pushButton_deleteFocusPicture->isHidden());
        else if (effect.startsWith(QLatin1String("window:"))) {
            // A window shown without blocking: it is there, and is closed again.
            QWidget *shown = nullptr;
            // Searches by title among the visible windows only, because hidden top-level widgets
            // can exist for the whole run.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == effect.mid(7))
                    shown = w;
            QVERIFY(shown);
            // The shared window lives on, so an editor left open would still be on the screen for
            // the rows that follow.
            shown->close();
        } else if (effect.startsWith(QLatin1String("prompt:")))
            QVERIFY(m_prompts.shown().size() > promptsBefore
                    && m_prompts.shown().last().text.startsWith(effect.mid(7)));
        // An opened follow-up window would keep every other analysis form refused.
        qDeleteAll(GlobalValues::followUpWidgets());
        // qDeleteAll frees the widgets but leaves their pointers in the list. Emptying it keeps
        // later code from using them, and lets the next followUp row expect a size of exactly 1.
        GlobalValues::followUpWidgets().clear();
        if (opensTutorials) {
            QCOMPARE(urls.urls().size(), 1);
            // Only the path is compared, so the host can change without touching the test.
            QCOMPARE(urls.urls().first().path(), QStringLiteral("/anleitungen/"));
        } else {
            QVERIFY(urls.urls().isEmpty());
        }
    }

    void syncCenterTabStaysWhenShownAlready()
    {
        Camera camera;
        Ui_Camera *form = camera.form();
        // The welcome page's button opens the tab first. The tools page's own button is then
        // pressed while the tab is already showing, and neither the page nor the tab may move; a
        // slot that toggled or stepped on would fail here.
        form->toolButton_gotoSynccenter->click();
        QCOMPARE(form->tabWidget_Werkzeuge->currentWidget(), form->tab_5);
        form->toolButton_Synccenter->click();
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_07_Werkzeuge);
        QCOMPARE(form->tabWidget_Werkzeuge->currentWidget(), form->tab_5);
    }

    void languageActionsSwitchTheLanguage()
    {
        Camera camera;
        // German comes first and English last. The window starts in German, so the second trigger
        // is the one that has to change something, and no German translation is left installed for
        // the windows of later tests.
        camera.form()->actionDeutsch->trigger();
        QCOMPARE(camera.currentLanguage(), QStringLiteral("deutsch"));
        camera.form()->actionEnglish->trigger();
        QCOMPARE(camera.currentLanguage(), QStringLiteral("english"));
    }

    void exitClosesTheWindow()
    {
        Camera camera;
        // show() is not called here, so this check holds only because the window shows itself
        // while it is constructed. It also makes sure that the last check sees a window that was
        // closed and not one that never opened.
        QVERIFY(camera.isVisible());
        camera.form()->actionExit->trigger();
        QVERIFY(!camera.isVisible());
    }

    void clientMaintenanceFromTheSettingsMenu()
    {
        const auto camera = constructMainWindow();
        // Looked up by name because the form has no member for this action: it is missing from
        // kFormObjects too, and the window adds it to the form's settings menu.
        auto *action = camera->findChild<QAction *>(QStringLiteral("actionClientDatabaseMaintenance"));
        QVERIFY(action);
        QVERIFY(camera->form()->menuSettings->actions().contains(action));
        DialogAnswerer dialogs;
        // The answer has to be set before the trigger, since a modal dialog would hold the test
        // inside that call.
        dialogs.reject();
        action->trigger();
        QCOMPARE(dialogs.shownTitles(), QStringList{QStringLiteral("Pflege der Klientendatenbank")});
    }

    void menusInOrder()
    {
        Camera camera;
        Ui_Camera *form = camera.form();
        // The window starts in German (the default language); the source texts are English.
        form->actionEnglish->trigger();
        // Installing or removing a translator posts LanguageChange events and does not deliver
        // them at once. With no event loop running, they are sent here for all receivers, so that
        // the titles below are already English.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(form->menubar->actions(),
                 QList<QAction *>({form->menuFile->menuAction(), form->menuSettings->menuAction(),
                                   form->menuHelp->menuAction()}));
        // The ampersand marks the keyboard shortcut letter and is part of the title, so it has to
        // appear in the expected text.
        QCOMPARE(form->menuFile->title(), QStringLiteral("&Camera"));
        QCOMPARE(form->menuSettings->title(), QStringLiteral("&Settings"));
        QCOMPARE(form->menuHelp->title(), QStringLiteral("&Help"));
        // The separator at the end is part of the menu, which is why the list closes with "|". The
        // settings menu ends the same way, the help menu does not.
        QCOMPARE(menuEntries(form->menuFile),
                 QStringList({"actionStartCamera", "actionStopCamera", "|", "actionSettings", "|", "actionExit", "|"}));
        // actionClientDatabaseMaintenance is inserted by the window and must come right after the
        // second separator, ahead of the form's own entries.
        QCOMPARE(menuEntries(form->menuSettings),
                 QStringList({"actionDeutsch", "actionEnglish", "|", "actionClientDatabaseMaintenance",
                              "actionBackup_Settings", "actionFontScale",
                              "actionRadionc_Settings", "actionGlimora_Settings", "|"}));
        QCOMPARE(menuEntries(form->menuHelp), QStringList({"actionAbout", "actionMaintenance"}));

        // The theme actions are in no menu.
        for (const QMenu *menu : camera.findChildren<QMenu *>()) {
            // Searches all menus of the window, including those the feature windows bring along,
            // and not just the three in the menu bar.
            QVERIFY(!menu->actions().contains(form->actionQiVO_light));
            QVERIFY(!menu->actions().contains(form->actionQiVO_dark));
        }
        // All actions enabled, visible, unchecked; only the language actions say whether they check.
        for (QAction *action : camera.findChildren<QAction *>()) {
            // The prefix picks the named actions, the window's own client maintenance action among
            // them. Separators and the entries of the menus themselves do not carry it and are
            // skipped.
            if (action->objectName().startsWith(QStringLiteral("action"))) {
                // The window hides the capture settings action (a hidden action reads as disabled).
                if (action == form->actionSettings) {
                    QVERIFY(!action->isVisible());
                } else {
                    QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
                    QVERIFY(action->isVisible());
                }
                // Holds for the language actions as well: switching to English above must not
                // leave actionEnglish checked.
                QVERIFY(!action->isChecked());
                // The window gives the actions of its three menus the scaled 9-point menu font.
                const bool inMenu = form->menuFile->actions().contains(action)
                                    || form->menuSettings->actions().contains(action)
                                    || form->menuHelp->actions().contains(action);
                // The two theme actions are in no menu and so keep the plain 9 points.
                // actionSettings is hidden but still belongs to menuFile, so it is expected to
                // have the scaled size like its neighbours.
                QCOMPARE(action->font().pointSize(), inMenu ? scaledUiFont9(0).pointSize() : 9);
            }
        }
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size"); // empty: any size

        const char *const anySize[] = {
            ":/icons/menu.png", ":/icons/user(1)-grau.png", ":/icons/wave-sound_gray_dark.png",
            ":/icons/schmetterling_grau_01.png", ":/icons/cubes_gray.png", ":/icons/wave-sound.png",
            ":/icons/zahnrad-100.png", ":/icons/picture.png", ":/icons/cancel(1).png", ":/icons/youtube_gray.png",
            ":/icons/search-interface-symbol.png", ":/icons/sync.png", ":/database_grey.png",
            ":/resources/images/analysis-database-filter.png", ":/resources/images/analysis-database-search.png",
            ":/resources/images/analysis-database-clear-selection.png", ":/resources/images/auto(1).png",
            ":/resources/images/page-design-template-with-three-areas.png", ":/resources/images/image_grau_klein.png",
            ":/resources/images/usb.png", ":/resources/images/printer.png", ":/resources/images/printer(1).png",
            ":/resources/images/antenna.png", ":/resources/images/add.png"};
        for (const char *path : anySize)
            QTest::newRow(path) << QString::fromLatin1(path) << QSize();
        // Not square: two pixels narrower than high. The pictures with an exact size are listed
        // one by one, and replacing one with another format means changing its row.
        QTest::newRow("window icon") << QStringLiteral(":/icons/qivo_logo_rund.png") << QSize(1022, 1024);
        QTest::newRow("welcome logo") << QStringLiteral(":/resources/images/qivo_logo_rund_1024.png") << QSize(1024, 1024);
        QTest::newRow("grey pen") << QStringLiteral(":/icons/stift_grau_ohneRand.png") << QSize(1088, 1088);
        QTest::newRow("orange pencil") << QStringLiteral(":/icons/stift_orange_ohneRand.png") << QSize(1088, 1088);
        QTest::newRow("nine squares") << QStringLiteral(":/icons/menu_icon.png") << QSize(512, 512);
    }

    void pictures()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage image(path);
        // A path missing from the resources and a file that cannot be decoded both give a null
        // image, so one check covers both.
        QVERIFY2(!image.isNull(), qPrintable(path));
        if (size.isValid())
            QCOMPARE(image.size(), size);
        // A drawing, not a blank: a good share of opaque pixels, and not one uniform area.
        QSet<QRgb> values;
        int opaque = 0;
        // Scaled without keeping the proportions, so each picture gives exactly 4096 pixels and
        // one limit fits all. The default fast scaling picks existing pixels and does not blend
        // them, so it adds no colours of its own. ARGB32 gives every picture an alpha value to
        // read.
        const QImage small = image.scaled(64, 64).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                values.insert(small.pixel(x, y));
                opaque += qAlpha(small.pixel(x, y)) > 200 ? 1 : 0;
            }
        }
        // 4096 / 20 is 204 in whole numbers, so at least 205 pixels, about five percent, must be
        // nearly opaque (alpha above 200 of 255). Thin line icons pass, an empty or almost
        // transparent picture does not.
        QVERIFY2(opaque > 64 * 64 / 20, qPrintable(path));
        // The values include alpha, so a one-colour icon on a transparent ground counts as two and
        // passes. An area filled with a single colour gives one value and fails.
        QVERIFY2(values.size() >= 2, qPrintable(path));
    }

private:
    // One window for the table-driven functions; the rows put it back on the welcome page.
    Camera *sharedCamera()
    {
        // Built on first use, so the tests that run earlier with windows of their own do not have
        // it beside them. All rows of everyObjectOnce and slotBindings then get the same window,
        // and what one row changes is still there for the next.
        if (!m_camera) {
            m_camera = std::make_unique<Camera>();
            // Its German translation would otherwise stay installed for the later windows.
            m_camera->form()->actionEnglish->trigger();
        }
        // The caller only borrows the pointer. m_camera stays the owner until cleanupTestCase.
        return m_camera.get();
    }

    // Exists for the whole run, so prompts are covered in every test function. It is declared
    // before m_camera, and since members are destroyed in reverse order, the window would go first
    // and could still raise a prompt while closing.
    ScriptedPrompts m_prompts;
    // Empty until sharedCamera is first called. Tests that check a start state must not use it,
    // because earlier rows have already changed the window.
    std::unique_ptr<Camera> m_camera;
};

// The class with Q_OBJECT is declared in a .cpp file, so the code moc generates for it has to be
// included below it. Without that include the class's meta-object would be undefined when linking.
QIVO_TEST_MAIN(TestMainWindowForm)
#include "tst_mainwindow_form.moc"
