#pragma once

#include <QTextEdit>

// The text editor of the filing table's text cells. When it loses the focus it says so, and
// the filing area takes the text over.
class CustomTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit CustomTextEdit(QWidget *parent = nullptr);
    ~CustomTextEdit() override;

signals:
    void focusLost();

protected:
    void focusOutEvent(QFocusEvent *event) override;
};
