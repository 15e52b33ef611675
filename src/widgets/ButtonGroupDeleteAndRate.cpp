/*
 * Builds a small column with a text field over a button and turns the button's presses and
 * releases into signals that carry the widget itself. The constructor creates both children, wires
 * the button to the emitting slots and shows the result. No rate is computed here: a receiver gets
 * the pointer, and through it reaches the public field and table name.
 */
#include "widgets/ButtonGroupDeleteAndRate.h"

#include <QDebug>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ButtonGroupDeleteAndRate::ButtonGroupDeleteAndRate(QWidget *parent)
    : QWidget(parent)
{
    m_rateText = QStringLiteral("Rate");
    tableName = QString();

    rateLineEdit = new QLineEdit(m_rateText, this);
    rateLineEdit->setVisible(true);
    rateLineEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    rateLineEdit->setAlignment(Qt::AlignCenter);
    rateLineEdit->setStyleSheet(QStringLiteral("background-color: transparent; border: 0px solid #aaaaaa;"));

    m_randomButton = new QPushButton(tr("random"), this);
    // Press and release are reported separately instead of as one click, so a receiver can act for
    // as long as the button is held down.
    connect(m_randomButton, &QPushButton::pressed, this, &ButtonGroupDeleteAndRate::emitSignalButtonRatePressed);
    connect(m_randomButton, &QPushButton::released, this, &ButtonGroupDeleteAndRate::emitSignalButtonRateReleased);
    m_randomButton->setVisible(true);
    m_randomButton->setStyleSheet(QStringLiteral("background-color: transparent; border: 1px solid #cccccc;"));

    // The layout stacks its widgets in the order they are added, which puts the field above the
    // button.
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(rateLineEdit);
    layout->addWidget(m_randomButton);

    show();
}

// Passing this widget lets one receiver serve many such groups and still tell which one was
// pressed.
void ButtonGroupDeleteAndRate::emitSignalButtonRatePressed()
{
    emit buttonGroupButtonRatePressed(this);
}

void ButtonGroupDeleteAndRate::emitSignalButtonRateReleased()
{
    emit buttonGroupButtonRateReleased(this);
}

void ButtonGroupDeleteAndRate::emitSignalButtonDeleteClicked()
{
    qDebug() << "ButtonDeleteClicked in ButtonGroupDeleteAndRate";
    emit buttonGroupButtonDeleteClicked(this);
}
