#include "app/PrintPreviewSize.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QToolBar>

void fitPrintPreviewToToolBar(QPrintPreviewDialog *dialog)
{
    if (!dialog)
        return;
    // The page number's field (the zoom's box has a field of its own).
    for (QLineEdit *field : dialog->findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(field->parentWidget()))
            field->setAccessibleName(QCoreApplication::translate("PrintPreview", "Seite"));
    dialog->ensurePolished();
    const bool sizedBefore = dialog->testAttribute(Qt::WA_Resized);
    if (!sizedBefore)
        dialog->adjustSize();
    QScreen *screen = dialog->parentWidget() ? dialog->parentWidget()->screen() : dialog->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The tool bar's size hint is its width with every button in one row.
    int wanted = dialog->sizeHint().width();
    if (const QToolBar *bar = dialog->findChild<QToolBar *>())
        wanted = qMax(wanted, bar->sizeHint().width());
    QSize size(qMax(dialog->width(), wanted), dialog->height());
    // Its own size hint leaves room for hardly more than the tool bar; unsized, a preview is
    // as tall as it is wide, so that a page shows at a size one can see.
    if (!sizedBefore)
        size.setHeight(qMax(size.height(), size.width()));
    if (screen) {
        const QSize available = screen->availableGeometry().size();
        size = size.boundedTo(available).expandedTo(dialog->minimumSize());
    }
    dialog->resize(size);
}
