#pragma once

#include <QString>
#include <QWidget>

// The image-analysis work area.
class BildanalyseModul : public QWidget
{
    Q_OBJECT

public:
    explicit BildanalyseModul(QWidget *parent = nullptr);

    // Applies the module's own typography for a font scale (0 or less: the scale in force).
    // Does nothing before the module's form exists.
    void applyModuleTypography(double scale);

protected:
    bool m_formBuilt = false;

private:
    bool m_applyingTypography = false;
    QString m_constructionStyleSheet;
};
