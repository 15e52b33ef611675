/*
 * Gives a table cell covered by a widget an accessible text built from that widget. When the view
 * asks for that role, the item finds its widget, walks it recursively and gathers one text part
 * for each named, readable or field widget, then joins them with commas. Nothing is stored between
 * calls, so a changed value is picked up at the next query. Other roles go straight to the base
 * class.
 */
#include "widgets/CellWidgetItem.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace {

// A text as read: markup (a tool tip, a rich label) read as its plain text, white space as one.
QString plain(const QString &text)
{
    const QString read = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    return read.simplified();
}

// A button's text without the marks of its shortcut ("&&" is one ampersand).
QString withoutMnemonic(QString text)
{
    // The order matters: doubled ampersands are parked as a control character before single ones
    // are removed, then turned back. "Save && E&xit" becomes "Save & Exit"; removing first would
    // lose the real ampersand too.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The placeholder counts only when the text is empty after white space is trimmed, so a field
// holding just blanks is read by its placeholder.
QString textOrPlaceholder(const QString &text, const QString &placeholder)
{
    const QString read = plain(text);
    return read.isEmpty() ? plain(placeholder) : read;
}

// The value a field holds: its text, else its placeholder. Null for a widget that is no field.
QString fieldValue(const QWidget *widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        return textOrPlaceholder(line->text(), line->placeholderText());
    if (const auto *edit = qobject_cast<const QTextEdit *>(widget))
        return textOrPlaceholder(edit->toPlainText(), edit->placeholderText());
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(widget))
        return textOrPlaceholder(edit->toPlainText(), edit->placeholderText());
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return plain(combo->currentText());
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return plain(spin->text());
    if (const auto *bar = qobject_cast<const QProgressBar *>(widget))
        return plain(bar->text());
    return QString();
}

// Needed beside fieldValue, whose empty result can also mean an empty field. The types here must
// match those handled there; otherwise a field would lose its value or be searched for child
// widgets.
bool isField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
           || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QProgressBar *>(widget);
}

// Appends at most one part for a widget that can be read itself, or descends into its children
// when it cannot. The first matching case wins: field, accessible name, label, button, container.
void collect(const QWidget *widget, const QString &columnTitle, QStringList *parts)
{
    // Tests for explicit hiding, not for visibility on screen, so widgets in a table that is not
    // shown at the moment are still read. A hidden container drops its whole subtree.
    if (widget->isHidden())
        return;
    const QString name = widget->accessibleName().simplified();
    QString part;
    if (isField(widget)) {
        // A field is read by its name and the value it holds.
        const QString value = fieldValue(widget);
        // Name "Amount" with value "5" gives "Amount: 5". A name that already contains the value,
        // such as "Amount 5", stands alone, and without a name the value is used.
        part = name.isEmpty() ? value : value.isEmpty() || name.contains(value) ? name : name + QStringLiteral(": ") + value;
    } else if (!name.isEmpty()) {
        // A status the widget tells in its description follows its name.
        const QString description = widget->accessibleDescription().simplified();
        part = description.isEmpty() || name.contains(description) ? name : name + QStringLiteral(": ") + description;
    } else if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        // A label set to plain text shows tags literally, so its text must not be parsed as
        // markup.
        part = label->textFormat() == Qt::PlainText ? label->text().simplified() : plain(label->text());
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        part = plain(withoutMnemonic(button->text()));
        if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)) {
            const QString state = button->isChecked() ? CellWidgetItem::tr("ticked") : CellWidgetItem::tr("not ticked");
            // A box without text is described by its tool tip, else by the column title: in a
            // column "Use", a ticked box reads "Use: ticked". With none of these, only the state
            // is left.
            const QString what = part.isEmpty() ? (button->toolTip().isEmpty() ? columnTitle : plain(button->toolTip())) : part;
            part = what.isEmpty() ? state : what + QStringLiteral(": ") + state;
        } else if (part.isEmpty()) {
            part = plain(button->toolTip());
        }
    } else {
        // Direct children only, because each level must decide for itself. A search through all
        // descendants would also read the inner parts of fields and the contents of hidden
        // containers.
        for (const QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            collect(child, columnTitle, parts);
        return;
    }
    if (!part.isEmpty())
        *parts << part;
}

} // namespace

// Editing is switched off so that the table opens no editor for the item lying under the widget.
CellWidgetItem::CellWidgetItem(const QString &name, QWidget *nameFrom) : m_name(name), m_nameFrom(nameFrom)
{
    setFlags(flags() & ~Qt::ItemIsEditable);
}

QVariant CellWidgetItem::data(int role) const
{
    if (role != Qt::AccessibleTextRole)
        return QTableWidgetItem::data(role);
    // An accessible text set explicitly on the item wins over anything read from the widget.
    const QVariant own = QTableWidgetItem::data(role);
    if (!own.toString().isEmpty())
        return own;
    QTableWidget *table = tableWidget();
    if (!table)
        return m_name;
    const int column = this->column();
    const QTableWidgetItem *title = table->horizontalHeaderItem(column);
    const QString columnTitle = title ? plain(title->text()) : QString();
    QStringList parts;
    // The naming widget is held by a guarded pointer. Once it is destroyed, the pointer is null
    // and the cell's whole widget is read instead.
    if (m_nameFrom)
        collect(m_nameFrom, columnTitle, &parts);
    else if (const QWidget *widget = table->cellWidget(row(), column))
        collect(widget, columnTitle, &parts);
    // Reached when the widget offers no text: the given name comes first, then the column title,
    // which may be empty as well.
    if (parts.isEmpty())
        return m_name.isEmpty() ? columnTitle : m_name;
    return parts.join(QStringLiteral(", "));
}

// Without this override a clone would be a plain item and lose the naming. The copy refers to the
// same naming widget but belongs to no table yet.
QTableWidgetItem *CellWidgetItem::clone() const
{
    return new CellWidgetItem(*this);
}

// The table takes ownership of the widget and of a newly made item. If the cell already has an
// item, the name and naming widget given here are not used.
void CellWidgetItem::place(QTableWidget *table, int row, int column, QWidget *widget, const QString &name,
                           QWidget *nameFrom)
{
    table->setCellWidget(row, column, widget);
    // A cell's own item stays: the code that made it may hold it. Made as a CellWidgetItem, it
    // names the widget too.
    if (!table->item(row, column))
        table->setItem(row, column, new CellWidgetItem(name, nameFrom));
}
