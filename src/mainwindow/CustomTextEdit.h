#pragma once

#include <QTextEdit>

// The text editor of the filing table's text cells. When it loses the focus it says so, and
// the filing area takes the text over. Return and Enter end the edit (the focus leaves the
// editor) instead of putting a line break into the text.
class CustomTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit CustomTextEdit(QWidget *parent = nullptr);
    ~CustomTextEdit() override;

signals:
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
