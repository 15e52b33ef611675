#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

// A track with two handles that picks a sub-range (lower and upper value) of an integer range.
// Operated with the left mouse button, and by keyboard: the arrow keys move the current handle
// by one, Page Up and Page Down by a tenth of the range, Home and End to its ends (never past
// the other handle); Tab goes from the lower handle to the upper one before it leaves the
// slider, Shift+Tab back. The current handle shows a ring while the slider has the focus, and a
// screen reader reads the two values. No wheel handling.
class RangeSlider : public QWidget
{
    Q_OBJECT

public:
    enum Option {
        NoHandle = 0x0,
        LowerHandle = 0x1,
        UpperHandle = 0x2,
        BothHandles = LowerHandle | UpperHandle,
    };

    explicit RangeSlider(QWidget *parent = nullptr);
    RangeSlider(Qt::Orientation orientation, int options, QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

    int GetMinimum() const { return m_minimum; }
    void SetMinimum(int aMinimum);
    int GetMaximum() const { return m_maximum; }
    void SetMaximum(int aMaximum);
    int GetLowerValue() const { return m_lowerValue; }
    void SetLowerValue(int aLowerValue);
    int GetUpperValue() const { return m_upperValue; }
    void SetUpperValue(int aUpperValue);
    void SetRange(int aMinimum, int aMaximum);

    Qt::Orientation orientation() const { return m_orientation; }
    int options() const { return m_options; }
    // The handle the keyboard moves: LowerHandle or UpperHandle.
    Option currentHandle() const { return m_currentHandle; }

signals:
    void lowerValueChanged(int aLowerValue);
    void upperValueChanged(int aUpperValue);
    void rangeChanged(int aMin, int aMax);

public slots:
    void setLowerValue(int aLowerValue);
    void setUpperValue(int aUpperValue);
    void setMinimum(int aMinimum);
    void setMaximum(int aMaximum);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    static constexpr int kHandleSide = 18;
    static constexpr int kMargin = 1;
    static constexpr int kTrackThickness = 5;

    bool hasLower() const { return m_options & LowerHandle; }
    bool hasUpper() const { return m_options & UpperHandle; }
    int length() const;
    int crossLength() const;
    int usableLength() const;
    int lowerPosition() const;
    int upperPosition() const;
    QRectF handleRect(int position) const;
    QRectF trackRect() const;
    // Moves the current handle by `steps` (negative: towards the minimum), within the other.
    void moveCurrentHandle(int steps);
    void placeCurrentHandle(int value);
    void describeValues();

    int m_minimum = 0;
    int m_maximum = 100;
    int m_lowerValue = 0;
    int m_upperValue = 100;
    bool m_lowerPressed = false;
    bool m_upperPressed = false;
    int m_interval = 100;
    int m_grabOffset = 0;
    QColor m_enabledColour = QColor(30, 144, 255, 255);
    QColor m_disabledColour = QColor(Qt::darkGray);
    QColor m_colour = m_enabledColour;
    Qt::Orientation m_orientation = Qt::Horizontal;
    int m_options = NoHandle;
    Option m_currentHandle = LowerHandle;
};
