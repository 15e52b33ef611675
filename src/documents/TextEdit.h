#pragma once

#include <QString>
#include <QWidget>

class QTextDocument;
class QTextEdit;

// A window that shows a rich-text document: a file loaded from disc or a document built by the
// caller. This first version only shows; it does not edit, save or print. Created without a
// parent it is a window of its own that deletes itself after it was closed and announces the
// closing with closeSignalTextEdit().
class TextEdit : public QWidget
{
    Q_OBJECT

public:
    explicit TextEdit(QWidget *parent = nullptr);

    // Reads the file (the encoding its HTML declares, then UTF-8, then the local 8-bit encoding
    // when UTF-8 gives replacement characters) and shows it as HTML when it looks like rich
    // text, as plain text otherwise. False, with nothing changed, when it cannot be read.
    bool load(const QString &path);
    // Shows a document built by the caller; the editor takes it over.
    void setGivenDocument(QTextDocument *document);

    QString currentFile() const { return m_currentFile; }
    QTextDocument *document() const;

signals:
    void closeSignalTextEdit();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QTextEdit *m_view = nullptr;
    QString m_currentFile;
};
