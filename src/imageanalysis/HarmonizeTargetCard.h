#pragma once

#include <QFrame>
#include <QPixmap>
#include <QString>

#include <functional>

class QLabel;
class QMouseEvent;

// One choosable target of the harmonization target dialog: a preview picture, a title and a
// subtitle in a rounded frame. A left click on an available card calls `onClicked`; a card
// that is not available cannot be chosen and shows the forbidden cursor.
class HarmonizeTargetCard : public QFrame
{
    Q_OBJECT

public:
    // Makes the preview pixmap of a picture for the given size, title and availability.
    using PreviewMaker = std::function<QPixmap(const QPixmap &picture, const QSize &size, const QString &title,
                                               bool available)>;

    // Without a preview maker the picture is shown scaled into the preview, keeping its aspect.
    HarmonizeTargetCard(const QString &title, const QString &subtitle, const QPixmap &picture, bool available,
                        QWidget *parent = nullptr, PreviewMaker makePreview = {});

    // Background and border by `selected` and `available`; the labels are enabled exactly
    // when the card is available.
    void updateSelectionStyle();
    // Shows a new picture and subtitle (the subtitle label only when the text is not blank).
    void setPreview(const QPixmap &picture, const QString &subtitle);

    std::function<void()> onClicked;
    bool available = false;
    bool selected = false;
    QString title;
    QLabel *pictureLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *subtitleLabel = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPixmap preview(const QPixmap &picture) const;

    PreviewMaker makePreview;
};
