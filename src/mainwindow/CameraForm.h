#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <memory>

// The texts of the main window's form parts keep the window's translation context.
QString qivoCameraFormText(const char *source, const char *comment);

#include "ui_CameraAnalysisPage.h"
#include "ui_CameraConfigurationTab.h"
#include "ui_CameraFilingPage.h"
#include "ui_CameraShell.h"
#include "ui_CameraToolsPage.h"

class PicturesReadAside;
class QMainWindow;
class QObject;
class QWidget;

namespace Ui {

// The main window's form. The shell (sidebar, welcome page, menus and the page stack) is built
// with the window; the analysis page, its configuration tab, the tools and the filing pages are
// built into their places afterwards, one at a time. Until a part is built its widgets are null.
class Camera : public CameraShell,
               public CameraAnalysisPage,
               public CameraConfigurationTab,
               public CameraToolsPage,
               public CameraFilingPage
{
public:
    enum class Page { Analysis, Configuration, Tools, Filing };
    static constexpr int kPageCount = 4;

    Camera();
    ~Camera();

    // The whole form at once.
    void setupUi(QMainWindow *window);
    void setupShell(QMainWindow *window);
    // The shell's pictures (the window's icon, the welcome logo): taken as late as the window
    // allows, so that their reading on pool threads overlaps what is set up after the shell.
    void placeShellPictures();
    // Builds a page into its place; the window's automatic slots for its widgets are connected.
    void setupPage(Page page);
    void retranslateUi(QMainWindow *window);

    // The window's slots named on_<object>_<signal> connected to the objects below `root`
    // (and `root` itself when asked), as the form's own set-up would connect them.
    static void connectSlotsByName(QObject *receiver, QObject *root, bool includeRoot);

private:
    QWidget *pageWidget(Page page) const;
    // The form's large pictures, read aside while its parts are built; one that a later part
    // shows too is kept until then.
    enum class Use { Once, AgainLater };
    QImage picture(const char *path, Use use = Use::Once);

    QMainWindow *m_window = nullptr;
    std::unique_ptr<PicturesReadAside> m_pictures;
    QHash<QString, QImage> m_picturesKept;
    bool m_built[kPageCount] = {};
    bool m_shellPicturesPlaced = false;
};

} // namespace Ui

using Ui_Camera = Ui::Camera;
