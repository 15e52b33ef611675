#include "imageanalysis/BildanalyseModul.h"

#include "app/core/AppTypography.h"
#include "app/core/ThemeStyleSheets.h"

#include <QDebug>
#include <QStyle>

namespace {
// The module's fixed light surfaces.
const char kModuleLightTheme[] =
    "QWidget#BildanalyseModul { background-color: #ffffff; color: #24292f; }";
} // namespace

BildanalyseModul::BildanalyseModul(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BildanalyseModul"));
    m_constructionStyleSheet = styleSheet();
}

void BildanalyseModul::applyModuleTypography(double scale)
{
    if (!m_formBuilt || m_applyingTypography)
        return;
    m_applyingTypography = true;
    if (scale <= 0)
        scale = currentFontScale();
    if (scale <= 0)
        scale = readFontScale(appSettingsFilePath());
    clampFontScale(scale);
    setFont(moduleBaseFont(scale));
    setStyleSheet(m_constructionStyleSheet + QLatin1Char('\n') + QLatin1String(kModuleLightTheme)
                  + QLatin1Char('\n') + moduleStyleSheet(scale));
    style()->unpolish(this);
    style()->polish(this);
    updateGeometry();
    m_applyingTypography = false;
}

int BildanalyseModul::regionCount() const
{
    return 0;
}

void BildanalyseModul::setAnalysisValuesFromCamera(QList<int> values)
{
    qDebug() << "setAnalysisValuesFromCamera: no template form, dropping" << values.size() << "values";
}

void BildanalyseModul::setActiveView(int view)
{
    m_activeView = view;
}

void BildanalyseModul::loadBackgroundFromCameraImage(const QImage &image)
{
    if (!image.isNull())
        m_backgroundImage = image;
}
