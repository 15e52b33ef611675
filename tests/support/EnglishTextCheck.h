#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Finds English among the texts a window shows. The program speaks German; a text that holds a
// word of a short list of common English words ("the", "File", "Cancel", "Welcome", …) is
// reported, unless the word is one of the proper names and units that stay as they are.
namespace EnglishTextCheck {

struct Finding
{
    QString where;  // class and object name of the widget, and what kind of text
    QString text;
};

// Every text the widget tree under `root` shows, of the widgets not hidden below it: window
// titles, labels, buttons and check boxes, group box titles, tab texts, table and tree headers,
// combo box items, placeholders, menu entries, tool tips, the titles of charts and the texts
// that graphics scenes draw.
QList<Finding> shownTexts(QWidget *root);

// The English words of a text (empty when it reads German).
QStringList englishWords(const QString &text);

// The English texts of the tree under `root`, or among `texts` (e.g. those of a prompt).
QList<Finding> englishTexts(QWidget *root);
QList<Finding> englishTexts(const QList<Finding> &texts);

// One line per finding, for a failure message.
QString describe(const QList<Finding> &findings);

} // namespace EnglishTextCheck
