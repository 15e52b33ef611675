#pragma once

#include <QAccessibleWidget>

class QLineEdit;
class QTableWidget;
class QWidget;

// A table whose every row is a form of its own in the single cell (a device of the device
// register, a level system of the level editor: fields and buttons in one widget). A screen
// reader walks a table's cells, not the widgets laid over them, so the fields of such a row
// would be out of its reach: the table reads as a list of its rows instead, each row a group
// named after its name field, holding its fields and buttons.
class RowFormsAccessible : public QAccessibleWidget
{
public:
    // Has the table read as a list of its row forms (the program's accessibility factory is
    // installed at the first call).
    static void readRowsAsForms(QTableWidget *table);
    // Names the row form after its name field (its text, else its placeholder), as it changes.
    static void nameRowAfter(QWidget *row, QLineEdit *nameField);

    explicit RowFormsAccessible(QTableWidget *table);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    QList<QWidget *> rowForms() const;
    QTableWidget *table() const;
};
