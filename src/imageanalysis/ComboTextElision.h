#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QEvent;
struct QStyleOptionComboBox;

// Draws a combo box whose field is narrower than its chosen entry with the entry's text cut
// short by an ellipsis ("(Aktuelle Einst…"), where the style would cut it off mid-letter
// without a sign. The whole text stays the box's text and what a screen reader reads.
// Installed on the box as an event filter; boxes that fit are drawn as the style draws them.
class ComboTextElision : public QObject
{
    Q_OBJECT

public:
    explicit ComboTextElision(QComboBox *combo);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The text the closed box shows of its chosen entry: whole where it fits its field, else
    // cut short by an ellipsis to the field's width.
    static QString shownText(const QComboBox *combo);

private:
    static QStyleOptionComboBox closedLook(const QComboBox *combo);

    QComboBox *m_combo;
};
