#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class RadionikSettings;
}

// The directive editor: the text of the radionic directive and whether it goes into every
// sending by itself. It reports the result once, on Save; Cancel changes nothing.
class RadionikSettings : public QDialog
{
    Q_OBJECT

public:
    explicit RadionikSettings(QWidget *parent = nullptr);
    ~RadionikSettings() override;

    void setDirektiveText(const QString &text);
    // The text "Restore Default" puts back.
    void setStandardDirektive(const QString &text);
    void setAutomatischEinfuegen(bool on);

signals:
    void signal_direktiveTextAccepted(QString text, bool automatikEinfuegenDirektive);

private slots:
    void on_pushButton_clicked();
    void on_buttonBox_accepted();

private:
    Ui::RadionikSettings *ui;
    QString m_standardDirektive;
};
