// The print workspace on the tools page: embedded page preview, editing a copy of the print
// document, page-preview dialog, printing and PDF export.
#include "mainwindow/Camera.h"

#include "app/PrintPreviewSize.h"
#include "app/Prompt.h"
#include "app/core/AppTypography.h"
#include "app/core/Clock.h"
#include "app/core/SafeFileNames.h"
#include "app/core/ConfinedTextDocument.h"
#include "documents/PdfExport.h"
#include "documents/TextEdit.h"
#include "mainwindow/CameraForm.h"
#include "widgets/FlowLayout.h"
#include "widgets/TabChain.h"

#include <QButtonGroup>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The buttons' type, 13 px at the normal size, grows with the type in force.
QString printModeButtonStyle()
{
    // The single %1 takes the point size. The base of 9.75 pt is 13 px at 96 dpi (9.75 * 96 / 72 =
    // 13), and the scale in force enlarges it from there.
    return QStringLiteral(
               "QPushButton { background: #ffffff; color: #24292f; border: 1.5px solid #d1d9e0; border-radius: 8px; "
               "padding: 7px 14px; font-size: %1pt; font-weight: 600; min-height: 34px; }"
               "QPushButton:hover { background: #f6f8fa; border-color: #8c959f; }"
               "QPushButton:checked { background: #0969da; color: #ffffff; border-color: #0969da; }"
               "QPushButton:disabled { color: #8c959f; background: #f6f8fa; }")
        .arg(scaledPointSizeText(9.75, detectFontScale()));
}

// These buttons start an action and hold no state, so the sheet has a :pressed rule where the mode
// buttons have :checked.
QString printActionButtonStyle()
{
    return QStringLiteral(
               "QPushButton { background: #f6f8fa; color: #24292f; border: 1.5px solid #d1d9e0; border-radius: 8px; "
               "padding: 7px 14px; font-size: %1pt; min-height: 34px; }"
               "QPushButton:hover { background: #ffffff; border-color: #8c959f; }"
               "QPushButton:pressed { background: #eef1f4; }")
        .arg(scaledPointSizeText(9.75, detectFontScale()));
}

// The print settings' way back to the print area, and its least height at the normal type.
constexpr int kBackButtonHeight = 38;
// The vertical padding of 8px and the border of 1.5px are added up again by hand in
// fitPrintButtonsToType() for the button's least height, so change both together.
QString printBackButtonStyle()
{
    return QStringLiteral(
               "QPushButton {  background-color: #ffffff;  color: #24292f;  border: 1.5px solid #d1d9e0;  "
               "border-radius: 8px;  padding: 8px 16px;  font-size: %1pt;  font-weight: 600;}"
               "QPushButton:hover {  background-color: #f6f8fa;  border-color: #8c959f;}"
               "QPushButton:pressed {  background-color: #eef1f4;}")
        .arg(scaledPointSizeText(9.75, detectFontScale()));
}

// One layout for preview, paper and PDF, so that pages break at the same places in each. In
// portrait, 12 mm on every side leaves 186 by 273 mm of the A4 sheet.
void setupPrintPageLayout(QPrinter *printer)
{
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

} // namespace

// The preview, the print dialog, the page preview and the export all get their printer here. The
// caller owns it: the one-off users hold it in a unique_ptr, while the workspace keeps its own in
// a member because the preview widget goes on using it.
QPrinter *Camera::newPrintWorkspacePrinter(bool pdf) const
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    // The format is chosen before the page layout, so that size and margins are set on the printer
    // as it will finally write.
    if (pdf)
        printer->setOutputFormat(QPrinter::PdfFormat);
    setupPrintPageLayout(printer);
    return printer;
}

