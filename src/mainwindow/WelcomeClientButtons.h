#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>
#include <QScrollArea>
#include <QStringList>

class QToolButton;

// The welcome page's list of clients: a button per client, one below the other, in the order
// given. Only the buttons of the rows in view and a few around them exist; they are made as the
// list scrolls and go once they are far out of view, so a register of a thousand clients costs
// what a page of it does. The button that holds the focus stays. Tab and Shift+Tab walk the
// whole list: each step scrolls the next client into view, which makes its neighbours.
// A button shows its client's name (shortened where the column is narrow, whole in its tool tip
// and its screen-reader name) and carries the client's number and its entry.
class WelcomeClientButtons : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int kButtonHeight = 40;
    static constexpr int kSpacing = 24;
    // Rows made beyond each edge of the view, and the least number of rows made from the
    // first one in view, for a list not laid out yet.
    static constexpr int kRowsAround = 8;
    static constexpr int kLeastRows = 24;

    explicit WelcomeClientButtons(QWidget *parent = nullptr);

    // Shows `entries` (as WelcomeClientList makes them) in this order. The buttons of entries
    // that stay are kept and move to their new places.
    void setEntries(const QStringList &entries);
    const QStringList &entries() const { return m_entries; }

    // The width a button needs to show the longest name of the list whole.
    int widestNeed() const;
    // As wide as the longest name needs, as high as the whole list (within the bounds of a
    // scroll area's wish).
    QSize sizeHint() const override;

signals:
    // A client's button was clicked: the whole name it shows and its number (0 without one).
    void clientChosen(const QString &text, int number);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *makeButton(int index);
    void dropButton(QToolButton *button);
    // Makes the buttons of the rows in view and around them, lets go of the others, and puts
    // the buttons in their places, in the list's order among the content's children and in
    // the Tab chain.
    void build();
    void place(QToolButton *button, int index) const;
    void putInOrder();
    int pitch() const { return kButtonHeight + kSpacing; }

    QWidget *m_content;
    QStringList m_entries;
    QMap<int, QToolButton *> m_made;                  // by index in m_entries
    QHash<QString, QList<QToolButton *>> m_spare;     // made for an earlier list, by entry
    mutable QFont m_widestFont;
    mutable int m_widest = -1;               // the widest name's advance, -1 when not measured
    bool m_building = false;
    bool m_placePending = false;
};
