#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

// A borderless rate field above a "random" button. It only reports presses and releases of
// the button; its owner runs the rate generator and writes the rate into rateLineEdit.
class ButtonGroupDeleteAndRate : public QWidget
{
    Q_OBJECT

public:
    explicit ButtonGroupDeleteAndRate(QWidget *parent = nullptr);

    QLineEdit *rateLineEdit = nullptr;
    // The owner's name of the table this widget sits in ("destination" or "target").
    QString tableName;

    QPushButton *randomButton() const { return m_randomButton; }

signals:
    void buttonGroupButtonRatePressed(ButtonGroupDeleteAndRate *buttonObject);
    void buttonGroupButtonRateReleased(ButtonGroupDeleteAndRate *buttonObject);
    void buttonGroupButtonDeleteClicked(ButtonGroupDeleteAndRate *buttonObject);

public slots:
    void emitSignalButtonRatePressed();
    void emitSignalButtonRateReleased();
    void emitSignalButtonDeleteClicked();

private:
    QString m_rateText;
    QPushButton *m_randomButton = nullptr;
};
