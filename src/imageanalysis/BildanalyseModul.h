#pragma once

#include <QImage>
#include <QList>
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

    // The camera's side of the module. Without its form the module has no template: it has no
    // regions and drops region values; it keeps the view chosen last (0 editor, 1 analyse) and
    // the camera picture given as the template's background.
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

signals:
    // The template editor's import from the camera asks the main window for its picker.
    void requestOpenCameraPickerDialog();

protected:
    bool m_formBuilt = false;

private:
    bool m_applyingTypography = false;
    QString m_constructionStyleSheet;
    int m_activeView = 0;
    QImage m_backgroundImage;
    QString m_clientNachname;
    QString m_clientVorname;
};
