/*
 * Builds a tick list of names in separate steps and hands the ticked ones out through a signal.
 * The steps share the member pointers: the layout step needs the group box and button box and adds
 * the list only if it exists, and the connect step skips whatever is still null. Widgets created
 * after connecting therefore stay unconnected. Saving reads the check states straight from the
 * rows, in row order.
 */
#include "widgets/CustomDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CustomDialog::CustomDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Takeover of components"));
}

void CustomDialog::fillComponentList(const QStringList &names)
{
    m_list = new QListWidget(this);
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(name, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void CustomDialog::buildControls()
{
    m_groupBox = new QGroupBox(tr("Required components"), this);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Abort, this);
    m_okButton = m_buttonBox->button(QDialogButtonBox::Ok);
    m_abortButton = m_buttonBox->button(QDialogButtonBox::Abort);
}

void CustomDialog::buildLayout()
{
    if (!m_groupBox || !m_buttonBox)
        return;
    auto *groupLayout = new QVBoxLayout(m_groupBox);
    if (m_list)
        groupLayout->addWidget(m_list);
    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->addWidget(m_buttonBox);
    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->addWidget(m_groupBox);
    mainLayout->addLayout(buttonLayout);
}

void CustomDialog::connectControls()
{
    if (m_list)
        connect(m_list, &QListWidget::itemChanged, this, &CustomDialog::highlightChecked);
    if (m_okButton)
        connect(m_okButton, &QPushButton::clicked, this, &CustomDialog::save);
    // Abort only closes the dialog, so no list of names goes out.
    if (m_abortButton)
        connect(m_abortButton, &QPushButton::clicked, this, &CustomDialog::close);
}

void CustomDialog::highlightChecked(QListWidgetItem *item)
{
    if (!item)
        return;
    // Setting the background raises itemChanged and so enters this slot again. The second pass
    // sets an equal brush, which the item ignores, and that ends the recursion.
    item->setBackground(QBrush(QColor(item->checkState() == Qt::Checked ? "#BFDEEF" : "#ffffff")));
}

// The signal goes out even when nothing is ticked or no list was filled; the receiver then gets an
// empty list.
void CustomDialog::save()
{
    QStringList ticked;
    if (m_list) {
        for (int row = 0; row < m_list->count(); ++row) {
            const QListWidgetItem *item = m_list->item(row);
            if (item->checkState() == Qt::Checked)
                ticked << item->text();
        }
    }
    emit signal_listComponentsForPrint(ticked);
    close();
}
