/*
 * Lays a two-state check box over the header and passes its changes on through one slot, which
 * reports them with the fixed column 0.
 */
#include "widgets/HeaderView.h"

#include <QCheckBox>
#include <QHBoxLayout>

HeaderView::HeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    m_checkBox = new QCheckBox(this);
    m_checkBox->setTristate(false);
    m_checkBox->setCheckState(Qt::Unchecked);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_checkBox, 0, Qt::AlignCenter);
    layout->setContentsMargins(0, 0, 0, 0);

#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    // From Qt 6.7 on the signal carries a Qt::CheckState, so the lambda turns it into the int the
    // slot takes. Both branches end in the same slot.
    connect(m_checkBox, &QCheckBox::checkStateChanged, this,
            [this](Qt::CheckState state) { onCheckboxStateChanged(int(state)); });
#else
    connect(m_checkBox, &QCheckBox::stateChanged, this, &HeaderView::onCheckboxStateChanged);
#endif
}

void HeaderView::onCheckboxStateChanged(int state)
{
    emit checkboxStateChanged(0, Qt::CheckState(state));
}
