#pragma once

#include <QString>

// The texts of the module's form parts keep the module's translation context.
QString qivoModuleFormText(const char *source, const char *comment);

#include "ui_BildanalyseModulAnalyseSettings.h"
#include "ui_BildanalyseModulEditorPanel.h"
#include "ui_BildanalyseModulShell.h"

class QWidget;

namespace Ui {

// The image-analysis module's form. The shell (the view switcher, both views, their tool rows,
// pictures and side panels) is built with the module; the contents of the two side panels, the
// editor's inspector and the analysis settings, are built into their scroll areas afterwards,
// one at a time. Until a part is built its widgets are null.
class BildanalyseModul : public BildanalyseModulShell,
                         public BildanalyseModulEditorPanel,
                         public BildanalyseModulAnalyseSettings
{
public:
    enum class Part { Inspector, AnalyseSettings };
    static constexpr int kPartCount = 2;

    // The whole form at once.
    void setupUi(QWidget *module);
    void setupShell(QWidget *module);
    // A side panel's content: its widgets are made, then placed into its scroll area (and
    // styled), which may be two turns; placing makes them first if need be.
    void buildPart(Part part);
    void placePart(Part part);
    void retranslateUi(QWidget *module);

    // The side panels' contents, the parts' own widgets.
    QWidget *widget_inspectorContent = nullptr;
    QWidget *widget_analyseSettingsContent = nullptr;

private:
    QWidget *m_module = nullptr;
    QWidget *m_content[kPartCount] = {};
};

} // namespace Ui
