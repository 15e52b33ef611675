#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QTableWidgetItem>

class QTableWidget;
class QWidget;

// The cell under a widget a table shows in it. Screen readers walk a table's cells, not the
// widgets laid over them, and read a cell by its item: this item names what the widget shows,
// read each time it is asked (a status or a value the widget changes is read as it is now). The
// name is the widget's accessible name (with its description, and for a field its value), else the texts of its labels, buttons and fields in
// order: a button without text by its tool tip, an empty field by its placeholder, a check box
// with whether it is ticked (after the column's title when it has no text of its own). A widget
// that shows no text (a picture) is named by the name given, else by its column's title. The
// item paints nothing: the widget is what the cell shows.
class CellWidgetItem : public QTableWidgetItem
{
    Q_DECLARE_TR_FUNCTIONS(CellWidgetItem)

public:
    // `nameFrom`: the part of the widget that names it (a row's name field); empty: all of it.
    explicit CellWidgetItem(const QString &name = QString(), QWidget *nameFrom = nullptr);

    QVariant data(int role) const override;
    QTableWidgetItem *clone() const override;

    // Puts the widget in the cell over an item that names it, unless the cell has an item of its
    // own (which, to name the widget, is made as a CellWidgetItem).
    static void place(QTableWidget *table, int row, int column, QWidget *widget, const QString &name = QString(),
                      QWidget *nameFrom = nullptr);

private:
    QString m_name;
    QPointer<QWidget> m_nameFrom;
};
