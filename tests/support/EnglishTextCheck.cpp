/*
 * Collects the texts of a widget tree and picks out those that hold a listed English word.
 * shownTexts() visits the root and its unhidden descendants, and addWidget() reads the texts that
 * suit each widget's class; add() turns them into plain text and drops the empty ones.
 * englishWords() then splits a text into lower-case words and looks them up in two fixed sets.
 * englishTexts() filters with it, and describe() calls it again to name the words in the message.
 */
#include "EnglishTextCheck.h"

#include "LegibilityCheck.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QValueAxis>

#include <iterator>

namespace {

// Common words of English user interfaces that German does not use. Words both languages share
// ("Name", "Status", "Filter", "Text", "Info", "Editor", "Start", "Backup", "Video", "Detail",
// "Option", "Font", "Zoom", "Reset", "Last", "Paste", "Portrait", "Layout", "in", "an", "die",
// "also", "was") are left out, so a German text never trips the check.
const char *const kEnglishWords[] = {
    "the", "and", "of", "to", "for", "with", "from", "your", "you", "please", "is", "are", "not", "no", "yes",
    "all", "this", "that", "could", "cannot", "should", "would", "been", "has", "have", "were", "there",
    "which", "when", "where", "what", "how", "than", "into", "only", "each", "other", "new", "welcome",
    "clients", "client", "file", "files", "folder", "open", "save", "cancel", "delete", "remove", "add",
    "edit", "search", "help", "close", "error", "warning", "select", "choose", "load", "loading", "saved",
    "picture", "pictures", "image", "images", "database", "databases", "analysis", "result", "results",
    "entry", "entries", "print", "preview", "abort", "continue", "value", "values", "color", "colour", "size",
    "width", "height", "settings", "tools", "exit", "about", "apply", "default", "show", "hide", "create",
    "copy", "undo", "redo", "send", "sending", "broadcast", "target", "destination", "duration", "day",
    "days", "hour", "hours", "minutes", "seconds", "now", "later", "today", "tomorrow", "week", "weeks",
    "month", "months", "year", "years", "configuration", "projection", "clipboard", "level", "levels",
    "range", "failed", "successfully", "success", "unknown", "empty", "missing", "invalid", "already",
    "exists", "back", "next", "previous", "finish", "done", "check", "repair", "restore", "refresh", "camera",
    "mode", "chart", "progress", "field", "harmonics", "intensity", "intensities", "cumulated", "potency",
    "selection", "description", "number", "date", "time", "found", "table", "list", "title", "marked",
    "keyword", "takeover", "area", "window", "view", "page", "pages", "first", "landscape", "printer",
    "properties", "options", "directory", "look", "type", "monday", "tuesday", "wednesday", "thursday",
    "friday", "saturday", "sunday", "january", "february", "march", "may", "june", "july", "october",
    "december",
    // The short names of days and months that German writes otherwise (a date written by an
    // English locale: "Mon 15 Dec 2026"); "Jan", "Feb", "Apr", "Jun", "Jul", "Aug", "Sep" and "Nov"
    // read the same in both.
    "mon", "tue", "tues", "wed", "thu", "thur", "thurs", "fri", "sat", "sun", "mar", "oct", "dec",
};

// Proper names and units that stay as they are in a German text.
const char *const kProperNames[] = {"qivo", "glimora", "synccenter", "ffmpeg", "sqlite", "png", "jpg",
                                    "jpeg", "bmp", "pdf", "json", "xlsx", "db", "px", "pt", "ok"};

// Words are stored as written, so both lists must be in lower case: englishWords() lowers a token
// before it looks it up.
QSet<QString> wordSet(const char *const *words, std::size_t count)
{
    QSet<QString> set;
    for (std::size_t i = 0; i < count; ++i)
        set.insert(QString::fromLatin1(words[i]));
    return set;
}

// Reduces a text to what the user reads. Markup goes first, since a tag attribute such as "color"
// or "width" would otherwise count as an English word. Then a '&' followed by another character
// than '&' is removed: "&Datei" becomes "Datei", and "A && B" becomes "A & B", because only the
// second mark is followed by something else.
QString plain(const QString &text)
{
    QString shown = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    // The mnemonic marks of buttons and menus.
    shown.replace(QRegularExpression(QStringLiteral("&(?=[^&])")), QString());
    return shown.trimmed();
}

QString whereOf(const QObject *object, const char *kind)
{
    // All three values are filled in by one arg() call, so an object name that contains "%3" is
    // not taken for a placeholder.
    return QStringLiteral("%1#%2 (%3)")
        .arg(QString::fromLatin1(object->metaObject()->className()), object->objectName(), QLatin1String(kind));
}

void add(QList<EnglishTextCheck::Finding> *texts, const QObject *object, const char *kind, const QString &text)
{
    const QString shown = plain(text);
    if (!shown.isEmpty())
        texts->append({whereOf(object, kind), shown});
}

// Walks the actions of a menu and goes down into submenus, whose entries are reported under the
// submenu's own name. Tool tips are compared without mnemonic marks, so an entry "&Datei" with the
// tool tip "Datei" is listed once.
void addMenu(QList<EnglishTextCheck::Finding> *texts, const QObject *owner, const QList<QAction *> &actions)
{
    for (const QAction *action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        add(texts, owner, "menu entry", action->text());
        // An action's tool tip is its text unless it was given one of its own.
        if (plain(action->toolTip()) != plain(action->text()))
            add(texts, owner, "menu tool tip", action->toolTip());
        if (action->menu())
            addMenu(texts, action->menu(), action->menu()->actions());
    }
}

void addWidget(QList<EnglishTextCheck::Finding> *texts, QWidget *widget)
{
    // An embedded widget may carry a window title too, but no title bar shows it.
    if (widget->isWindow())
        add(texts, widget, "window title", widget->windowTitle());
    add(texts, widget, "tool tip", widget->toolTip());
    // One branch at most is taken in this chain. Texts that a widget can have besides these, such
    // as those of a scene or a spin box, are read by the separate checks below it.
    if (auto *label = qobject_cast<QLabel *>(widget))
        add(texts, widget, "label", label->text());
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        add(texts, widget, "button", button->text());
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        add(texts, widget, "group title", group->title());
    else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            // A hidden tab keeps its text and index, so it has to be skipped here.
            if (!tabs->isTabVisible(i))
                continue;
            add(texts, widget, "tab", tabs->tabText(i));
            add(texts, widget, "tab tool tip", tabs->tabToolTip(i));
        }
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // All items are read, not just the current one, since the user sees them when the list
        // opens.
        for (int i = 0; i < combo->count(); ++i)
            add(texts, widget, "choice", combo->itemText(i));
    } else if (auto *header = qobject_cast<QHeaderView *>(widget)) {
        // A header without a model has no sections to name. The orientation decides the count:
        // columns for a horizontal header, rows for a vertical one.
        if (QAbstractItemModel *model = header->model()) {
            const int count = header->orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
            for (int i = 0; i < count; ++i) {
                if (!header->isSectionHidden(i))
                    add(texts, widget, "header", model->headerData(i, header->orientation()).toString());
            }
        }
    } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        // For this and the two editors below, only the placeholder is read; the content is the
        // user's text or data and may be in any language.
        add(texts, widget, "placeholder", line->placeholderText());
    } else if (auto *edit = qobject_cast<QTextEdit *>(widget)) {
        add(texts, widget, "placeholder", edit->placeholderText());
    } else if (auto *plainEdit = qobject_cast<QPlainTextEdit *>(widget)) {
        add(texts, widget, "placeholder", plainEdit->placeholderText());
    } else if (auto *menuBar = qobject_cast<QMenuBar *>(widget)) {
        addMenu(texts, widget, menuBar->actions());
    } else if (auto *chartView = qobject_cast<QChartView *>(widget)) {
        // A chart view is also a graphics view, so the scene step below reads it as well.
        if (QChart *chart = chartView->chart()) {
            add(texts, widget, "chart title", chart->title());
            for (const QAbstractAxis *axis : chart->axes())
                add(texts, widget, "chart axis", axis->titleText());
        }
    }
    // The texts a graphics view's scene draws (values, labels, legends, the displays over a
    // picture), read as the legibility check reads them.
    if (auto *view = qobject_cast<QGraphicsView *>(widget))
        for (const LegibilityCheck::SceneText &text : LegibilityCheck::sceneTexts(view))
            add(texts, widget, "scene text", text.text);
    // The shown date is read as text because its day and month names depend on the locale.
    if (auto *dateTime = qobject_cast<QDateTimeEdit *>(widget))
        add(texts, widget, "date", dateTime->text());
    else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        add(texts, widget, "prefix", spin->prefix());
        add(texts, widget, "suffix", spin->suffix());
        add(texts, widget, "special value", spin->specialValueText());
    }
}

} // namespace