// May run as often as wanted. It builds each sheet for the type now in force and compares it with
// the one the button has, so a call without a change of type costs no new polish. Null buttons are
// skipped.
void Camera::fitPrintButtonsToType()
{
    // A sheet set anew polishes the button again: only where the type changed.
    const auto restyle = [](QPushButton *button, const QString &sheet) {
        if (button && button->styleSheet() != sheet)
            button->setStyleSheet(sheet);
    };
    for (QPushButton *button : {printSelectionButton, printEditButton})
        restyle(button, printModeButtonStyle());
    for (QPushButton *button : {printPagePreviewButton, printPdfButton, printPrintButton})
        restyle(button, printActionButtonStyle());
    if (!ui->widget_containerForPrintSettings)
        return;
    if (auto *back = ui->widget_containerForPrintSettings->findChild<QPushButton *>(QStringLiteral("pushButton_backToPrintArea"))) {
        restyle(back, printBackButtonStyle());
        // As high as its line of text in the sheet's type and padding need (the button keeps
        // the height it was first laid out with otherwise).
        back->ensurePolished();
        // The sum is the text line, twice the 8 px padding and 4 px for the two 1.5 px borders,
        // rounded up. A line of 16 px gives 36, so the 38 of the constant holds; a line of 24 px
        // gives 44 and the button grows. The metrics belong to the sheet's font only after the
        // polish above.
        back->setMinimumHeight(qMax(kBackButtonHeight, back->fontMetrics().height() + 2 * 8 + 4));
    }
}

