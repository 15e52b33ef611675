#pragma once

#include <QDialog>

class SingleEbene;
namespace Ui {
class EbenenEditor;
}

// The level editor: every level-system file of Ebenen_Levels as one row (a SingleEbene) of
// its table; any save button writes all rows back as files.
class EbenenEditor : public QDialog
{
    Q_OBJECT

public:
    explicit EbenenEditor(QWidget *parent = nullptr);
    ~EbenenEditor() override;

    // The rows in table order.
    QList<SingleEbene *> rows() const;

signals:
    void settingsSavedInEbenenEditor();

public slots:
    void on_pushButton_clicked();
    void save();
    void handleDeleteButtonClickedFromSingle(SingleEbene *row);
    void on_pushButton_save_clicked();
    void on_pushButton_2_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadAllSingleEbenen();
    void collectAndSaveAll();
    SingleEbene *createEmptySingleEbene();
    void appendRow(SingleEbene *row);

    Ui::EbenenEditor *ui;
};
