/*
 * Watches the events of the whole application for file dialogs being shown and widens each by the
 * pixels its folder box is short of. The first show also connects the dialog to its own folder
 * changes, which then run the same widening without the event filter.
 */
#include "app/FileDialogFit.h"

#include "app/WindowFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// Set on a dialog once it follows its folders.
const char *const kFollowsFolders = "qivoFileDialogFit";

// How much wider the box must be to show its whole text.
int lackOf(const QComboBox *box)
{
    const QString text = box->currentText();
    if (text.isEmpty())
        return 0;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.currentText = text;
    option.currentIcon = box->itemIcon(box->currentIndex());
    option.iconSize = box->iconSize();
    option.subControls = QStyle::SC_All;
    // The style is asked for the text area, since the arrow and frame take a share of the box that
    // differs between styles.
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    int room = field.width() - 2;
    if (!option.currentIcon.isNull())
        room -= option.iconSize.width() + 4;
    // With a field 100 wide and a 16 pixel icon the room is 100 - 2 - 20 = 78; a text of 120 then
    // lacks 120 + 2 - 78 = 44. A text that fits gives 0.
    return qMax(0, box->fontMetrics().horizontalAdvance(text) + 2 - room);
}

} // namespace

FileDialogFit::FileDialogFit()
{
    qApp->installEventFilter(this);
}

FileDialogFit::~FileDialogFit()
{
    qApp->removeEventFilter(this);
}

void FileDialogFit::widen(QFileDialog *dialog)
{
    const auto *box = dialog->findChild<QComboBox *>(QStringLiteral("lookInCombo"));
    // A dialog without this box, or with it hidden, keeps its width.
    if (!box || !box->isVisibleTo(dialog))
        return;
    const int lack = lackOf(box);
    if (lack <= 0)
        return;
    dialog->resize(dialog->width() + lack, dialog->height());
    // No wider than the screen, and moved inside it where it now reaches over an edge.
    fitWindowIntoScreen(dialog);
}

bool FileDialogFit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *dialog = qobject_cast<QFileDialog *>(watched)) {
            widen(dialog);
            // A dialog can be shown many times; the property keeps each further show from adding
            // another connection.
            if (!dialog->property(kFollowsFolders).toBool()) {
                dialog->setProperty(kFollowsFolders, true);
                connect(dialog, &QFileDialog::directoryEntered, dialog, [dialog] { widen(dialog); });
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
