#pragma once

#include <QLabel>

// A label of one line of plain text that gives way to the room its layout has: its least width
// is not that of its text. Narrower than its whole text, it shows the text shortened at the end,
// with the whole text in its tool tip. It asks its layout for the room of the whole text.
class ShortenedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ShortenedLabel(QWidget *parent = nullptr);

    void setWholeText(const QString &text);
    // The text given last: by setWholeText, or by QLabel::setText (as a form's translation does).
    QString wholeText() const { return QLabel::text() != m_shown ? QLabel::text() : m_whole; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The width around the text: frame, margins and indent.
    int around() const;
    void shorten();

    QString m_whole;
    // The text shown when it was last shortened here.
    QString m_shown;
};
