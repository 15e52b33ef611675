/*
 * Builds a modal dialog in code, runs it in a nested event loop and hands back what was entered.
 * One local pixmap is the working state: the preview, the accept button and both photo buttons
 * refer to it, and it reaches the result only on acceptance. Each photo or text change
 * re-evaluates the accept button. The handlers capture locals by reference, which holds because
 * the function stays in exec() while they can fire and deletes the dialog before returning.
 */
#include "imageanalysis/ManualTargetDialog.h"

#include "imageanalysis/HarmonizeDialogControls.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Looks the text up in the translation context "QObject", since a free function has no class
// context of its own; translations of these strings must be filed under that context.
QString manualTargetText(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

// Blocks until the dialog closes. The caller's photo and text are only starting values and are
// never written to; changes come back solely through the returned value.
ManualTargetInput showManualTargetDialog(QWidget *parent, const QPixmap &initialPhoto, const QString &initialText)
{
    ManualTargetInput result;
    // A guarded pointer, because the parent can be destroyed while exec() runs and would take the
    // dialog with it.
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setWindowTitle(manualTargetText("Manuelle Zieldefinition"));
    dialog->setModal(true);
    dialog->setStyleSheet(QStringLiteral("QDialog { background: #f6f8fa; color: #24292f; }"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    auto *explanation = new QLabel(
        manualTargetText("Laden Sie ein Foto bzw nehmen Sie eines mit der Kamera auf, oder geben Sie einen Namen "
                         "mit Adresse bzw. Geburtsdatum ein, oder beides."),
        dialog);
    explanation->setWordWrap(true);
    explanation->setStyleSheet(QStringLiteral("background: transparent; color: #57606a;"));
    layout->addWidget(explanation);

    auto *photoFrame = new QFrame(dialog);
    photoFrame->setFixedHeight(200);
    photoFrame->setMinimumWidth(280);
    photoFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    photoFrame->setStyleSheet(
        QStringLiteral("QFrame { background: #ffffff; border: 1px solid #d0d7de; border-radius: 8px; }"));
    auto *photoLayout = new QVBoxLayout(photoFrame);
    // One pixel on each side keeps the preview from painting over the frame's border.
    photoLayout->setContentsMargins(1, 1, 1, 1);
    photoLayout->setSpacing(0);
    auto *preview = new QLabel(photoFrame);
    preview->setAlignment(Qt::AlignCenter);
    preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // QLabel derives from QFrame, so the frame's style rule above also matches this label; without
    // "border: none" the preview would get a second rounded border.
    preview->setStyleSheet(QStringLiteral("QLabel { background: transparent; border: none; color: #57606a; }"));
    photoLayout->addWidget(preview);
    layout->addWidget(photoFrame);
    // The working copy that the handlers below share; cancelling simply drops it.
    QPixmap photo = initialPhoto;
    updatePhotoPreviewLabel(preview, photo);

    const QString secondarySheet = QStringLiteral(
        "QPushButton { background: #ffffff; color: #24292f; border: 1px solid #d0d7de; border-radius: 6px; "
        "padding: 8px 14px; min-height: 20px; } QPushButton:hover { background: #f0f2f5; }");
    auto *photoButtons = new QHBoxLayout;
    photoButtons->setContentsMargins(0, 4, 0, 0);
    photoButtons->setSpacing(12);
    auto *loadButton = new QPushButton(manualTargetText("Foto laden…"), dialog);
    auto *cameraButton = new QPushButton(manualTargetText("Foto mit Kamera machen…"), dialog);
    for (QPushButton *button : {loadButton, cameraButton}) {
        button->setStyleSheet(secondarySheet);
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        photoButtons->addWidget(button, 0, Qt::AlignLeft);
    }
    photoButtons->addStretch();
    layout->addLayout(photoButtons);
    layout->addSpacing(4);

    auto *heading = new QLabel(manualTargetText("Name mit Adresse oder Geburtsdatum"), dialog);
    heading->setStyleSheet(QStringLiteral("background: transparent; font-weight: 600; color: #24292f;"));
    layout->addWidget(heading);
    // The initial text is set before textChanged is connected, so the accept button needs the
    // explicit update further down to start in the right state.
    auto *textEdit = new QPlainTextEdit(initialText, dialog);
    textEdit->setMinimumHeight(72);
    textEdit->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background: #ffffff; border: 1px solid #d0d7de; border-radius: 6px; padding: 6px; }"));
    textEdit->setPlaceholderText(
        manualTargetText("z. B. Erika Musterfrau, Lindenweg 12, 12.03.1970"));
    layout->addWidget(textEdit);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch();
    auto *cancelButton = new QPushButton(manualTargetText("Abbrechen"), dialog);
    cancelButton->setStyleSheet(QStringLiteral(
        "QPushButton { background: #ffffff; color: #24292f; border: 1px solid #d0d7de; border-radius: 6px; "
        "padding: 8px 18px; } QPushButton:hover { background: #f0f2f5; }"));
    auto *acceptButton = new QPushButton(manualTargetText("Übernehmen"), dialog);
    acceptButton->setStyleSheet(QStringLiteral(
        "QPushButton { background: #2da44e; color: #ffffff; border: 1px solid #1a7f37; border-radius: 6px; "
        "padding: 8px 18px; font-weight: 600; } QPushButton:hover { background: #1a7f37; }"
        "QPushButton:disabled { background: #d0d7de; color: #8c959f; border-color: #d0d7de; }"));
    buttons->addWidget(cancelButton);
    buttons->addWidget(acceptButton);
    layout->addLayout(buttons);
    updateManualTargetAcceptButton(acceptButton, textEdit, photo);

    // Run after the photo has changed. It reads the variable at call time, so the new picture must
    // already be stored in it before this is called.
    const auto photoChanged = [&] {
        updatePhotoPreviewLabel(preview, photo);
        updateManualTargetAcceptButton(acceptButton, textEdit, photo);
    };
    // The dialog is the context object of these connections, so they end with it and no handler
    // runs on destroyed widgets.
    QObject::connect(loadButton, &QPushButton::clicked, dialog, [&] { loadPhotoFromFile(dialog, photo, photoChanged); });
    QObject::connect(cameraButton, &QPushButton::clicked, dialog,
                     [&] { takePhotoWithCamera(dialog, parent, photo, photoChanged); });
    // Typing affects only the accept button; the preview depends on the photo alone and is left as
    // it is.
    QObject::connect(textEdit, &QPlainTextEdit::textChanged, dialog,
                     [&] { updateManualTargetAcceptButton(acceptButton, textEdit, photo); });
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(acceptButton, &QPushButton::clicked, dialog, &QDialog::accept);

    dialog->setMinimumWidth(560);
    dialog->adjustSize();
    // adjustSize() fits the dialog to its contents, and this sets a lower bound for the opening
    // height: a fitted height of 460 becomes 500, while 540 stays. It is no minimum size, so the
    // user may still shrink the dialog as far as the layout allows.
    if (dialog->height() < 500)
        dialog->resize(dialog->width(), 500);
    // Redrawn once the layout has given the preview its final size.
    QTimer::singleShot(0, preview, [&] { updatePhotoPreviewLabel(preview, photo); });

    const int code = dialog->exec();
    // The guard comes first: if the dialog died during exec(), its text field is gone too and must
    // not be read. The result then stays at its default, as after a cancel.
    if (dialog && code == QDialog::Accepted) {
        result.accepted = true;
        result.photo = photo;
        // Surrounding whitespace is dropped, so a text of blanks alone comes back empty.
        result.text = textEdit->toPlainText().trimmed();
    }
    // Also deletes the child widgets and their connections; if the dialog is already gone this
    // deletes null, which does nothing.
    delete dialog;
    return result;
}
