#pragma once

#include <QFrame>
#include <QPixmap>
#include <QString>

#include <functional>

class QKeyEvent;
class QLabel;
class QMouseEvent;

// One choosable target of the harmonization target dialog: a preview picture, a title and a
// subtitle in a rounded frame. A left click on an available card, or Space, Return or Enter
// while it has the focus, calls `onClicked`; an arrow key calls `onArrow` with the key. A card
// that is not available cannot be chosen, takes no focus and shows the forbidden cursor.
// A screen reader reads a card as a choice of a group: the title as its name, the subtitle as
// its description, whether it is chosen or not available, and a press action that chooses it.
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

    // The card's place in the order of Tab: a group of cards is one stop, at the card that
    // takes it; the others take the focus from the arrow keys and the mouse.
    void setTabStop(bool stop);

    // Chooses the card as a click does; false when it is not available.
    bool press();

    std::function<void()> onClicked;
    std::function<void(int key)> onArrow;
    bool available = false;
    bool selected = false;
    QString title;
    QLabel *pictureLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *subtitleLabel = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPixmap preview(const QPixmap &picture) const;

    PreviewMaker makePreview;
};
