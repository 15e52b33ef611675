/*
 * Lets Qt's accessibility layer see a QTableWidget as a list whose children are the widgets set in
 * its cells. Two dynamic properties carry the choice, one on the table and one on a row, and the
 * factory reads them when Qt asks it for an object's interface. The children are gathered from the
 * table at each call, so nothing has to be kept in step with rows added, removed or hidden.
 */
#include "widgets/RowFormsAccessible.h"

#include <QLineEdit>
#include <QTableWidget>

namespace {

const char kRowForms[] = "qivoRowForms";
const char kRowForm[] = "qivoRowForm";

// Qt tries the object's own class name first and then those of its base classes, so a subclass of
// QTableWidget is matched too. Null leaves the object to the other factories.
QAccessibleInterface *rowFormsFactory(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("QTableWidget") && widget->property(kRowForms).toBool())
        return new RowFormsAccessible(static_cast<QTableWidget *>(widget));
    if (widget->property(kRowForm).toBool() && widget->metaObject()->className() == className)
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    return nullptr;
}

} // namespace

void RowFormsAccessible::readRowsAsForms(QTableWidget *table)
{
    // A function's static is initialised once, so a second table does not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(rowFormsFactory);
        return true;
    }();
    Q_UNUSED(installed)
    table->setProperty(kRowForms, true);
}

void RowFormsAccessible::nameRowAfter(QWidget *row, QLineEdit *nameField)
{
    row->setProperty(kRowForm, true);
    const auto name = [row, nameField] {
        const QString text = nameField->text().simplified();
        row->setAccessibleName(text.isEmpty() ? nameField->placeholderText() : text);
    };
    name();
    // With the row as context object the connection ends when the row is destroyed, so the lambda
    // cannot run on a deleted row.
    QObject::connect(nameField, &QLineEdit::textChanged, row, name);
}

RowFormsAccessible::RowFormsAccessible(QTableWidget *table) : QAccessibleWidget(table, QAccessible::List) {}

QTableWidget *RowFormsAccessible::table() const
{
    return static_cast<QTableWidget *>(widget());
}

QList<QWidget *> RowFormsAccessible::rowForms() const
{
    // Hidden rows are left out, so an index here is no row number: with row 1 of three hidden,
    // child 1 is the form of row 2.
    QList<QWidget *> forms;
    const QTableWidget *shown = table();
    for (int row = 0; row < shown->rowCount(); ++row)
        for (int column = 0; column < shown->columnCount(); ++column)
            if (QWidget *form = shown->cellWidget(row, column); form && !shown->isRowHidden(row))
                forms << form;
    return forms;
}

int RowFormsAccessible::childCount() const
{
    return int(rowForms().size());
}

QAccessibleInterface *RowFormsAccessible::child(int index) const
{
    const QList<QWidget *> forms = rowForms();
    return index >= 0 && index < forms.size() ? QAccessible::queryAccessibleInterface(forms.at(index)) : nullptr;
}

int RowFormsAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // A widget that is not among the forms gives -1, as does an object that is no widget.
    return child ? int(rowForms().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
}

QAccessibleInterface *RowFormsAccessible::childAt(int x, int y) const
{
    for (QWidget *form : rowForms())
        if (form->isVisible() && QRect(form->mapToGlobal(QPoint(0, 0)), form->size()).contains(x, y))
            return QAccessible::queryAccessibleInterface(form);
    return nullptr;
}
