#pragma once

#include <QLabel>

// A label of one line of plain text that gives way to the room its layout has: its least width
// is not that of its text. Narrower than its whole text, it shows the text shortened at the end,
// with the whole text in its tool tip. It asks its layout for the room of the whole text. A text
// given with a shorter form (a title's name without the word before it) shows that form, whole
// where it fits, before it shortens.
class ShortenedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ShortenedLabel(QWidget *parent = nullptr);

    void setWholeText(const QString &text, const QString &shorterForm = QString());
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
    QString m_shorter;  // shown where the whole text does not fit; empty: none
    // The text shown when it was last shortened here.
    QString m_shown;
};