// Builds the workspace once: as soon as the stack exists, later calls return at the guard. That
// also ends the mutual call with setPrintWorkspaceMode(), which calls this first and is itself
// called on the last line here, when the stack is already set.
void Camera::setupPrintWorkspace()
{
    if (!ui || !ui->textEdit_containerPrintPreview || printWorkspaceStack)
        return;
    TextEdit *editor = ui->textEdit_containerPrintPreview;

    ui->tabWidget_print->tabBar()->hide();
    // The buttons above choose its pages: the hidden bar takes no focus, which the tab widget
    // would hand to it from Tab, so that Tab stopped there.
    ui->tabWidget_print->tabBar()->setFocusPolicy(Qt::NoFocus);
    ui->tabWidget_print->setCurrentWidget(ui->tab_11);

    // The preview widget works on this printer without owning it, so the printer must be there
    // first and stay as long as the widget does.
    printWorkspacePrinter = newPrintWorkspacePrinter();
    printPreviewWidget = new QPrintPreviewWidget(printWorkspacePrinter, this);
    printPreviewWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Fitted to its width, the pages' height decides the scroll bar, and the scroll bar the
    // width: at some widths each fit undid the last without end and the window froze. The bar
    // stays, so the width a fit reads never changes by fitting.
    if (auto *view = printPreviewWidget->findChild<QGraphicsView *>())
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    namePrintPreviewPages(printPreviewWidget);
    // The widget holds no document. Each updatePreview() makes it emit paintRequested, and the
    // slot draws whatever document the current mode makes active.
    connect(printPreviewWidget, &QPrintPreviewWidget::paintRequested, this, &Camera::renderActivePrintDocument);

    editor->setToolBarOrientation(Qt::Horizontal);
    editor->setFileActionsVisible(false);
    editor->setToolBarVisible(false);
    // The editor begins locked and without its tool bar; setPrintWorkspaceMode() opens it for
    // EditMode and locks it again on the way back.
    editor->setEditReadOnly(true);

    // The workspace takes over the editor's place in the form, so that place is looked up before
    // the editor is taken out of the layout. The index stays -1 when the editor is not directly in
    // the box, and the workspace then goes to the end.
    QWidget *holder = editor->parentWidget();
    auto *box = holder ? qobject_cast<QBoxLayout *>(holder->layout()) : nullptr;
    int index = -1;
    if (box) {
        for (int i = 0; i < box->count(); ++i) {
            if (box->itemAt(i)->widget() == editor) {
                index = i;
                break;
            }
        }
        box->removeWidget(editor);
    }
    // The hint on an empty print list stands above the preview, in one column with it.
    auto *workspace = new QWidget(holder);
    auto *column = new QVBoxLayout(workspace);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    printEmptyHint = new QLabel(tr("Der Druckbereich ist leer. Resultate kommen aus der Ablage über „Übernahme Druck“ "
                                   "hierher, Sendungen und Bildanalysen über ihre Übernahme in den Druck."),
                                workspace);
    printEmptyHint->setObjectName(QStringLiteral("label_printEmptyHint"));
    printEmptyHint->setWordWrap(true);
    printEmptyHint->setAlignment(Qt::AlignCenter);
    printEmptyHint->setContentsMargins(12, 8, 12, 8);
    column->addWidget(printEmptyHint);
    printWorkspaceStack = new QStackedWidget(workspace);
    printWorkspaceStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The preview is added first and so becomes the stack's current page, which fits
    // SelectionMode. Adding the editor moves it from the form into the stack as its new parent.
    printWorkspaceStack->addWidget(printPreviewWidget);
    printWorkspaceStack->addWidget(editor);
    column->addWidget(printWorkspaceStack, 1);
    if (box) {
        if (index >= 0)
            box->insertWidget(index, workspace);
        else
            box->addWidget(workspace);
    }
    updatePrintEmptyHint();

    // The edit button is the form's own, reused with a new text; the other four are made below.
    printEditButton = ui->pushButton_finalPrint;
    printEditButton->setText(tr("Bearbeiten"));
    printEditButton->setCheckable(true);
    printEditButton->setMinimumHeight(34);
    printEditButton->setMinimumWidth(116);
    printEditButton->setMinimumSize(116, 34);
    printEditButton->setFlat(false);

    auto makeButton = [this](const QString &text, int width, bool checkable) {
        auto *button = new QPushButton(text, this);
        button->setCheckable(checkable);
        button->setMinimumHeight(34);
        button->setMinimumWidth(width);
        return button;
    };
    printSelectionButton = makeButton(tr("Auswahl"), 116, true);
    printPagePreviewButton = makeButton(tr("Seitenvorschau"), 136, false);
    printPdfButton = makeButton(tr("PDF exportieren"), 136, false);
    printPrintButton = makeButton(tr("Drucken"), 104, false);
    fitPrintButtonsToType();

    // The buttons stand in one row where it is wide enough, else they wrap to a second (a
    // larger type on a laptop's screen).
    QHBoxLayout *row = ui->horizontalLayout_41;
    // The wrapping container goes where the edit button stood, so the position is read before the
    // button leaves the row. If the button is not directly in this row, the container goes to the
    // front.
    int i = row->indexOf(printEditButton);
    if (i < 0)
        i = 0;
    row->removeWidget(printEditButton);
    auto *buttons = new QWidget(printEditButton->parentWidget());
    buttons->setObjectName(QStringLiteral("widget_printButtons"));
    auto *flow = new FlowLayout(buttons);
    flow->setContentsMargins(0, 0, 0, 0);
    // A negative spacing would mean that none is set; 6 px is used then.
    flow->setSpacing(row->spacing() >= 0 ? row->spacing() : 6);
    for (QPushButton *button : {printSelectionButton, printEditButton, printPagePreviewButton, printPdfButton, printPrintButton})
        flow->addWidget(button);
    row->insertWidget(i, buttons, 1);
    // Tab goes along the row as it reads: the buttons made here stand beside the form's own.
    TabChain::placeBefore(printSelectionButton, printEditButton);
    TabChain::follow({printSelectionButton, printEditButton, printPagePreviewButton, printPdfButton, printPrintButton});

    // The group moves the check mark on a click by itself, before anyone has agreed to the change
    // of mode. updatePrintWorkspaceButtons() therefore sets the marks from the mode again, also
    // after a refusal.
    printModeButtonGroup = new QButtonGroup(this);
    printModeButtonGroup->setExclusive(true);
    printModeButtonGroup->addButton(printSelectionButton);
    printModeButtonGroup->addButton(printEditButton);

    connect(printSelectionButton, &QPushButton::clicked, this, [this] { setPrintWorkspaceMode(SelectionMode); });
    connect(printPagePreviewButton, &QPushButton::clicked, this, &Camera::showPrintPagePreviewDialog);
    connect(printPdfButton, &QPushButton::clicked, this, &Camera::exportActivePrintDocumentPdf);
    connect(printPrintButton, &QPushButton::clicked, this, &Camera::printActivePrintDocument);

    // Where the mode is SelectionMode already, this only sets the check marks, since the preview
    // is the current page. No document is built in that case; that is left to
    // createPrintPreview().
    setPrintWorkspaceMode(SelectionMode);
}

