#include "imageanalysis/BildanalyseModulForm.h"

#include <QCoreApplication>
#include <QScrollArea>

QString qivoModuleFormText(const char *source, const char *comment)
{
    return QCoreApplication::translate("BildanalyseModul", source, comment);
}

namespace Ui {

void BildanalyseModul::setupUi(QWidget *module)
{
    setupShell(module);
    placePart(Part::Inspector);
    placePart(Part::AnalyseSettings);
}

void BildanalyseModul::setupShell(QWidget *module)
{
    m_module = module;
    BildanalyseModulShell::setupUi(module);
}

void BildanalyseModul::buildPart(Part part)
{
    const int index = static_cast<int>(part);
    if (!m_module || m_content[index])
        return;
    // Made in its final place, so that its widgets are styled once, when it is placed.
    QScrollArea *area = part == Part::Inspector ? scrollArea_inspector : scrollArea_analyseSettings;
    auto *content = new QWidget(area->viewport());
    // Out of sight until the scroll area holds it.
    content->hide();
    if (part == Part::Inspector) {
        BildanalyseModulEditorPanel::setupUi(content);
        widget_inspectorContent = content;
    } else {
        BildanalyseModulAnalyseSettings::setupUi(content);
        widget_analyseSettingsContent = content;
    }
    m_content[index] = content;
}

void BildanalyseModul::placePart(Part part)
{
    const int index = static_cast<int>(part);
    buildPart(part);
    QScrollArea *area = part == Part::Inspector ? scrollArea_inspector : scrollArea_analyseSettings;
    // The scroll area takes the content as it is and measures it anew; showing it styles it.
    if (m_content[index] && area->widget() != m_content[index])
        area->setWidget(m_content[index]);
}

void BildanalyseModul::retranslateUi(QWidget *module)
{
    BildanalyseModulShell::retranslateUi(module);
    if (widget_inspectorContent)
        BildanalyseModulEditorPanel::retranslateUi(widget_inspectorContent);
    if (widget_analyseSettingsContent)
        BildanalyseModulAnalyseSettings::retranslateUi(widget_analyseSettingsContent);
}

} // namespace Ui
