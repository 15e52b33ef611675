#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAction;
class QBoxLayout;
class QTextDocument;
class QTextEdit;
class QToolBar;
class QToolButton;
class TextFormatControls;

// The program's rich-text editor: one tool bar and one rich-text field. It edits a document,
// saves it as HTML, ODF text or plain text, prints it and exports it as PDF. Embedded (the
// print workspace) the caller switches it between viewing and editing; created without a
// parent it is a window of its own that asks to save a modified document before it closes,
// announces the closing with closeSignalTextEdit() and deletes itself afterwards.
class TextEdit : public QWidget
{
    Q_OBJECT

public:
    explicit TextEdit(QWidget *parent = nullptr);
    ~TextEdit() override;

    // Reads the file (the encoding its HTML declares, then UTF-8, then the local 8-bit encoding
    // when UTF-8 gives replacement characters) and shows it as HTML when it looks like rich
    // text, as plain text otherwise; the file becomes the editor's file. False, with nothing
    // changed, when it cannot be read.
    bool load(const QString &path);
    // Shows a document built by the caller (null changes nothing). The editor does not delete
    // it; a caller that hands over ownership makes the editor its parent.
    void setGivenDocument(QTextDocument *document);

    QString currentFile() const { return fileName; }
    QTextDocument *document() const;
    bool isDocumentModified() const;
    void setDocumentModified(bool modified);
    void setToolBarVisible(bool visible);
    // Horizontal: the tool bar above the text; vertical: right of it.
    void setToolBarOrientation(Qt::Orientation orientation);
    // Shows or hides New, Open, Save, Print and Export PDF.
    void setFileActionsVisible(bool visible);

    QToolBar *toolBar() const { return tb; }
    QTextEdit *textField() const { return textEdit; }
    QList<QAction *> fileActions() const { return fileActionList; }
    // Bold, italic, underline, alignment, colour, list style, font and size.
    TextFormatControls *formattingControls() const { return formatControls; }

public slots:
    void setEditReadOnly(bool readOnly = true);
    void hideSideBar();
    // Inserts the HTML at the cursor, then brings the editor to the front.
    void inTextEditAendern(const QString &html);
    // Opens a new text-block library; the block taken over is inserted at the cursor.
    void textBlockClicked();

    void fileNew();
    void fileOpen();
    bool fileSave();
    bool fileSaveAs();
    void filePrint();
    void filePrintPdf();
    bool maybeSave();
    void setCurrentFileName(const QString &name);

signals:
    void closeSignalTextEdit();
    // Declared for the main window's filing of saved documents.
    void successfulSave(QString fileName, QTextDocument *dokument);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void clipboardDataChanged();

private:
    void setupFileActions();
    void setupEditActions();
    void connectDocument(QTextDocument *document);
    // Writes the document to the path in the format of its suffix; a failure is shown.
    bool writeDocumentFile(const QString &path);

    QTextEdit *textEdit = nullptr;
    QAction *actionSave = nullptr;
    QAction *actionUndo = nullptr;
    QAction *actionRedo = nullptr;
    QList<QAction *> fileActionList;
    QAction *actionCut = nullptr;
    QAction *actionCopy = nullptr;
    QAction *actionPaste = nullptr;
    QToolButton *textBlockButton = nullptr;
    TextFormatControls *formatControls = nullptr;
    QToolBar *tb = nullptr;
    QString fileName;
    QString m_loadError;  // why the last load read nothing (German, names the file)
    QBoxLayout *layout = nullptr;
};
