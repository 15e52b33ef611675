#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class BildanalyseModul;
class Camera;
class FixedClock;
class QDialog;
class QWidget;
class Senden;
class SyncCenter;
struct KlientStruct;

// Lets the window lay itself out and draw, with what it builds after its first paint.
void settleWindow(QWidget *window);

// A walk through every window the program shows, in the states a practitioner meets them: the
// shipped data set installed at the first start, a client register with a client chosen, a
// filled sending editor and a send list with running sendings, saved harmonizations, and the
// vendor's server as a loopback stub that lists files in the cloud. It visits the main window's
// pages and their tabs (the analysis page's configuration in its video and picture mode with a
// level system and its legend, the picture mode also with a photograph loaded from the disk,
// the sending window with its send list and each page of its send kinds, the database editor in
// its four views with a database open, the global search, the sync centre with each of its
// pages, the device register with a new device row and its saved note, the print page), the
// boxes the program's own buttons open (the client page's delete question, the welcome page's
// box for a client without a number whose name holds a comma, the filing page's archive
// question and its hand-over to the sending window, the send list's delete question and
// preview, the loading of a sending's field, the calendar of a date field, the spreadsheet
// export with its success box, the database check's result, the choice of a database's entries,
// the sync centre's question before a removal and the box of the removal the server refuses),
// the image-analysis module in both views with a built-in template, its picture-source dialog on
// each page, its evaluation with the values drawn and a harmonization running over it, its
// dialogs (settings, table of harmonizations, palette editor, start of a harmonization, export),
// the follow-up window, the print preview, the dialogs of the menus (new client, backup, the
// backup service as the first start offers it, the maintenance code, the check of the client
// register, the directive editor, the type size, the about box), the dialog a start after a
// crash shows, the box a second start shows and the boxes of the prompt seam. The tour runs at
// the type size the practitioner stored (100 % unless set). Each window is opened through the program's own buttons and actions where that is
// practical, so that each box gets the parent the program gives it, handed to the visitor with a
// descriptive German name, and closed again. The tour checks nothing itself.
class WindowTour
{
public:
    using Visitor = std::function<void(const QString &windowName, QWidget *window)>;

    // The main window's size for the tour; empty: its default size (that of its form).
    explicit WindowTour(QSize mainWindowSize = QSize());

    // The main window maximised on its screen instead of placed at its size.
    void setMaximised(bool maximised) { m_maximised = maximised; }
    // The type size the program starts with, as the practitioner stored it (1.0: 100 %); the
    // application's type is set back afterwards.
    void setFontScale(double scale) { m_fontScale = scale; }

    // Prepares the home (data folder, a client, the built-in templates), builds the main window
    // and walks. Call it from a test function in a fresh test home.
    void run(const Visitor &visit);

    // Runs in the prepared home before the main window is built (a test fills the home).
    void setHomePreparation(std::function<void()> prepare) { m_prepareHome = std::move(prepare); }
    // Changes the client the tour chooses before it is chosen.
    void setClientAdjustment(std::function<void(KlientStruct &)> adjust) { m_adjustClient = std::move(adjust); }
    // Runs with the main window after the walk, before the window closes.
    void setFinalSteps(std::function<void(Camera *)> steps) { m_finalSteps = std::move(steps); }

    // The windows the tour meant to open and could not.
    QStringList missed() const { return m_missed; }
    // Every window handed to the visitor, in order.
    QStringList visited() const { return m_visited; }

private:
    void visitWindow(const QString &name, QWidget *window);
    // Opens a modal dialog with `trigger` and visits it while its event loop runs.
    void visitModal(const QString &name, const std::function<void()> &trigger);
    // One modal dialog of a row that `trigger` opens: visited under its name, then closed by
    // `close` (rejected when empty).
    struct ModalStep
    {
        QString name;
        std::function<void(QDialog *)> close;
    };
    // Opens the modal dialogs one after the other, as the program shows them, with the real
    // boxes of the prompt seam; waits for the last one when the program opens it later.
    void visitModals(const QList<ModalStep> &steps, const std::function<void()> &trigger);
    // Visits the main window once per tab of the tab widgets of the current page.
    void visitTabs(const QString &name, QWidget *root);

