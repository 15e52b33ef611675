#pragma once

#include <QWidget>

class QTextEdit;

namespace Ui {
class Rechnung_settings;
}

// The editor of the four invoice templates in Templates: header, title, body and footer, each
// with its own field and save button. Nothing in the program offers it yet.
class Rechnung_settings : public QWidget
{
    Q_OBJECT

public:
    explicit Rechnung_settings(QWidget *parent = nullptr);
    ~Rechnung_settings() override;

    // Read one template again into its field (missing or unreadable files are skipped).
    void reloadHeader();
    void reloadTitle();
    void reloadBody();
    void reloadFooter();

    Ui::Rechnung_settings *form() const { return ui; }

private slots:
    void on_pushButton_saveKopf_clicked();
    void on_pushButton_saveUeberschrift_clicked();
    void on_pushButton_saveBody_clicked();
    void on_pushButton_saveFuss_clicked();

private:
    void loadTemplate(QTextEdit *field, const char *fileName);
    void saveTemplate(QTextEdit *field, const char *fileName, const QByteArray &format);

    Ui::Rechnung_settings *ui;
};
