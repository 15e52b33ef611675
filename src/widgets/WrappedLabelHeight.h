#pragma once

#include <QObject>

class QLabel;

// Keeps a word-wrapped label at least as high as its lines need at the width it has: a column
// that a picture and other widgets share would otherwise squeeze it below its text on a low
// window (a client's name, birth date and address under the client's picture).
class WrappedLabelHeight : public QObject
{
    Q_OBJECT

public:
    // The guard belongs to the label; it follows the label's width and font. Called again after
    // the label's text changed, it fits the new text.
    static void keep(QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WrappedLabelHeight(QLabel *label);
    void fit();

    QLabel *m_label;
    int m_ownMinimum;
    bool m_fitting = false;
};