// Switches between the preview of the generated document and an editable copy of it. Returns true
// when the workspace stands in the wanted mode, also if it did so before, and false when the
// editor is missing or the user chose to stay with the edits.
bool Camera::setPrintWorkspaceMode(Camera::PrintWorkspaceMode mode)
{
    if (!ui || !ui->textEdit_containerPrintPreview)
        return false;
    setupPrintWorkspace();
    TextEdit *editor = ui->textEdit_containerPrintPreview;
    QWidget *pageOfMode = mode == SelectionMode ? static_cast<QWidget *>(printPreviewWidget) : editor;
    // Without this return, a second click on the edit button would clone the document afresh over
    // the changes already made in the editor. The page is compared too, so that a matching mode
    // with the wrong page showing is still put right.
    if (mode == printWorkspaceMode && printWorkspaceStack && printWorkspaceStack->currentWidget() == pageOfMode) {
        updatePrintWorkspaceButtons();
        return true;
    }
    // Asked before anything is changed, so a refusal needs nothing undone but the check marks. An
    // editor without changes is left without a question.
    if (mode == SelectionMode && printWorkspaceMode == EditMode && editor->isDocumentModified()) {
        PromptMessage question;
        question.parent = this;
        question.icon = QMessageBox::Warning;
        question.title = tr("Bearbeitung verwerfen?");
        question.text = tr("Wenn du zur Auswahl zurückkehrst und dort Checkboxen oder Druckoptionen änderst, wird das "
                           "Dokument neu erzeugt. Deine manuellen Änderungen aus dem Bearbeiten-Modus gehen dabei "
                           "verloren.");
        question.customButtons = {{tr("Zur Auswahl wechseln"), QMessageBox::AcceptRole},
                                  {tr("Im Bearbeiten bleiben"), QMessageBox::RejectRole}};
        // Escape counts as the second button, staying in the editor, so the edits are dropped only
        // on an explicit choice of the first.
        question.escapeCustomButton = 1;
        if (Prompt::message(question).customButton != 0) {
            updatePrintWorkspaceButtons();
            return false;
        }
    }
    // Set before the branches because createPrintPreview() and activePrintDocument() read it: the
    // first repaints the preview only in SelectionMode, the second picks the document by it.
    printWorkspaceMode = mode;
    if (mode == EditMode) {
        if (!printDocument)
            createPrintPreview();
        QTextDocument *source = printDocument;
        // Holds a document built just for this switch, if createPrintPreview() left none. It is
        // deleted at the end of the branch, which is fine because the editor works on a clone.
        std::unique_ptr<QTextDocument> unkept;
        if (!source) {
            unkept.reset(buildPrintDocument());
            source = unkept.get();
        }
        // Editing a clone leaves printDocument as it was generated, so the way back to the
        // selection has nothing to restore.
        if (source)
            editor->setGivenDocument(ConfinedTextDocument::cloneOf(source, editor));
        editor->setToolBarOrientation(Qt::Horizontal);
        editor->setToolBarVisible(true);
        editor->setEditReadOnly(false);
        // Comes after the document is handed over, so that only later changes by the user count as
        // edits for the question above.
        editor->setDocumentModified(false);
        printWorkspaceStack->setCurrentWidget(editor);
        // Ticking an option rebuilds printDocument, which the copy in the editor would not show;
        // the controls stay locked while editing.
        setPrintSelectionControlsEnabled(false);
    } else {
        editor->setToolBarVisible(false);
        editor->setEditReadOnly(true);
        setPrintSelectionControlsEnabled(true);
        // The selection starts from a newly built document. The edited copy stays in the locked
        // editor but is no longer active, and the next switch to editing replaces it.
        createPrintPreview();
        printWorkspaceStack->setCurrentWidget(printPreviewWidget);
    }
    updatePrintWorkspaceButtons();
    return true;
}

