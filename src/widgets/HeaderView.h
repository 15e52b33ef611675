#pragma once

#include <QHeaderView>

class QCheckBox;

// A table header with a select-all check box centred over it; changes of the box are
// reported as changes of column 0.
class HeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit HeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    QCheckBox *checkBox() const { return m_checkBox; }

signals:
    void checkboxStateChanged(int column, Qt::CheckState state);

public slots:
    void onCheckboxStateChanged(int state);

private:
    QCheckBox *m_checkBox = nullptr;
};
