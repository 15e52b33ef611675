#include "app/PrintPreviewSize.h"

#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QToolBar>

void fitPrintPreviewToToolBar(QPrintPreviewDialog *dialog)
{
    if (!dialog)
        return;
    dialog->ensurePolished();
    if (!dialog->testAttribute(Qt::WA_Resized))
        dialog->adjustSize();
    QScreen *screen = dialog->parentWidget() ? dialog->parentWidget()->screen() : dialog->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The tool bar's size hint is its width with every button in one row.
    int wanted = dialog->sizeHint().width();
    if (const QToolBar *bar = dialog->findChild<QToolBar *>())
        wanted = qMax(wanted, bar->sizeHint().width());
    QSize size(qMax(dialog->width(), wanted), dialog->height());
    if (screen) {
        const QSize available = screen->availableGeometry().size();
        size = size.boundedTo(available).expandedTo(dialog->minimumSize());
    }
    dialog->resize(size);
}
