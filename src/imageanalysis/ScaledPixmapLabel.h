#pragma once

#include <QLabel>
#include <QPixmap>

// Shows a picture scaled into the label's own size with its proportions kept, rescaled on
// every resize; nothing while the label is narrower or lower than 2 px.
class ScaledPixmapLabel : public QLabel
{
public:
    explicit ScaledPixmapLabel(QWidget *parent = nullptr);
    ~ScaledPixmapLabel() override;

    void setSourcePixmap(const QPixmap &pixmap);
    const QPixmap &sourcePixmap() const { return m_source; }
    void updateScaledPixmap();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap m_source;
};