// Going into the editor never asks a question, so false here means only that the editor is
// missing.
bool Camera::createFinalPrint()
{
    return setPrintWorkspaceMode(EditMode);
}

// Qt connects this slot through its name, which is why setupPrintWorkspace() has no connect for
// the edit button.
void Camera::on_pushButton_finalPrint_clicked()
{
    setPrintWorkspaceMode(EditMode);
}

// An exclusive group ignores setChecked(false) on its checked button, but checking the other one
// releases it. So the pair ends up right whichever of the two is set first.
void Camera::updatePrintWorkspaceButtons()
{
    for (auto [button, checked] : {std::pair{printSelectionButton, printWorkspaceMode == SelectionMode},
                                   std::pair{printEditButton, printWorkspaceMode == EditMode}}) {
        if (!button)
            continue;
        // The earlier state is put back instead of a plain false, so a block set by a caller stays
        // in force.
        const bool wasBlocked = button->blockSignals(true);
        button->setChecked(checked);
        button->blockSignals(wasBlocked);
    }
}

void Camera::setPrintSelectionControlsEnabled(bool enabled)
{
    if (!ui)
        return;
    ui->tableWidget_printSelection->setEnabled(enabled);
    ui->listWidget_druckOptions->setEnabled(enabled);
    ui->listWidget_protokollOptions->setEnabled(enabled);
    // The visible options are not inside the list widget but in panels beside it, which
    // createPrintOptions_basic() makes under these object names. Renaming them there would leave
    // them usable during editing.
    if (QWidget *holder = ui->listWidget_druckOptions->parentWidget()) {
        for (const char *name : {"druckOptionsCheckBoxPanel", "druckOptionsButtonPanel"})
            if (auto *panel = holder->findChild<QWidget *>(QLatin1String(name)))
                panel->setEnabled(enabled);
    }
}

void Camera::updatePrintEmptyHint()
{
    if (printEmptyHint)
        printEmptyHint->setVisible(druckList.isEmpty());
}

// Rebuilds the document from the print list and the options; to be called after each change of
// either. In EditMode the copy in the editor is not touched by it.
void Camera::createPrintPreview()
{
    updatePrintEmptyHint();
    // The new document is in place before the old one is given up, and deleteLater() keeps the old
    // one alive until control is back in the event loop, for whatever still draws from it.
    QPointer<QTextDocument> previous = printDocument;
    printDocument = buildPrintDocument();
    if (previous && previous != printDocument)
        previous->deleteLater();
    if (printWorkspaceMode == SelectionMode && printPreviewWidget)
        printPreviewWidget->updatePreview();
}

// Gives the document that preview, print and export work on: the editor's copy in EditMode,
// otherwise the generated one. It may be null, and it stays with its owner.
QTextDocument *Camera::activePrintDocument()
{
    if (printWorkspaceMode == EditMode && ui && ui->textEdit_containerPrintPreview
        && ui->textEdit_containerPrintPreview->document())
        return ui->textEdit_containerPrintPreview->document();
    return printDocument;
}

// Draws the active document again without rebuilding it, unlike createPrintPreview().
void Camera::refreshEmbeddedPrintPreview()
{
    if (printPreviewWidget)
        printPreviewWidget->updatePreview();
}

// Preview, page preview, printing and export all end here, so they show the same document. The
// drawing goes to the printer handed to the callback, not to the one passed in.
void Camera::renderActivePrintDocument(QPrinter *printer)
{
    if (!printer)
        return;
    // Into a PDF file (the export, or a print dialog's output to a file) the pages go through
    // the checked write; a failure is shown.
    if (QTextDocument *document = activePrintDocument())
        PdfExport::printOrTell(this, printer, [document](QPrinter *target) { document->print(target); });
}

