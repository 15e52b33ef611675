/*
 * Replaces Qt's accessible interface for combo boxes with one that keeps name and value apart.
 * Once the factory is installed, Qt asks it for an interface when an object is first queried, and
 * it answers for combo boxes only. The interface keeps no state of its own and reads the box, its
 * popup list and its edit field afresh on each call.
 */
#include "app/ComboBoxNames.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class NamedComboBox : public QAccessibleWidget
{
public:
    explicit NamedComboBox(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override
    {
        const QComboBox *box = comboBox();
        // In an editable box the typed text can differ from the selected entry, so the edit field
        // is what counts as the value.
        const QString value = box->isEditable() && box->lineEdit() ? box->lineEdit()->text() : box->currentText();
        if (kind == QAccessible::Value)
            return value;
        // The widget's own name, else its label's (Qt's reading of a widget, which looks for
        // the label beside the box only).
        const QString own = QAccessibleWidget::text(kind);
        if (kind != QAccessible::Name || !own.isEmpty())
            return own;
        const QString label = labelText();
        return label.isEmpty() ? value : label;
    }

    // Count, child() and indexOfChild() share one numbering: 0 is the popup list, 1 the edit
    // field, which exists only in an editable box. Change them together.
    int childCount() const override { return comboBox()->lineEdit() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(comboBox()->view());
        if (index == 1 && comboBox()->lineEdit())
            return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == comboBox()->view())
            return 0;
        if (comboBox()->lineEdit() && child->object() == comboBox()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    // Both actions toggle the popup: whichever is asked for closes an open list and opens a closed
    // one.
    void doAction(const QString &action) override
    {
        QComboBox *box = comboBox();
        if (action == showMenuAction() || action == pressAction()) {
            if (box->view()->isVisible())
                box->hidePopup();
            else
                box->showPopup();
        }
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // The constructor accepts nothing but a QComboBox, so the static cast holds.
    QComboBox *comboBox() const { return static_cast<QComboBox *>(widget()); }

    // The text of a label of the window that names the box as its buddy, without its Alt mark.
    QString labelText() const
    {
        for (const QLabel *label : comboBox()->window()->findChildren<QLabel *>()) {
            if (label->buddy() != comboBox())
                continue;
            QString text = label->text();
            // Doubled marks are parked as \x01 while the single ones are removed, then come back
            // as one: "Maß && &Einheit" becomes "Maß & Einheit". Removing the marks first would
            // lose the real ampersand.
            text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
            text.remove(QLatin1Char('&'));
            text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
            return text.simplified();
        }
        return {};
    }
};

QAccessibleInterface *comboBoxFactory(const QString &className, QObject *object)
{
    // Answered at the box's own class, the first one asked.
    auto *box = qobject_cast<QComboBox *>(object);
    // The cast lets subclasses of QComboBox through as well; the comparison uses the object's
    // actual class name, so they are answered under their own.
    if (!box || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return new NamedComboBox(box);
}

} // namespace

void ComboBoxNames::install()
{
    // The static's initialiser runs on the first call only, which keeps the factory from being
    // installed again.
    static const bool installed = [] {
        QAccessible::installFactory(comboBoxFactory);
        return true;
    }();
    Q_UNUSED(installed)
}
