#pragma once

#include <QLabel>
#include <QPixmap>

// A label that shows a picture, reports every mouse press and keeps the picture's aspect
// ratio when it scales its contents (through contents margins).
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget *parent = nullptr);

    QPixmap picture() const { return m_picture; }

signals:
    void clicked(ClickableLabel *label);
    void newPixmapLoaded();

public slots:
    void setPixmap(QPixmap pm);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateMargins();

    QPixmap m_picture;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
};