    void mainWindowPages(Camera *camera, const QString &prefix = QStringLiteral("Hauptfenster"));
    // The send-kind pages of the sending window's configuration tab, one after the other.
    void sendKindPages(Camera *camera);
    void databaseEditorViews(Camera *camera);
    void imageAnalysis(Camera *camera);
    void harmonizationRunning(BildanalyseModul *module);
    void followUpWindow(Camera *camera);
    void toolPageDialogs(Camera *camera);
    void syncRemovalRefused(SyncCenter *sync);
    void clientDeleteQuestion(Camera *camera);
    void archiveQuestion(Camera *camera);
    void entryChoice(Camera *camera);
    void searchHitChoice(Camera *camera);
    void printDialogs(Camera *camera);
    void promptBoxes(Camera *camera);
    // Starts sendings from a filled editor (visiting the box of the field being loaded) and
    // fills the editor again.
    void sendingStates(Camera *camera);
    void analysisConfigurationModes(Camera *camera);
    // Loads a photograph as the analysis picture; false when it could not.
    bool loadAnalysisPicture(Camera *camera);
    void sendListDialogs(Camera *camera);
    void calendarPopup(Camera *camera);
    void databaseEditorDialogs(Camera *camera);
    void pictureSourceDialog(Camera *camera);
    void filingHandOver(Camera *camera);
    void welcomeClientWithoutNumber(Camera *camera);
    void secondStartBox();
    // The image analysis in the states of its panels: a region chosen in the template editor
    // with each inspector section open alone and all together, the panels of a free text and a
    // free picture, and the evaluation after its fit button.
    void templateEditorInspector(BildanalyseModul *module);
    void freeTextPanels(BildanalyseModul *module);
    void evaluationFitted(BildanalyseModul *module);
    // The box of a field being loaded one step on, with its progress text.
    void fieldLoadingProgress(Senden *senden);
    // The print page preview of a sending's protocol with result rows that print their level
    // charts.
    void printedProtocolCharts(Camera *camera);
    // Devices in the register before the main window reads it, each with a photo and a rate.
    void prepareDeviceRegister();
    // The main window's pages at the largest font size, set as the practitioner sets it
    // (Einstellungen → Schriftgröße, 150 %), and the size set back afterwards.
    void largeFontPages(Camera *camera);
    // Sets the font size through the program's dialog; visits the dialog when `visitName` is
    // given.
    void chooseFontScale(Camera *camera, int percent, const QString &visitName = QString());
    // The send list once its immediate, permanent and staggered sendings have run past a tenth
    // of their time.
    void sendListRunning(Camera *camera);
    // The level editor with the shipped level systems in its rows.
    void levelEditor(Camera *camera);
    // The device register with the stored devices in its rows.
    void deviceRegisterRows(Camera *camera);
    // The database check over a folder with damaged databases: its window of findings.
    void databaseCheckFindings(Camera *camera);
    // The result table and the filing area filled with rows of several databases, with levels.
    void filledResultTables(Camera *camera);
    // The follow-up window with an analysis of one follow-up test chosen.
    void followUpOneMeasurement(Camera *camera);
    // The about box of the help menu.
    void aboutBox(Camera *camera);
    // The dialogs of the settings menu: backup, the backup service as the first start offers
    // it, the maintenance code, the check of the client register before and after it ran, the
    // directive editor.
    void settingsMenuDialogs(Camera *camera);
    // The client page's dialog for a new client.
    void newClientDialog(Camera *camera);
    // The dialog a start after a crash shows, with a crash report and an automatic save of a
    // filing area, on each of its pages.
    void recoveryDialog();

    QSize m_size;
    bool m_maximised = false;
    double m_fontScale = 1.0;
    FixedClock *m_clock = nullptr;  // the program's clock while the tour runs
    Visitor m_visit;
    std::function<void()> m_prepareHome;
    std::function<void(KlientStruct &)> m_adjustClient;
    std::function<void(Camera *)> m_finalSteps;
    QStringList m_missed;
    QStringList m_visited;
};
