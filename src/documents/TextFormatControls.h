#pragma once

#include <QObject>
#include <QTextCharFormat>

class QAction;
class QActionGroup;
class QComboBox;
class QTextEdit;
class QToolBar;
class QWidget;

// The character and paragraph formatting controls of the rich-text editor's tool bar: bold,
// italic and underline, the four alignments, the text colour, and the lists for list style,
// font family and font size. Every control writes to the text field's current character or
// block format and follows the cursor; the controls keep no formatting state of their own.
class TextFormatControls : public QObject
{
    Q_OBJECT

public:
    // Builds the controls into `toolBar`, in tool bar order; the actions and the alignment
    // group belong to `owner` (the editor), whose window their shortcuts act in.
    TextFormatControls(QTextEdit *field, QToolBar *toolBar, QWidget *owner);
    ~TextFormatControls() override;

    // Brings the controls in line with the text field's font, text colour and alignment.
    void syncWithField();

    QAction *boldAction() const { return m_bold; }
    QAction *italicAction() const { return m_italic; }
    QAction *underlineAction() const { return m_underline; }
    QAction *alignLeftAction() const { return m_alignLeft; }
    QAction *alignCenterAction() const { return m_alignCenter; }
    QAction *alignRightAction() const { return m_alignRight; }
    QAction *alignJustifyAction() const { return m_alignJustify; }
    QAction *colorAction() const { return m_color; }
    QComboBox *styleList() const { return m_style; }
    QComboBox *fontList() const { return m_font; }
    QComboBox *sizeList() const { return m_size; }

public slots:
    void textBold();
    void textItalic();
    void textUnderline();
    void textColor();
    void textAlign(QAction *action);
    void textStyle(int styleIndex);
    void textFamily(const QString &family);
    void textSize(const QString &pointSize);
    void currentCharFormatChanged(const QTextCharFormat &format);
    void cursorPositionChanged();

private:
    void mergeFormatOnWordOrSelection(const QTextCharFormat &format);
    void fontChanged(const QFont &font);
    void colorChanged(const QColor &color);
    void alignmentChanged(Qt::Alignment alignment);

    QTextEdit *m_field;
    QWidget *m_owner;
    QAction *m_bold = nullptr;
    QAction *m_italic = nullptr;
    QAction *m_underline = nullptr;
    QActionGroup *m_alignGroup = nullptr;
    QAction *m_alignLeft = nullptr;
    QAction *m_alignCenter = nullptr;
    QAction *m_alignRight = nullptr;
    QAction *m_alignJustify = nullptr;
    QAction *m_color = nullptr;
    QComboBox *m_style = nullptr;
    QComboBox *m_font = nullptr;
    QComboBox *m_size = nullptr;
};
