#pragma once

#include <QObject>
#include <QPixmap>

class QEvent;
class QLabel;

// Keeps a picture label's picture scaled into the label, inside its margin (aspect ratio kept,
// smooth), whenever the
// layout gives the label another size, so that the picture is never cut at its edges. A label
// whose picture was cleared stays empty.
class PictureLabelFit : public QObject
{
    Q_OBJECT

public:
    // Shows `picture` in `label`, scaled into its current size, and keeps it fitted from then on.
    static void show(QLabel *label, const QPixmap &picture);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PictureLabelFit(QLabel *label);
    void fit();

    QLabel *m_label;
    QPixmap m_picture;
};
