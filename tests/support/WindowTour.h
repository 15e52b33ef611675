#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class Camera;
class QWidget;

// A walk through every window the program shows: the main window's pages and their tabs (the
// client window, the sending window with its send list and each page of its send kinds, the
// database editor in its four views, the global search, the sync centre with each of its pages,
// the device register with a new device row and its saved note, the print page), the client
// page's delete question, the filing page's archive question, the choice of a database's
// entries, the image-analysis module in both views with a built-in template and its dialogs
// (settings, table of harmonizations, palette editor, start of a harmonization, export), the
// follow-up window, the print preview and the boxes of the prompt seam. Each window is opened
// through the program's own buttons and actions where that is practical, handed to the visitor
// with a descriptive German name, and closed again. The tour checks nothing itself.
class WindowTour
{
public:
    using Visitor = std::function<void(const QString &windowName, QWidget *window)>;

    // The main window's size for the tour; empty: its default size (that of its form).
    explicit WindowTour(QSize mainWindowSize = QSize());

    // Prepares the home (data folder, a client, the built-in templates), builds the main window
    // and walks. Call it from a test function in a fresh test home.
    void run(const Visitor &visit);

    // Steps of a test's own, run on the main window after the walk, before it closes.
    void setFinalSteps(const std::function<void(Camera *)> &steps) { m_finalSteps = steps; }

    // The windows the tour meant to open and could not.
    QStringList missed() const { return m_missed; }
    // Every window handed to the visitor, in order.
    QStringList visited() const { return m_visited; }

private:
    void visitWindow(const QString &name, QWidget *window);
    // Opens a modal dialog with `trigger` and visits it while its event loop runs.
    void visitModal(const QString &name, const std::function<void()> &trigger);
    // Visits the main window once per tab of the tab widgets of the current page.
    void visitTabs(const QString &name, QWidget *root);

    void mainWindowPages(Camera *camera);
    // The send-kind pages of the sending window's configuration tab, one after the other.
    void sendKindPages(Camera *camera);
    void databaseEditorViews(Camera *camera);
    void imageAnalysis(Camera *camera);
    void followUpWindow(Camera *camera);
    void toolPageDialogs(Camera *camera);
    void clientDeleteQuestion(Camera *camera);
    void archiveQuestion(Camera *camera);
    void entryChoice(Camera *camera);
    void printDialogs(Camera *camera);
    void promptBoxes(Camera *camera);

    QSize m_size;
    Visitor m_visit;
    QStringList m_missed;
    QStringList m_visited;
    std::function<void(Camera *)> m_finalSteps;
};
