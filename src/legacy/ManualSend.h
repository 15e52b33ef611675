#pragma once

#include <QDialog>
#include <QStringList>

class QListWidgetItem;

namespace Ui {
class ManualSend;
}

// A dialog in which single entries of one remedy database are ticked by hand and handed on as
// their names and send texts. The entries taken over are collected process-wide, so a later
// dialog's OK still delivers what an earlier one took over; only OK and Cancel empty them.
class ManualSend : public QDialog
{
    Q_OBJECT

public:
    explicit ManualSend(QWidget *parent = nullptr);
    ~ManualSend() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void OkClicked(QStringList names, QStringList texts);
    void pleaseCloseManuelSend();

public slots:
    void itemClicked(QListWidgetItem *item);
    void on_pushButton_takeover_clicked();
    void on_pushButton_Ok_clicked();
    void on_pushButton_cancel_clicked();

private:
    void fillDatabaseList();
    // The check box of a row's first cell, or nullptr.
    class QCheckBox *sendCheckBox(int row) const;

    Ui::ManualSend *ui;
};
