/*
 * Builds the dialog in code and keeps the two spin boxes as the only store of the range. von() and
 * bis() read them directly, so they return the current values after a cancel too; the caller has
 * to look at the dialog's result.
 */
#include "analysis/RangeDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

RangeDialog::RangeDialog(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Wie viele Datenbanken soll das System ausw\u00e4hlen? von-bis"), this));

    m_von = new QSpinBox(this);
    m_von->setRange(0, 100);
    m_von->setValue(3);
    m_bis = new QSpinBox(this);
    m_bis->setRange(1, 100);
    m_bis->setValue(8);

    auto *vonRow = new QHBoxLayout;
    vonRow->addWidget(new QLabel(QStringLiteral("von: "), this));
    vonRow->addWidget(m_von);
    layout->addLayout(vonRow);
    auto *bisRow = new QHBoxLayout;
    bisRow->addWidget(new QLabel(QStringLiteral("bis: "), this));
    bisRow->addWidget(m_bis);
    layout->addLayout(bisRow);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("Abbruch"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Raising "von" past "bis" pulls "bis" along: from 3 and 8, a "von" of 10 sets "bis" to 10.
    // That triggers the handler below, which finds 10 < 10 false, so the two do not call each
    // other endlessly.
    connect(m_von, &QSpinBox::valueChanged, this, [this](int value) {
        if (value > m_bis->value())
            m_bis->setValue(value);
    });
    connect(m_bis, &QSpinBox::valueChanged, this, [this](int value) {
        if (value < m_von->value())
            m_von->setValue(value);
    });
}

int RangeDialog::von() const
{
    return m_von->value();
}

int RangeDialog::bis() const
{
    return m_bis->value();
}
