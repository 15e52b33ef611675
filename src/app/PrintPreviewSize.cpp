#include "app/PrintPreviewSize.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QGraphicsView>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolBar>

void fitPrintPreviewToToolBar(QPrintPreviewDialog *dialog)
{
    if (!dialog)
        return;
    // The page number's field (the zoom's box has a field of its own). It stands in a box with
    // the page count ("/ 4") beside it; the box's own form layout, once the field has been given
    // the width of the count's digits, may lay the count over the field where the tool bar gives
    // the box more room than it asks for. A row lays them side by side at any width.
    for (QLineEdit *field : dialog->findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(field->parentWidget())) {
            field->setAccessibleName(QCoreApplication::translate("PrintPreview", "Seite"));
            QWidget *box = field->parentWidget();
            QLabel *count = box ? box->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
            if (!count || qobject_cast<QToolBar *>(box))
                continue;
            delete box->layout();
            auto *row = new QHBoxLayout(box);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(field, 0, Qt::AlignVCenter);
            row->addWidget(count, 1, Qt::AlignVCenter);
        }
    // The zoom's box shows a number alone, the pages a picture: each read by what it is.
    for (QComboBox *zoom : dialog->findChildren<QComboBox *>())
        zoom->setAccessibleName(QCoreApplication::translate("PrintPreview", "Zoom"));
    if (auto *pages = dialog->findChild<QPrintPreviewWidget *>())
        namePrintPreviewPages(pages);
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

void namePrintPreviewPages(QPrintPreviewWidget *preview)
{
    if (!preview)
        return;
    const QString name = QCoreApplication::translate("PrintPreview", "Seitenvorschau");
    preview->setAccessibleName(name);
    for (QGraphicsView *pages : preview->findChildren<QGraphicsView *>())
        pages->setAccessibleName(name);
}
