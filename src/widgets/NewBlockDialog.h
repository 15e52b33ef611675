#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class NewBlockDialog;
}

// Asks for the name and the formatted text of a new text block; it does not close while
// either is empty.
class NewBlockDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NewBlockDialog(QWidget *parent = nullptr);
    ~NewBlockDialog() override;

    QString blockName() const;
    // The text as HTML, with its formatting.
    QString blockText() const;

private slots:
    void on_saveButton_clicked();

private:
    Ui::NewBlockDialog *ui;
};
