#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

class QEvent;
class QPushButton;

namespace Ui {
class BildanalyseModul;
}

// The image-analysis work area: a template editor page and an analysis page under one view
// switcher bar, with a light theme and a typography of its own.
class BildanalyseModul : public QWidget
{
    Q_OBJECT

public:
    // initialView: 0 template editor, 1 analysis.
    explicit BildanalyseModul(QWidget *parent = nullptr);
    BildanalyseModul(int initialView, QWidget *parent);
    ~BildanalyseModul() override;

    Ui::BildanalyseModul *form() const { return ui; }

    // The camera's side of the module. Without a template the module has no regions and drops
    // region values; it keeps the view chosen last (0 editor, 1 analyse) and the camera picture
    // given as the template's background.
    int regionCount() const;
    void setAnalysisValuesFromCamera(QList<int> values);
    void setActiveView(int view);
    int activeView() const { return m_activeView; }
    void loadBackgroundFromCameraImage(const QImage &image);
    const QImage &backgroundImage() const { return m_backgroundImage; }

    // The names of the main window's current client.
    void setCurrentClient(const QString &nachname, const QString &vorname)
    {
        m_clientNachname = nachname;
        m_clientVorname = vorname;
    }
    const QString &currentClientNachname() const { return m_clientNachname; }
    const QString &currentClientVorname() const { return m_clientVorname; }

public slots:
    // Brings every font of the module to a UI font scale (0 or less: the scale in force,
    // clamped to 0.75..1.5). Does nothing before the form exists and while it is running.
    void applyModuleTypography(double fontScale);
    void applyModuleTypography() { applyModuleTypography(0.0); }

signals:
    // The template editor's import from the camera asks the main window for its picker.
    void requestOpenCameraPickerDialog();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The steps of applyModuleTypography after the module sheet (bildanalysemodul_typography.cpp).
    void applyViewSwitcherTypography(double scale);
    void applyButtonTypography(double scale);
    void applyDbLayerSpinWidths();
    void applySpinBoxSelectionFix();
    // A change of the application font re-runs the typography unless it is running already.
    void reapplyTypographyForFontChange();

    Ui::BildanalyseModul *ui = nullptr;
    // The module sheet as the form set it; every typography pass rebuilds the sheet from it.
    QString baseStyleSheet;
    bool typographyBusy = false;
    bool formReady = false;
    // The floating stop button of a running harmonisation; none until one is made.
    QPushButton *harmonizeStopButton = nullptr;

    int m_activeView = 0;
    QImage m_backgroundImage;
    QString m_clientNachname;
    QString m_clientVorname;
};
