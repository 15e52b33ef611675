#pragma once

#include <QHash>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

// A rich-text document for text that may come from a file, a database or the server. Qt's own
// document reads every picture and style sheet its text names, from wherever the name points:
// a FIFO or a device there blocks the window or never ends. This one reads only the program's
// built-in resources (":/"), pictures written into the text ("data:") and regular files inside
// the data folder (after links are followed; a relative name counts from the data folder) that
// are smaller than the size limit of named pictures (DataFilePath::kSizeLimit).
// Anything else is refused: a picture is left blank, a style sheet empty.
class ConfinedTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit ConfinedTextDocument(QObject *parent = nullptr);

    // A copy of `source` (QTextDocument::clone, with the pictures added to it) that reads its
    // resources as this class does. The copy's parent is a confining document that is itself a
    // child of `parent`; whoever deletes the copy may leave that one to `parent`.
    static QTextDocument *cloneOf(const QTextDocument *source, QObject *parent);

    // The local path a resource of this name may be read from, or an empty string when it
    // must not be read.
    static QString readablePath(const QUrl &name);

    void clear() override;

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QHash<QUrl, QVariant> m_loaded;
};
