#pragma once

#include <QToolButton>

// A tool button that gives way to the room its layout has: its least width is not that of its
// text. Narrower than its whole text, it shows the text shortened at the end, with the whole text
// in its tool tip (as plain text); it shows the text as it is, an ampersand included. It asks its
// layout for the room of the whole text.
class ShortenedToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ShortenedToolButton(const QString &text, QWidget *parent = nullptr);

    QString wholeText() const { return m_whole; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Measures the whole text with the button's present font and style, then shortens it.
    void measure();
    void shorten();

    QString m_whole;
    QSize m_wholeHint;
    bool m_measuring = false;
};
