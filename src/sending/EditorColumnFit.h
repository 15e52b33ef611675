#pragma once

#include <QObject>

class QEvent;
class QTableWidget;
class QTextEdit;
class QWidget;

// Gives the text column of an editor table the width its texts need, and the rate column the
// width its fields and buttons need. The delete column keeps its width; the picture column gives up room, down to a picture still easily
// made out, while the text column is narrower than a comfortable width, and the text column
// never becomes narrower than the longest word of any row's text, so a word is never broken.
// Where even that does not fit, the text column keeps the width of its longest word and the
// table scrolls sideways. The fit follows the table's size, every change of a row's text and every row added
// or removed.
class EditorColumnFit : public QObject
{
    Q_OBJECT

public:
    // The table's fit, made once and kept for the table's life.
    static EditorColumnFit *of(QTableWidget *table);

    // The width the text column needs: that of the longest word of all rows' texts with the
    // margins, frame and scroll bar around the text.
    int textColumnNeed() const;

public slots:
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EditorColumnFit(QTableWidget *table);

    // The width a row's rate cell needs: its field with the rate's whole digits and its button.
    static int rateCellNeed(const QWidget *cell);

    // The width a row's text field needs in its cell.
    int textCellNeed(const QTextEdit *edit) const;

    QTableWidget *m_table;
    bool m_fitting = false;
};
