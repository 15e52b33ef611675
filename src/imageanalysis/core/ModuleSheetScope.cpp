/*
 * Rewrites a style sheet so that its rules reach only widgets inside named areas of the module.
 * The text is stripped of comments and cut into rules at the braces; each selector of a rule is
 * then expanded to one selector per area, while the declarations in braces are copied unchanged.
 * Selectors for the module itself, menus and tool tips pass through as they are. Nothing is kept
 * between calls apart from the compiled patterns.
 */
#include "imageanalysis/core/ModuleSheetScope.h"

#include <QRegularExpression>

namespace ModuleSheetScope {

namespace {

// Has to match the spelling used in the sheets exactly, since the selectors are compared with it
// as plain text.
const QString kModule = QStringLiteral("QWidget#BildanalyseModul");

// Whether the selector is left as it is: the module itself, a menu or a tool tip (popups the
// module's buttons and views open, which no dialog's button is).
bool keptAsItIs(const QString &selector)
{
    // The colon covers states of the module itself, such as QWidget#BildanalyseModul:disabled; a
    // selector that goes on with a space means a widget inside it and is scoped.
    if (selector == kModule || selector.startsWith(kModule + QLatin1Char(':')))
        return true;
    // The word boundary lets QMenu::item and QMenu:disabled match but not QMenuBar, where a letter
    // follows directly.
    static const QRegularExpression popup(QStringLiteral("^(QMenu|QToolTip)(\\b|$)"));
    return popup.match(selector).hasMatch();
}

// Gives one selector per area, or the selector alone when it is kept. With the area tabEditor,
// QLabel becomes "#tabEditor QLabel", and "QWidget#BildanalyseModul QLabel" becomes
// "QWidget#BildanalyseModul #tabEditor QLabel".
QStringList scopedSelector(const QString &selector, const QStringList &areas)
{
    if (keptAsItIs(selector))
        return {selector};
    // The module's prefix is taken off first so that the area can be put between the module and
    // the rest; the area in front of the whole selector would look for the module inside its own
    // area and match nothing.
    const bool underModule = selector.startsWith(kModule + QLatin1Char(' '));
    const QString rest = underModule ? selector.mid(kModule.size() + 1).trimmed() : selector;
    QStringList scoped;
    for (const QString &area : areas)
        scoped << (underModule ? QStringLiteral("%1 #%2 %3").arg(kModule, area, rest)
                               : QStringLiteral("#%1 %2").arg(area, rest));
    return scoped;
}

} // namespace

// These are object names without the leading #, which scopedSelector adds; they have to equal the
// names of the widgets in the form.
QStringList moduleAreas()
{
    return {QStringLiteral("frame_viewSwitcher"), QStringLiteral("tabEditor"), QStringLiteral("tabAnalyseProjektion")};
}

// With the areas a and b, "QMenu, QLabel { color: red; }" becomes "QMenu, #a QLabel, #b QLabel {
// color: red; }". With no areas, only the rules for the module itself and its popups are left.
QString scoped(const QString &sheet, const QStringList &areas)
{
    // The shortest match ends each comment at its own end mark, where a greedy one would swallow
    // the rules up to the last comment; the option lets a comment run over several lines.
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // Comments go before the cutting, because one standing ahead of a rule would become part of
    // its first selector, and braces or commas inside it would be taken for syntax.
    const QString text = QString(sheet).remove(comment);
    QString result;
    qsizetype at = 0;
    // Each round handles one rule, from the end of the previous one to its closing brace. The
    // first closing brace ends the rule, so the sheet must be flat, without nested blocks.
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), at);
        // Text after the last complete rule is dropped, as is a rule whose closing brace is
        // missing.
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('}'), open);
        if (close < 0)
            break;
        QStringList selectors;
        // Only the part before the brace is split, so commas in values such as rgba(9, 105, 218,
        // 0.15) stay untouched. A comma inside a selector's attribute value would be taken for a
        // separator.
        for (const QString &selector : text.mid(at, open - at).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Turns line breaks and runs of spaces into single spaces, which the prefix tests in
            // scopedSelector rely on, and empties a piece that was only white space.
            const QString simplified = selector.simplified();
            if (!simplified.isEmpty())
                selectors << scopedSelector(simplified, areas);
        }
        // A rule left without selectors is omitted whole, since a block of declarations alone
        // would not be valid.
        if (!selectors.isEmpty())
            result += selectors.join(QStringLiteral(", ")) + QLatin1Char(' ') + text.mid(open, close - open + 1)
                      + QLatin1Char('\n');
        at = close + 1;
    }
    return result;
}

} // namespace ModuleSheetScope