namespace EnglishTextCheck {

QList<Finding> shownTexts(QWidget *root)
{
    QList<Finding> texts;
    if (!root)
        return texts;
    // findChildren() does not return the root itself, so it is added first, whether it is visible
    // or not.
    addWidget(&texts, root);
    // isVisibleTo() asks whether a widget would show if the root did, so a window can be checked
    // before it is opened. Pages of a tab widget that are not in front are hidden and therefore
    // left out.
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // Menus are reached through the menu bar; other widgets count while not hidden.
        if (qobject_cast<QMenu *>(widget) || !widget->isVisibleTo(root))
            continue;
        addWidget(&texts, widget);
    }
    return texts;
}

// Returns each English word once, in lower case and in order of first appearance: "Save the File,
// save" gives "save", "the", "file".
QStringList englishWords(const QString &text)
{
    // The sets and patterns are built on the first call and kept, since this runs for each text
    // found.
    static const QSet<QString> english = wordSet(kEnglishWords, std::size(kEnglishWords));
    static const QSet<QString> names = wordSet(kProperNames, std::size(kProperNames));
    // A word is a run of letters of any script and apostrophes, so "Größe" stays whole, while
    // digits and hyphens separate words.
    static const QRegularExpression word(QStringLiteral("[\\p{L}']+"));
    // Paths name folders as they are on disk ("Dokumente/Qivo/Clients").
    static const QRegularExpression path(QStringLiteral("\\S*/\\S*"));
    // Any run without blanks that holds a slash is replaced by a space: "Ordner
    // Dokumente/Qivo/Clients fehlt" leaves "Ordner" and "fehlt", and "clients" is not reported.
    // The space keeps the neighbouring words apart.
    const QString words = QString(text).replace(path, QStringLiteral(" "));
    QStringList found;
    for (auto it = word.globalMatch(words); it.hasNext();) {
        const QString token = it.next().captured().toLower();
        // Whole words are compared, so "Information" does not match "for". A word in both lists
        // counts as a name and is not reported.
        if (english.contains(token) && !names.contains(token) && !found.contains(token))
            found << token;
    }
    return found;
}

// Keeps the findings unchanged and in their order, so a result still tells where its text was
// shown.
QList<Finding> englishTexts(const QList<Finding> &texts)
{
    QList<Finding> english;
    for (const Finding &finding : texts) {
        if (!englishWords(finding.text).isEmpty())
            english << finding;
    }
    return english;
}

QList<Finding> englishTexts(QWidget *root)
{
    return englishTexts(shownTexts(root));
}

// Gives lines such as: QLabel#status (label): "Save file" [save,file]. An empty list gives an
// empty string.
QString describe(const QList<Finding> &findings)
{
    QStringList lines;
    for (const Finding &finding : findings)
        lines << QStringLiteral("%1: \"%2\" [%3]")
                     .arg(finding.where, finding.text, englishWords(finding.text).join(QLatin1Char(',')));
    return lines.join(QLatin1Char('\n'));
}

} // namespace EnglishTextCheck
