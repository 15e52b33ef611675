#pragma once

#include <QList>
#include <QMargins>
#include <QObject>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QWidget;

// The rows of a panel, each a label beside its field (and the field's buttons). Where the panel
// is too narrow for a row's whole label beside what its field needs, every row's label stands
// above its field instead, at the left, with the row's last button (a help or an editor button)
// at the label's right; the fields take the room of their rows' sides, so that nothing is cut
// and the panel asks its column for less room. Where the panel is wide enough again, the labels
// and buttons go back into their rows, with the alignment the form gave the labels.
class LabelsAboveFields : public QObject
{
    Q_OBJECT

public:
    struct Row
    {
        QBoxLayout *row;              // the label's row, an item of the column
        QLabel *label;                // beside the field: the row's first item
        QWidget *button = nullptr;    // the row's last item, above the field beside the label
    };

    // The helper of the panel, whose layout `column` holds the rows; kept for the panel's life.
    // Made again for the same panel, it returns the one there is.
    static LabelsAboveFields *keep(QWidget *panel, QBoxLayout *column, const QList<Row> &rows);

    bool labelsAbove() const { return m_above; }
    // Places the labels for the panel's present width.
    void arrange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LabelsAboveFields(QWidget *panel, QBoxLayout *column, const QList<Row> &rows);
    // The width a row needs with its whole label beside its field.
    int besideNeed(int index) const;
    void place(bool above);

    QWidget *m_panel;
    QBoxLayout *m_column;
    QList<Row> m_rows;
    QList<Qt::Alignment> m_besideAlignment;
    QList<QMargins> m_besideMargins;
    QList<QHBoxLayout *> m_labelRows;  // the labels' own rows while they stand above
    QMargins m_besideColumnMargins;
    bool m_above = false;
    bool m_arranging = false;
};
