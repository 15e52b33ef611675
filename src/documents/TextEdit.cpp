/*
 * Builds an editor from a tool bar and a text field and carries its document between files,
 * printer, PDF and the text-block library. Loading and saving under a new name end in
 * setCurrentFileName(), which ties the text to a file and clears the modified flag. That flag
 * drives the window marker and makes maybeSave() ask before New or closing drops the text. Saves
 * go through writeDocumentFile(), and successfulSave() is sent only after it succeeds. The
 * constructor has to create the field and the tool bar before the actions, and the actions before
 * it calls connectDocument().
 */
#include "documents/TextEdit.h"

#include "app/Prompt.h"
#include "app/core/ConfinedTextDocument.h"
#include "app/core/DataFilePath.h"
#include "documents/PdfExport.h"
#include "documents/TextBlock.h"
#include "documents/TextFormatControls.h"
#include "documents/core/PrintTemplates.h"
#include "documents/core/TextDocumentFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

QIcon textEditIcon(const char *theme, const char *fallback)
{
    // The bundled picture is used only when the icon theme has no icon of that name.
    return QIcon::fromTheme(QLatin1String(theme), QIcon(QLatin1String(fallback)));
}

// "HTML files (*.html *.htm)" and the like for the MIME types, in their order.
QString textEditFilters(const QStringList &mimeTypes)
{
    QMimeDatabase db;
    QStringList filters;
    for (const QString &name : mimeTypes) {
        const QMimeType type = db.mimeTypeForName(name);
        // A type the MIME database does not know is left out, so no empty entry gets between the
        // ";;" separators of the file dialog.
        if (type.isValid())
            filters.append(type.filterString());
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace

TextEdit::TextEdit(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TextEdit"));
    setWindowTitle(QCoreApplication::applicationName());

    layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    textEdit = new QTextEdit(this);
    // Client documents and print documents hold texts from files and the server.
    textEdit->setDocument(new ConfinedTextDocument(textEdit));

    tb = new QToolBar(tr("File Actions"), this);
    tb->setOrientation(Qt::Horizontal);
    tb->setStyleSheet(QStringLiteral("QToolBar { background: transparent; border: none; color: #24292f; }"));
    setupFileActions();
    setupEditActions();
    textBlockButton = new QToolButton(tb);
    textBlockButton->setText(QStringLiteral("A2"));
    textBlockButton->setIcon(QIcon(QStringLiteral(":/images/win/textblock3.png")));
    textBlockButton->setToolTip(QStringLiteral("Text Block"));
    textBlockButton->setShortcut(QKeySequence(tr("Ctrl+t")));
    textBlockButton->setMaximumWidth(40);
    connect(textBlockButton, &QToolButton::clicked, this, &TextEdit::textBlockClicked);
    tb->addWidget(textBlockButton);
    formatControls = new TextFormatControls(textEdit, tb, this);

    layout->addWidget(tb);
    layout->addWidget(textEdit);
    textEdit->setMaximumWidth(16777215);
    textEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    QFont font = QApplication::font();
    if (QFontDatabase::families().contains(QStringLiteral("Inter")))
        font.setFamily(QStringLiteral("Inter"));
    // Scales the application's font size by 9/13: 13 points there give 9 points in the field.
    font.setPointSizeF(QApplication::font().pointSizeF() * 9.0 / 13.0);
    font.setStyleHint(QFont::SansSerif);
    textEdit->setFont(font);
    textEdit->document()->setDefaultFont(font);
    // Comes after the font is set, so that the controls are matched to the final font.
    formatControls->syncWithField();

    connectDocument(textEdit->document());
    // copyAvailable reports only changes, so both actions start disabled to match a field without
    // a selection.
    actionCut->setEnabled(false);
    actionCopy->setEnabled(false);
    connect(textEdit, &QTextEdit::copyAvailable, actionCut, &QAction::setEnabled);
    connect(textEdit, &QTextEdit::copyAvailable, actionCopy, &QAction::setEnabled);
    if (QClipboard *clipboard = QApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &TextEdit::clipboardDataChanged);
    // dataChanged says nothing about text copied before the editor was opened; this call sets
    // Paste for it.
    clipboardDataChanged();

    textEdit->setFocus();
    // Ends the setup with a cleared modified flag and the title of an untitled document, replacing
    // the one set at the top.
    setCurrentFileName(QString());
    textEdit->setOverwriteMode(false);
}

TextEdit::~TextEdit() = default;

void TextEdit::setupFileActions()
{
    auto add = [this](const char *theme, const char *fallback, const QString &text, const QKeySequence &key,
                      auto slot) {
        auto *action = new QAction(textEditIcon(theme, fallback), text, this);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        tb->addAction(action);
        // Collected so that setFileActionsVisible() can hide these actions without touching the
        // editing ones.
        fileActionList.append(action);
        return action;
    };
    add("document-new", ":/images/win/filenew.png", tr("&New"), QKeySequence::New, &TextEdit::fileNew);
    add("document-open", ":/images/win/fileopen.png", tr("&Open..."), QKeySequence::Open, &TextEdit::fileOpen);
    actionSave = add("document-save", ":/images/win/filesave.png", tr("&Save"), QKeySequence::Save, &TextEdit::fileSave);
    add("document-print", ":/images/win/fileprint.png", tr("&Print..."), QKeySequence::Print, &TextEdit::filePrint);
    add("exportpdf", ":/images/win/exportpdf.png", tr("&Export PDF..."), QKeySequence(Qt::CTRL | Qt::Key_D),
        &TextEdit::filePrintPdf);
}

void TextEdit::setupEditActions()
{
    auto add = [this](const char *theme, const char *fallback, const QString &text, QKeySequence::StandardKey key,
                      void (QTextEdit::*slot)()) {
        auto *action = new QAction(textEditIcon(theme, fallback), text, this);
        action->setShortcut(key);
        // Connected to the field rather than to its document, so the actions still work after
        // setGivenDocument() has exchanged the document.
        connect(action, &QAction::triggered, textEdit, slot);
        tb->addAction(action);
        return action;
    };
    actionUndo = add("edit-undo", ":/images/win/editundo.png", tr("&Undo"), QKeySequence::Undo, &QTextEdit::undo);
    actionRedo = add("edit-redo", ":/images/win/editredo.png", tr("&Redo"), QKeySequence::Redo, &QTextEdit::redo);
    actionCut = add("edit-cut", ":/images/win/editcut.png", tr("Cu&t"), QKeySequence::Cut, &QTextEdit::cut);
    actionCopy = add("edit-copy", ":/images/win/editcopy.png", tr("&Copy"), QKeySequence::Copy, &QTextEdit::copy);
    actionPaste = add("edit-paste", ":/images/win/editpaste.png", tr("&Paste"), QKeySequence::Paste, &QTextEdit::paste);
}

// The document's modified flag drives the window marker, its undo and redo state the actions.
void TextEdit::connectDocument(QTextDocument *document)
{
    connect(document, &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    connect(document, &QTextDocument::undoAvailable, actionUndo, &QAction::setEnabled);
    connect(document, &QTextDocument::redoAvailable, actionRedo, &QAction::setEnabled);
    // The signals above report changes only, so the present state is copied once by hand.
    setWindowModified(document->isModified());
    actionUndo->setEnabled(document->isUndoAvailable());
    actionRedo->setEnabled(document->isRedoAvailable());
}

QTextDocument *TextEdit::document() const
{
    return textEdit->document();
}

bool TextEdit::isDocumentModified() const
{
    return textEdit->document() && textEdit->document()->isModified();
}

void TextEdit::setDocumentModified(bool modified)
{
    if (!textEdit->document())
        return;
    textEdit->document()->setModified(modified);
    // modificationChanged comes only when the flag flips; setting the marker directly brings it in
    // line even when the flag already had this value.
    setWindowModified(modified);
}

void TextEdit::setGivenDocument(QTextDocument *document)
{
    if (!document)
        return;
    if (QTextDocument *old = textEdit->document())
        disconnect(old, nullptr, this, nullptr);
    // A document nobody owns goes with the editor.
    if (!document->parent())
        document->setParent(this);
    textEdit->setDocument(document);
    // The document may arrive modified or with an undo history, and connectDocument() takes that
    // state over.
    connectDocument(document);
}

void TextEdit::setEditReadOnly(bool readOnly)
{
    textEdit->setReadOnly(readOnly);
}

void TextEdit::setToolBarVisible(bool visible)
{
    tb->setVisible(visible);
}

void TextEdit::setToolBarOrientation(Qt::Orientation orientation)
{
    if (!tb || !layout || !textEdit)
        return;
    tb->setOrientation(orientation);
    // Taking a widget out of the layout neither deletes nor hides it. Both are added again because
    // their order decides which side the tool bar is on.
    layout->removeWidget(tb);
    layout->removeWidget(textEdit);
    if (orientation == Qt::Horizontal) {
        layout->setDirection(QBoxLayout::TopToBottom);
        layout->addWidget(tb);
        layout->addWidget(textEdit);
    } else {
        layout->setDirection(QBoxLayout::LeftToRight);
        layout->addWidget(textEdit);
        layout->addWidget(tb);
    }
}

void TextEdit::setFileActionsVisible(bool visible)
{
    for (QAction *action : std::as_const(fileActionList))
        action->setVisible(visible);
}

void TextEdit::hideSideBar()
{
    tb->hide();
    textEdit->setMaximumWidth(16777215);
}

void TextEdit::inTextEditAendern(const QString &html)
{
    // TextBlock sends an empty text when it closes; that inserts nothing and only brings the
    // editor forward. A non-empty text replaces the selection, if there is one.
    if (!html.isEmpty())
        textEdit->textCursor().insertHtml(html);
    show();
    raise();
    activateWindow();
}

void TextEdit::textBlockClicked()
{
    // Without a parent the library is a window of its own. It deletes itself on closing, so no
    // pointer is kept, and each click opens another one.
    auto *library = new TextBlock;
    library->show();
    connect(library, &TextBlock::aendereWasInTextEdit, this, &TextEdit::inTextEditAendern);
}

bool TextEdit::load(const QString &path)
{
    // Cleared first so that fileOpen() cannot show the reason of an earlier load. A missing path
    // returns false with the reason still empty, and fileOpen() then stays silent.
    m_loadError.clear();
    if (!QFileInfo::exists(path)) {
        qDebug() << "Pfad Texteditvorschu existiert nicht:" << path;
        return false;
    }
    // A FIFO or a device would block the window or never end, a huge file fill the memory.
    QString error;
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(path, DataFilePath::kRecordSizeLimit, &failure, &error);
    // The two failure branches differ only in their log line; both return before the text, the
    // file name or the modified flag is touched.
    if (failure == DataFilePath::ReadFailure::NotRegular) {
        qDebug() << "Pfad Texteditvorschu ist keine Datei:" << path;
        m_loadError = error;
        return false;
    }
    if (failure != DataFilePath::ReadFailure::None) {
        qDebug() << "Pfad Texteditvorschu wird nicht gelesen:" << path << error;
        m_loadError = error;
        return false;
    }
    const QString text = decodeTemplateText(bytes);
    // The path and size only: the text may be a client's private note.
    qDebug() << "string vorschau:" << path << bytes.size() << "Bytes";
    // The content decides, not the suffix: a .txt file holding "<p>Hallo</p>" is shown as
    // formatted text.
    if (Qt::mightBeRichText(text))
        textEdit->setHtml(text);
    else
        textEdit->setPlainText(text);
    // Must follow the filling of the field, since it marks the new text as unmodified.
    setCurrentFileName(path);
    return true;
}

void TextEdit::setCurrentFileName(const QString &name)
{
    fileName = name;
    textEdit->document()->setModified(false);
    const QString shown = name.isEmpty() ? QStringLiteral("untitled.txt") : QFileInfo(name).fileName();
    // Qt shows "[*]" as the modified marker while the window is flagged as modified and as nothing
    // otherwise. Both values go into one arg() call, so a "%2" within a file name is not replaced
    // in turn.
    setWindowTitle(tr("%1[*] - %2").arg(shown, QCoreApplication::applicationName()));
    setWindowModified(false);
}

bool TextEdit::maybeSave()
{
    if (!textEdit->document()->isModified())
        return true;
    PromptMessage request;
    request.parent = this;
    request.icon = QMessageBox::Warning;
    request.title = QCoreApplication::applicationName();
    request.text = tr("The document has been modified.\nDo you want to save your changes?");
    // The position in this list is the index tested below: 0 for Ja, 1 for Nein, 2 for Abbrechen.
    request.customButtons = {{tr("Ja"), QMessageBox::YesRole},
                             {tr("Nein"), QMessageBox::NoRole},
                             {tr("Abbrechen"), QMessageBox::RejectRole}};
    request.escapeCustomButton = 2;
    const PromptMessageAnswer answer = Prompt::message(request);
    // Ja lets the caller go on only if the document was written; a cancelled file dialog or a
    // failed write gives false. Nein gives true and lets the edits go, and any other answer gives
    // false.
    if (answer.customButton == 0)
        return fileSaveAs();
    return answer.customButton == 1;
}

void TextEdit::fileNew()
{
    if (!maybeSave())
        return;
    textEdit->clear();
    // With no file name the next fileSave() asks for one instead of writing over the former file.
    setCurrentFileName(QString());
}

void TextEdit::fileOpen()
{
    const QString path = Prompt::openFileName(
        this, tr("Open File..."), QString(),
        textEditFilters({QStringLiteral("text/html"), QStringLiteral("text/plain"),
                         QStringLiteral("application/vnd.oasis.opendocument.text")}));
    // A file opened by hand that is not read says why; the open document stays.
    if (!path.isEmpty() && !load(path) && !m_loadError.isEmpty())
        Prompt::warning(this, tr("Fehler"), m_loadError);
}

bool TextEdit::fileSave()
{
    // A path starting with ":/" is a Qt resource built into the program and cannot be written, so
    // a new name is asked for, as for an untitled document.
    if (fileName.isEmpty() || fileName.startsWith(QStringLiteral(":/")))
        return fileSaveAs();
    // The file name's suffix chooses the format. A failed write keeps the old file and the
    // edits marked as unsaved.
    if (!writeDocumentFile(fileName))
        return false;
    textEdit->document()->setModified(false);
    emit successfulSave(fileName, textEdit->document());
    return true;
}

bool TextEdit::fileSaveAs()
{
    QString chosen = Prompt::saveFileName(
        this, tr("Save as..."), QString(),
        textEditFilters({QStringLiteral("application/vnd.oasis.opendocument.text"), QStringLiteral("text/html"),
                         QStringLiteral("text/plain")}));
    if (chosen.isEmpty())
        return false;
    // "Brief" becomes "Brief.odt", while "Brief.html" stays as it is. The suffix must be there
    // before the write, which takes the format from it.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".odt");
    // The new name and the cleared flag only once the file is written: a failed write keeps
    // the edits marked as unsaved.
    if (!writeDocumentFile(chosen))
        return false;
    setCurrentFileName(chosen);
    emit successfulSave(chosen, textEdit->document());
    return true;
}

// Failed saves are reported here, so fileSave() and fileSaveAs() need only return false.
bool TextEdit::writeDocumentFile(const QString &path)
{
    QString error;
    if (writeTextDocument(path, textEdit->document(), QByteArray(), &error))
        return true;
    qWarning().noquote() << "TextEdit: document not saved:" << error;
    Prompt::warning(this, tr("Fehler"), tr("Das Dokument konnte nicht gespeichert werden.") + QStringLiteral("\n\n") + error);
    return false;
}

void TextEdit::filePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    // The last argument tells the dialog whether text is selected. QTextEdit::print() can print
    // just the selection when that range is chosen, which QTextDocument::print() cannot.
    if (Prompt::print(&printer, this, tr("Print Document"), textEdit->textCursor().hasSelection()))
        PdfExport::printOrTell(this, &printer, [this](QPrinter *target) { textEdit->print(target); });
}

void TextEdit::filePrintPdf()
{
    // completeBaseName() cuts off the last suffix only: "Brief.v2.odt" proposes "Brief.v2.pdf".
    const QString proposed = fileName.isEmpty() ? QStringLiteral("untitled.pdf")
                                                : QFileInfo(fileName).completeBaseName() + QStringLiteral(".pdf");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString start = documents.isEmpty() ? proposed : documents + QLatin1Char('/') + proposed;
    QString target = Prompt::saveFileName(this, tr("Export PDF"), start, tr("PDF Files (*.pdf)"));
    if (target.isEmpty())
        return;
    // "Brief" becomes "Brief.pdf", while "Brief.PDF" is kept because case is ignored.
    if (!target.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        target += QStringLiteral(".pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(target);
    // Goes to the document itself, so the whole text is exported whatever is selected.
    PdfExport::printOrTell(this, &printer, [this](QPrinter *pdf) { textEdit->document()->print(pdf); });
}

void TextEdit::clipboardDataChanged()
{
    // Without a clipboard or clipboard data the action keeps its last state.
    if (const QMimeData *data = QApplication::clipboard() ? QApplication::clipboard()->mimeData() : nullptr)
        actionPaste->setEnabled(data->hasText());
}

void TextEdit::closeEvent(QCloseEvent *event)
{
    // Reached when the user cancels or the save does not succeed; ignoring the event keeps the
    // editor and its edits open.
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closeSignalTextEdit();
    // An embedded editor is left to its parent. deleteLater() waits for the event loop, so the
    // object still exists for the receivers of closeSignalTextEdit() and for the rest of the
    // closing.
    if (isWindow())
        deleteLater();
}
