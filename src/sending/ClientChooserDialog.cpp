/*
 * Lets the user pick one client from a list narrowed by typing. Each list entry carries its
 * client's index in m_clients, so the choice survives filtering, which only hides entries and
 * never removes or reorders them. Typing, selecting and changing the current entry all end in
 * updateOkButton(), which asks chosenIndex() whether there is a valid choice. The caller reads
 * chosenIndex() after the dialog has been accepted; -1 means no client.
 */
#include "sending/ClientChooserDialog.h"

#include "app/core/AppTypography.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

ClientChooserDialog::ClientChooserDialog(const QList<KlientStruct> &clients, QWidget *parent)
    : QDialog(parent)
    , m_clients(clients)
{
    setWindowTitle(tr("Select client"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    QFont listFont = QApplication::font();
    listFont.setFamily(uiFontFamily());
    const double appPointSize = QApplication::font().pointSizeF();

    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Filter by first or last name:"), this);
    label->setFont(listFont);
    layout->addWidget(label);

    m_filter = new QLineEdit(this);
    m_filter->setClearButtonEnabled(true);
    m_filter->setPlaceholderText(tr("Search\u2026"));
    // pointSizeF() is -1 when the application font is set in pixels; 10 points are used then.
    m_filter->setFont(uiFont(appPointSize >= 1 ? appPointSize : 10, QFont::Normal));
    layout->addWidget(m_filter);

    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setMinimumSize(360, 280);
    m_list->setFont(listFont);
    layout->addWidget(m_list, 1);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    m_buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    layout->addWidget(m_buttons);

    for (int index = 0; index < m_clients.size(); ++index) {
        const KlientStruct &client = m_clients.at(index);
        auto *item = new QListWidgetItem(client.nachname + QStringLiteral(", ") + client.vorname, m_list);
        item->setData(Qt::UserRole, index);
    }
    if (m_clients.isEmpty()) {
        // Index -1 marks this entry as a notice and not a client: chosenIndex() rejects it, and
        // without its flags it can be neither selected nor clicked.
        auto *item = new QListWidgetItem(tr("No clients available."), m_list);
        item->setData(Qt::UserRole, -1);
        item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    }

    connect(m_filter, &QLineEdit::textChanged, this, &ClientChooserDialog::applyFilter);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &ClientChooserDialog::updateOkButton);
    connect(m_list, &QListWidget::currentItemChanged, this, &ClientChooserDialog::updateOkButton);
    // A double click accepts directly, past the OK button, so it makes its own check that the
    // entry stands for a client.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        bool valid = false;
        const int index = item ? item->data(Qt::UserRole).toInt(&valid) : -1;
        if (item && !item->isHidden() && valid && index >= 0)
            accept();
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Keeps 80 pixels of the screen free, but never limits the dialog below 400 by 320: a 1366 by
    // 768 area allows 1286 by 688.
    if (QWidget *active = QApplication::activeWindow(); active && active->screen()) {
        const QSize available = active->screen()->availableSize();
        setMaximumSize(qMax(available.width() - 80, 400), qMax(available.height() - 80, 320));
    }
    resize(480, 420);
    m_filter->setFocus();
}

// An entry hidden by the filter can still be the current one, so it is checked for being shown;
// otherwise a client out of sight could be chosen.
int ClientChooserDialog::chosenIndex() const
{
    const QListWidgetItem *item = m_list->currentItem();
    if (!item || item->isHidden())
        return -1;
    bool valid = false;
    const int index = item->data(Qt::UserRole).toInt(&valid);
    return valid && index >= 0 && index < m_clients.size() ? index : -1;
}

void ClientChooserDialog::applyFilter(const QString &text)
{
    const QString needle = text.trimmed().toLower();
    QListWidgetItem *firstShown = nullptr;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        bool valid = false;
        const int index = item->data(Qt::UserRole).toInt(&valid);
        // The notice about an empty list is shown only while the filter is empty.
        if (valid && index == -1) {
            item->setHidden(!needle.isEmpty());
            continue;
        }
        if (!valid || index < 0 || index >= m_clients.size()) {
            item->setHidden(true);
            continue;
        }
        const KlientStruct &client = m_clients.at(index);
        // The entry's whole text is searched too, so "meier, a" finds "Meier, Anna" although
        // neither name alone contains it.
        const bool shown = needle.isEmpty() || client.nachname.toLower().contains(needle)
                           || client.vorname.toLower().contains(needle) || item->text().toLower().contains(needle);
        item->setHidden(!shown);
        if (shown && !firstShown)
            firstShown = item;
    }
    if (needle.isEmpty() || !firstShown)
        m_list->clearSelection();
    else
        m_list->setCurrentItem(firstShown);
    // Hiding entries, or making the same entry current again, sends no list signal, so the button
    // is updated here explicitly.
    updateOkButton();
}

void ClientChooserDialog::updateOkButton()
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(chosenIndex() >= 0);
}
