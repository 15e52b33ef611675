#pragma once

#include <QDialog>

class QSpinBox;

// Asks how many databases the automatic choice may pick: "von" (0..100, 3) and "bis"
// (1..100, 8), coupled so that "von" never exceeds "bis".
class RangeDialog : public QDialog
{
public:
    explicit RangeDialog(QWidget *parent = nullptr);

    int von() const;
    int bis() const;
    QSpinBox *vonSpinBox() const { return m_von; }
    QSpinBox *bisSpinBox() const { return m_bis; }

private:
    QSpinBox *m_von = nullptr;
    QSpinBox *m_bis = nullptr;
};
