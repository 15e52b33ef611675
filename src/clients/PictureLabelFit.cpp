/*
 * Keeps the full-size picture in a helper object that is a child of its label, and redraws from it
 * on each resize, so repeated scaling does not add up to a loss of sharpness. The label owns the
 * helper and deletes it.
 */
#include "clients/PictureLabelFit.h"

#include <QEvent>
#include <QLabel>

PictureLabelFit::PictureLabelFit(QLabel *label)
    : QObject(label)
    , m_label(label)
{
    label->installEventFilter(this);
}

void PictureLabelFit::show(QLabel *label, const QPixmap &picture)
{
    if (!label)
        return;
    // Reuses the label's helper from an earlier call; a second one would be another event filter,
    // fitting its own picture into the same label.
    auto *fitter = label->findChild<PictureLabelFit *>(QString(), Qt::FindDirectChildrenOnly);
    if (!fitter)
        fitter = new PictureLabelFit(label);
    fitter->m_picture = picture;
    if (picture.isNull()) {
        label->clear();
        return;
    }
    fitter->fit();
}

bool PictureLabelFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && event->type() == QEvent::Resize) {
        // A label cleared since (a client being chosen) keeps no picture to fit.
        if (m_label->pixmap().isNull())
            m_picture = QPixmap();
        else if (!m_picture.isNull())
            fit();
    }
    return QObject::eventFilter(watched, event);
}

void PictureLabelFit::fit()
{
    // The label's margin is kept free around its picture.
    const int margin = m_label->margin();
    // Contents of 200 x 120 with margin 10 leave 180 x 100, so a 400 x 400 picture becomes 100 x
    // 100.
    const QSize room = m_label->contentsRect().adjusted(margin, margin, -margin, -margin).size();
    if (room.isEmpty())
        return;
    const QPixmap scaled = m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (scaled.size() != m_label->pixmap().size() || m_label->pixmap().isNull())
        m_label->setPixmap(scaled);
}
