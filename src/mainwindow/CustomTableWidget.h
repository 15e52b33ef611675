#pragma once

#include <QTableWidget>

// A table that sorts its rows when a column header is clicked. Every click flips the order,
// whichever column is clicked; a click on column 6 sorts by column 7.
class CustomTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    explicit CustomTableWidget(QWidget *parent = nullptr);

public slots:
    void onHeaderClicked(int column);

private:
    bool sortAscending = true;
};