void Camera::printActivePrintDocument()
{
    if (!activePrintDocument())
        createPrintPreview();
    // Building can leave no document; then there is nothing to print and no dialog opens.
    if (!activePrintDocument())
        return;
    // A printer of its own, so that what the user picks in the dialog does not reach the printer
    // of the embedded preview.
    std::unique_ptr<QPrinter> printer(newPrintWorkspacePrinter());
    if (Prompt::print(printer.get(), this, tr("Dokument drucken")))
        renderActivePrintDocument(printer.get());
}

void Camera::showPrintPagePreviewDialog()
{
    if (!activePrintDocument())
        createPrintPreview();
    if (!activePrintDocument())
        return;
    // Declared before the dialog, which only borrows it, and so destroyed after it.
    std::unique_ptr<QPrinter> printer(newPrintWorkspacePrinter());
    QPrintPreviewDialog dialog(printer.get(), this);
    dialog.setWindowTitle(tr("Seitenvorschau"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &Camera::renderActivePrintDocument);
    fitPrintPreviewToToolBar(&dialog);
    dialog.exec();
}

QString Camera::proposedPrintPdfName() const
{
    return printPdfNameFor(currentClient, Clock::today());
}

QString Camera::printPdfNameFor(const KlientStruct &client, const QDate &day)
{
    // The client's name as it is written, umlauts and accents kept: only what a file name
    // cannot hold is replaced.
    auto part = [](const QString &name) {
        const QString kept = SafeFileNames::portablePart(name.simplified());
        return kept.isEmpty() ? QStringLiteral("Anonym") : kept;
    };
    // Year first, so the files sort by day. If neither name leaves anything usable, 5 March 2024
    // gives 2024_03_05_Anonym_Anonym_RadionikAnalyse.pdf. The three values go into one arg() call,
    // so a "%1" inside a name is not taken for a placeholder.
    return QStringLiteral("%1_%2_%3_RadionikAnalyse")
               .arg(day.toString(QStringLiteral("yyyy_MM_dd")), part(client.nachname), part(client.vorname))
           + QStringLiteral(".pdf");
}

void Camera::exportActivePrintDocumentPdf()
{
    if (!activePrintDocument())
        createPrintPreview();
    if (!activePrintDocument())
        return;
    const QString name = proposedPrintPdfName();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder the bare name is proposed.
    const QString proposed = documents.isEmpty() ? name : documents + QLatin1Char('/') + name;
    QString target = Prompt::saveFileName(this, tr("PDF exportieren"), proposed, tr("PDF Files (*.pdf)"));
    if (target.isEmpty())
        return;
    // "bericht" becomes "bericht.pdf", while "Bericht.PDF" stays as typed.
    if (!target.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        target += QStringLiteral(".pdf");
    std::unique_ptr<QPrinter> printer(newPrintWorkspacePrinter(true));
    printer->setOutputFileName(target);
    renderActivePrintDocument(printer.get());
}

// Returns to an empty selection without asking, and edits in the editor are dropped.
void Camera::resetPrintArea()
{
    if (!ui)
        return;
    druckList.clear();
    // Drops the stored client and the protocol flag, so the next document is built for the current
    // client again.
    endSendingPrint();
    TextEdit *editor = ui->textEdit_containerPrintPreview;
    if (editor && editor->document()) {
        editor->document()->clear();
        // Reset after the clearing, so that emptying the document does not count as an edit.
        editor->setDocumentModified(false);
        editor->setToolBarVisible(false);
        editor->setEditReadOnly(true);
    }
    // Has to be set before createPrintPreview() below, which repaints the preview only in
    // SelectionMode.
    printWorkspaceMode = SelectionMode;
    setPrintSelectionControlsEnabled(true);
    if (printWorkspaceStack && printPreviewWidget)
        printWorkspaceStack->setCurrentWidget(printPreviewWidget);
    createTableWidgetSelectionPrintTable();
    createPrintPreview();
    updatePrintWorkspaceButtons();
}
