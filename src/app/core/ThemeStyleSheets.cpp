/*
 * Builds the Qt style sheets of the application and of one module as plain text, for a given font
 * scale. Small helpers write selectors and declarations, and the builders for pages, windows and
 * dialogs string them together. applicationStyleSheet joins the builders' texts and then works on
 * the whole: it grows pixel sizes and puts the chosen family in place of 'Inter'. moduleStyleSheet
 * stands apart and writes the chosen families at once. The order of the parts counts, because Qt
 * takes the later of two equally specific rules.
 */
#include "app/core/ThemeStyleSheets.h"

#include "app/core/AppTypography.h"

#include <QRegularExpression>

namespace {

// Serves as a marker as well as a family: applicationStyleSheet replaces this text, quotes
// included, when another family is chosen. The literals further down that write the family out
// must keep exactly this spelling, or they would miss the replacement.
const QString kInter = QStringLiteral("'Inter'");

// The application's look of a push button: the message boxes' buttons.
const char kFramedButton[] = "color: #24292f; background-color: #ffffff; border: 1px solid #d0d7de; "
                             "border-radius: 6px; padding: 6px 16px;";
// States the background alone. The rule for the button at rest matches a hovered button too, so
// frame, padding and text colour still come from there.
const char kFramedButtonHovered[] = "background-color: #f6f8fa;";
// Its frame alone, a little closer than in a box, for a button on a page: the page's background
// shows through.
const char kButtonFrame[] = "border: 1px solid #d0d7de; border-radius: 6px; padding: 4px 12px;";

// Adds no line break and checks nothing: rule("QMenu", "color: #24292f;") gives "QMenu { color:
// #24292f; }", and the next rule may follow directly. The selector may be a comma list, but then
// each of its entries must be complete in itself.
QString rule(const QString &selector, const QString &declarations)
{
    return selector + QStringLiteral(" { ") + declarations + QStringLiteral(" }");
}

// Repeats the prefix before each part, because a comma starts a new, independent selector. With
// "QDialog" and the parts QLabel and QMenu the result is "QDialog QLabel, QDialog QMenu"; with the
// prefix written once, QMenu would match outside dialogs too.
QString prefixed(const QString &prefix, const QStringList &parts, const QString &separator = QStringLiteral(", "))
{
    QStringList out;
    out.reserve(parts.size());
    for (const QString &p : parts)
        out << prefix + QLatin1Char(' ') + p;
    return out.join(separator);
}

// The family goes in as it is, so it must come quoted, and the size comes without a unit:
// "'Inter'" and "10" give "font-family: 'Inter'; font-size: 10pt;". Both are filled in by one arg
// call, so a percent sign in a family name is not taken for a place marker.
QString fontDecl(const QString &family, const QString &sizeText)
{
    return QStringLiteral("font-family: %1; font-size: %2pt;").arg(family, sizeText);
}

// The base is the point size before scaling. The result is text without a unit; the rules that
// take it add "pt" themselves.
QString size(double base, double scale)
{
    return scaledPointSizeText(base, scale);
}

} // namespace

// The selector must be a single one, since the text is appended at its end: of "A, B" only B would
// be narrowed to check boxes. Once a sheet draws the indicator, the tick of the platform style is
// gone, so the checked state brings an image of its own. The 16 pixels hold for scale 1;
// grownPixelFontSizes makes them 24 at a scale of 1.5.
QString checkBoxIndicatorRules(const QString &selector)
{
    return rule(selector + QStringLiteral(" QCheckBox::indicator"), QStringLiteral("width: 16px; height: 16px;"))
           + rule(selector + QStringLiteral(" QCheckBox::indicator:unchecked"),
                  QStringLiteral("border: 1.5px solid #b0b0b0; border-radius: 3px; background-color: #ffffff;"))
           + rule(selector + QStringLiteral(" QCheckBox::indicator:checked"),
                  QStringLiteral("border: 1.5px solid #0969da; border-radius: 3px; background-color: #0969da; "
                                 "image: url(:/resources/images/tick_checked.png);"));
}

namespace {

// The sizes in pixels of a declaration block grown by the scale: with `boxSizes` its width and
// height too (a check box's tick box), else its type sizes alone.
QString grownBlock(QStringView block, double scale, bool boxSizes)
{
    // Group 1 is the property with its colon, group 2 the number. The start, semicolon, brace or
    // space demanded in front keeps longer property names out: in "min-height: 52px" a hyphen
    // stands before "height", so even the box pattern leaves it alone, and likewise
    // "border-width".
    static const QRegularExpression type(QStringLiteral("((?:^|[;{\\s])font-size\\s*:\\s*)(\\d+(?:\\.\\d+)?)px"));
    static const QRegularExpression box(
        QStringLiteral("((?:^|[;{\\s])(?:font-size|width|height)\\s*:\\s*)(\\d+(?:\\.\\d+)?)px"));
    const QString text = block.toString();
    QString grown;
    // Marks how far the text has been copied. Each pass copies from here up to the number, which
    // takes the property name along unchanged.
    qsizetype from = 0;
    for (auto it = (boxSizes ? box : type).globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        grown += QStringView(text).mid(from, match.capturedStart(2) - from);
        // Rounded to whole pixels: "font-size: 11px" at a scale of 1.5 is 16.5 and becomes 17px.
        // The unit is written anew because the match, whose end is the next start, covers the old
        // one.
        grown += QString::number(qRound(match.captured(2).toDouble() * scale)) + QStringLiteral("px");
        from = match.capturedEnd();
    }
    grown += QStringView(text).mid(from);
    return grown;
}

} // namespace

// Only ever grows: a scale of 1 or less gives the sheet back as it came. Point sizes, borders,
// radii and paddings keep their values. The result must not be passed in again, since the sizes
// would grow twice: at 1.25 a 16 pixel tick box becomes 20 and then 25.
QString grownPixelFontSizes(const QString &sheet, double scale)
{
    if (scale <= 1.0 || !sheet.contains(QStringLiteral("px")))
        return sheet;
    // Block by block: the selector decides whether a block sizes a tick box.
    QString grown;
    qsizetype from = 0;
    while (from < sheet.size()) {
        const qsizetype open = sheet.indexOf(QLatin1Char('{'), from);
        // Also reached with whatever follows the last closing brace, such as a line break, which
        // is copied through.
        if (open < 0) {
            // A widget's sheet may be declarations alone, without a selector.
            grown += grownBlock(QStringView(sheet).mid(from), scale, false);
            break;
        }
        const qsizetype close = sheet.indexOf(QLatin1Char('}'), open);
        // One past the brace, so that the next pass begins at the following selector: in
        // "A{x}B{y}" the first block ends at 4, where B stands. A block that is never closed
        // reaches to the end of the sheet, so no text is lost and the loop ends.
        const qsizetype end = close < 0 ? sheet.size() : close + 1;
        const QStringView selector = QStringView(sheet).mid(from, open - from);
        // The text before the brace has to be copied as well. A plain selector holds no font size
        // and comes out unchanged.
        grown += grownBlock(selector, scale, false);
        // A check box's or a titled group's tick box; an item view lays its texts out beside the
        // tick box its style draws, whatever size a sheet gives it.
        const bool tickBox = selector.contains(u"::indicator")
                             && (selector.contains(u"QCheckBox") || selector.contains(u"QGroupBox"));
        // At a scale of 1.5 a block of "QCheckBox::indicator" with a width of 16px gets 24px,
        // while the same width under "QListView::indicator" stays at 16px. Font sizes in pixels
        // grow in both.
        grown += grownBlock(QStringView(sheet).mid(open, end - open), scale, tickBox);
        from = end;
    }
    return grown;
}

// Compares the name exactly and knows nothing of inheritance: QAbstractSpinBox gives true,
// QSpinBox false. That is enough for dialogStyleSheet, which asks with the names it writes as
// selectors, and a Qt type selector matches subclasses by itself, so the rule for QAbstractSpinBox
// reaches a QSpinBox too.
bool usesSystemFontFamily(const QString &className)
{
    static const QStringList classes = {
        QStringLiteral("QLineEdit"), QStringLiteral("QTextEdit"), QStringLiteral("QPlainTextEdit"),
        QStringLiteral("QComboBox"), QStringLiteral("QAbstractSpinBox"), QStringLiteral("QDateEdit"),
        QStringLiteral("QTimeEdit"), QStringLiteral("QDateTimeEdit")};
    return classes.contains(className);
}

// For single widgets found by their object name. The family is written out as the marker text of
// kInter, so these rules follow the chosen family when applicationStyleSheet replaces it.
QString objectFontRule(const QString &selector, const QString &sizeText)
{
    return QStringLiteral("%1 { font-family: 'Inter'; font-size: %2pt; %3}").arg(selector, sizeText, QString());
}

// Here x is the selector of the ancestor, such as "QWidget#sideBar_left", and has to be a single
// one because more is appended to it. A class in the list covers its subclasses as well:
// QAbstractItemView stands for lists, tables and trees.
QString textColourRules(const QString &x, bool flatButtons)
{
    static const QStringList coloured = {
        QStringLiteral("QLabel"), QStringLiteral("QPushButton"), QStringLiteral("QToolButton"),
        QStringLiteral("QToolBar"), QStringLiteral("QCheckBox"), QStringLiteral("QRadioButton"),
        QStringLiteral("QGroupBox"), QStringLiteral("QTabBar::tab"), QStringLiteral("QProgressBar"),
        QStringLiteral("QLineEdit"), QStringLiteral("QTextEdit"), QStringLiteral("QPlainTextEdit"),
        QStringLiteral("QComboBox"), QStringLiteral("QAbstractSpinBox"), QStringLiteral("QDateEdit"),
        QStringLiteral("QTimeEdit"), QStringLiteral("QDateTimeEdit"), QStringLiteral("QAbstractItemView"),
        QStringLiteral("QHeaderView::section")};
    // The boxes and Qt's dialogs a page or window opens are its children too: their push buttons
    // keep a frame (the message boxes' look), which the page's object name must not take away.
    static const QStringList boxes = {
        QStringLiteral("QMessageBox"), QStringLiteral("QInputDialog"), QStringLiteral("QProgressDialog"),
        QStringLiteral("QFileDialog"), QStringLiteral("QColorDialog"), QStringLiteral("QFontDialog"),
        QStringLiteral("QErrorMessage"), QStringLiteral("QPrintDialog"), QStringLiteral("QPageSetupDialog"),
        QStringLiteral("QPrintPreviewDialog")};
    // Each entry is a complete selector, for instance "QWidget#page_01_senden QMessageBox
    // QPushButton". It names one type more than the flat rule "QWidget#page_01_senden
    // QPushButton", is thereby more specific, and so gives the box's button its border back.
    QStringList boxButtons;
    QStringList boxButtonsHovered;
    for (const QString &box : boxes) {
        boxButtons << x + QLatin1Char(' ') + box + QStringLiteral(" QPushButton");
        boxButtonsHovered << x + QLatin1Char(' ') + box + QStringLiteral(" QPushButton:hover");
    }
    const QString framedBoxButtons =
        rule(boxButtons.join(QStringLiteral(", ")), QString::fromLatin1(kFramedButton))
        + rule(boxButtonsHovered.join(QStringLiteral(", ")), QString::fromLatin1(kFramedButtonHovered));
    // A push button that is not flat shows a frame too. One with a sheet of its own keeps the
    // look that sheet gives it (the frame's parts are taken back below, as the flat rule had
    // them); one without, such as a Cancel beside a busy bar or the buttons of a dialog the
    // page parents, would otherwise show its bare text.
    const QString framedPushButtons =
        rule(x + QStringLiteral(" QPushButton:!flat"), QString::fromLatin1(kButtonFrame))
        + rule(x + QStringLiteral(" QPushButton:!flat[styleSheet]"),
               QStringLiteral("border: none; border-radius: 0px; padding: 0px;"));
    // The flat rule takes the border from push buttons, and the rules after it return it where it
    // is wanted. They win by being more specific: ":!flat" adds one condition to the flat rule's
    // selector, and "[styleSheet]" adds another, so the reset for buttons with their own sheet
    // beats the frame. Without flatButtons this whole group is left out and the borders stay as
    // they are.
    return rule(prefixed(x, coloured), QStringLiteral("color: #24292f;"))
           + (flatButtons ? rule(prefixed(x, {QStringLiteral("QPushButton"), QStringLiteral("QToolButton")}),
                                 QStringLiteral("border: none;"))
                                + framedBoxButtons + framedPushButtons
                          : QString())
           + rule(x + QStringLiteral(" QAbstractItemView::item"), QStringLiteral("color: #24292f;"))
           + rule(x + QStringLiteral(" QComboBox QAbstractItemView"),
                  QStringLiteral("color: #24292f; background-color: #ffffff;"));
}

// Takes the object name without "#", the size without a unit and the system family unquoted, as it
// is quoted here. What the user types into gets the system family, everything else 'Inter'. For
// "page_01_senden" and "10" the first rule reads "QWidget#page_01_senden QLabel { font-family:
// 'Inter'; font-size: 10pt; }". No background is set, so a page shows what lies behind it.
QString objectFontStyleSheet(const QString &objectName, const QString &sizeText, const QString &systemFamily,
                             bool flatButtons)
{
    const QString s = QStringLiteral("QWidget#") + objectName;
    const QString sys = cssQuotedFamily(systemFamily);
    QString out;
    // Writes one rule for each class straight into the result, so the order of the calls is the
    // order of the rules in the sheet.
    auto add = [&](const QStringList &classes, const QString &family) {
        for (const QString &c : classes)
            out += rule(s + QLatin1Char(' ') + c, fontDecl(family, sizeText));
    };
    add({QStringLiteral("QLabel"), QStringLiteral("QPushButton"), QStringLiteral("QToolButton")}, kInter);
    add({QStringLiteral("QLineEdit"), QStringLiteral("QTextEdit"), QStringLiteral("QPlainTextEdit"),
         QStringLiteral("QComboBox"), QStringLiteral("QAbstractSpinBox")},
        sys);
    add({QStringLiteral("QCheckBox")}, kInter);
    out += checkBoxIndicatorRules(s);
    add({QStringLiteral("QRadioButton"), QStringLiteral("QGroupBox"), QStringLiteral("QTabBar::tab"),
         QStringLiteral("QAbstractItemView"), QStringLiteral("QHeaderView::section"),
         QStringLiteral("QProgressBar")},
        kInter);
    add({QStringLiteral("QDateEdit"), QStringLiteral("QTimeEdit"), QStringLiteral("QDateTimeEdit")}, sys);
    out += textColourRules(s, flatButtons);
    return out;
}

QString windowStyleSheet(const QString &objectName, const QString &sizeText, const QString &systemFamily,
                         bool flatButtons)
{
    // One arg call fills every %1 with the same name. The viewport of a scroll area is a child
    // widget of its own, which "> QWidget" paints along with the area; otherwise it could keep
    // another ground than the white around it.
    return QStringLiteral("QWidget#%1 { background-color: #ffffff; color: #24292f; }"
                          "QWidget#%1 QAbstractScrollArea, QWidget#%1 QAbstractScrollArea > QWidget,"
                          "QWidget#%1 QAbstractItemView { background-color: #ffffff; color: #24292f; }")
               .arg(objectName)
           + objectFontStyleSheet(objectName, sizeText, systemFamily, flatButtons);
}

// Holds for dialogs by class, whatever their object name. QWizard derives from QDialog, so a
// wizard is matched by both sets of rules; they state the same values, and a change to one set
// must be made in the other too.
QString dialogStyleSheet(const QString &sizeText, const QString &systemFamily)
{
    QString out;
    // Only room set aside to spare reallocations; a longer sheet still fits, as the string grows
    // by itself.
    out.reserve(4500);
    out += QStringLiteral(
        "QDialog, QWizard { background-color: #ffffff; color: #24292f; }"
        "QDialog QScrollArea, QDialog QAbstractScrollArea,QDialog QScrollArea > QWidget, "
        "QWizard QScrollArea, QWizard QAbstractScrollArea,QWizard QScrollArea > QWidget "
        "{ background-color: #ffffff; color: #24292f; }");
    static const QStringList classes = {
        QStringLiteral("QLabel"), QStringLiteral("QPushButton"), QStringLiteral("QToolButton"),
        QStringLiteral("QLineEdit"), QStringLiteral("QTextEdit"), QStringLiteral("QPlainTextEdit"),
        QStringLiteral("QComboBox"), QStringLiteral("QAbstractSpinBox"), QStringLiteral("QCheckBox"),
        QStringLiteral("QRadioButton"), QStringLiteral("QGroupBox"), QStringLiteral("QTabBar::tab"),
        QStringLiteral("QAbstractItemView"), QStringLiteral("QHeaderView::section"),
        QStringLiteral("QProgressBar"), QStringLiteral("QDateEdit"), QStringLiteral("QTimeEdit"),
        QStringLiteral("QDateTimeEdit")};
    const QString sys = cssQuotedFamily(systemFamily);
    for (const QString &c : classes) {
        // For QLabel and a size of "10" the first of the two becomes "QDialog QLabel {
        // font-family: 'Inter'; font-size: 10pt; color: #24292f; }".
        out += QStringLiteral("QDialog %1 { font-family: %2; font-size: %3pt; color: #24292f; }"
                              "QWizard %1 { font-family: %2; font-size: %3pt; color: #24292f; }")
                   .arg(c, usesSystemFontFamily(c) ? sys : kInter, sizeText);
    }
    // A dialog's buttons keep the frame of the platform style.
    out += textColourRules(QStringLiteral("QDialog"), false);
    out += textColourRules(QStringLiteral("QWizard"), false);
    return out;
}

// The four classes derive from QDialog, so the rules of dialogStyleSheet match their children too,
// and with the same weight: "QDialog QLabel" and "QMessageBox QLabel" both name two types. These
// rules win only because applicationStyleSheet appends them after the dialogs' rules; that order
// has to stay.
QString messageBoxStyleSheet(const QString &sizeText, const QString &systemFamily)
{
    QString out;
    out.reserve(6000);
    const QString sys = cssQuotedFamily(systemFamily);
    for (const QString &c : {QStringLiteral("QMessageBox"), QStringLiteral("QInputDialog"),
                             QStringLiteral("QErrorMessage"), QStringLiteral("QProgressDialog")}) {
        // Text colour and background are stated together. With only one of them the other would
        // come from the palette, and under a dark desktop theme dark text could end up on a dark
        // ground.
        out += rule(c, QStringLiteral("background-color: #ffffff; color: #24292f;"));
        out += rule(c + QStringLiteral(" QLabel"),
                    QStringLiteral("color: #24292f; background-color: transparent; ") + fontDecl(kInter, sizeText));
        // The same face as kFramedButton, with the font added. A change of the look has to be made
        // in both places, or boxes opened from a page would differ from the others.
        out += rule(c + QStringLiteral(" QPushButton"),
                    QStringLiteral("color: #24292f; background-color: #ffffff; border: 1px solid #d0d7de; "
                                   "border-radius: 6px; padding: 6px 16px; ")
                        + fontDecl(kInter, sizeText));
        out += rule(c + QStringLiteral(" QPushButton:hover"), QStringLiteral("background-color: #f6f8fa;"));
        out += rule(c + QStringLiteral(" QCheckBox"), QStringLiteral("color: #24292f; ") + fontDecl(kInter, sizeText));
        out += checkBoxIndicatorRules(c);
        out += rule(prefixed(c, {QStringLiteral("QLineEdit"), QStringLiteral("QComboBox"),
                                 QStringLiteral("QAbstractSpinBox"), QStringLiteral("QPlainTextEdit"),
                                 QStringLiteral("QTextEdit")}),
                    QStringLiteral("color: #24292f; background-color: #ffffff; ") + fontDecl(sys, sizeText));
        // The list a combo box drops down is an item view among its descendants, so it is reached
        // through the combo box and needs both colours of its own.
        out += rule(c + QStringLiteral(" QComboBox QAbstractItemView"),
                    QStringLiteral("color: #24292f; background-color: #ffffff;"));
        out += rule(c + QStringLiteral(" QAbstractItemView"), QStringLiteral("color: #24292f; background-color: #ffffff;"));
        out += rule(c + QStringLiteral(" QAbstractItemView::item"), QStringLiteral("color: #24292f;"));
        out += rule(c + QStringLiteral(" QProgressBar"), QStringLiteral("color: #24292f; background-color: #ffffff;"));
    }
    return out;
}

// The menu rules name no ancestor and so hold for any menu the sheet reaches, context menus
// included. Their order matters: a disabled item under the pointer matches both ":selected" and
// ":disabled", which weigh the same, so the later one gives it the grey text while the background
// still comes from ":selected". In the menu bar ":pressed" follows ":selected" for the same
// reason.
QString mainWindowStyleSheet()
{
    return rule(QStringLiteral("QMainWindow"), QStringLiteral("background-color: #ffffff; color: #24292f;"))
           + rule(QStringLiteral("QMenu"), QStringLiteral("background-color: #ffffff; color: #24292f;"))
           + rule(QStringLiteral("QMenu::item"), QStringLiteral("color: #24292f; background-color: transparent;"))
           + rule(QStringLiteral("QMenu::item:selected"), QStringLiteral("color: #24292f; background-color: #eaeef2;"))
           + rule(QStringLiteral("QMenu::item:disabled"), QStringLiteral("color: #656d76;"))
           + rule(QStringLiteral("QMenuBar"), QStringLiteral("background-color: #ffffff; color: #24292f;"))
           + rule(QStringLiteral("QMenuBar::item"), QStringLiteral("color: #24292f; background-color: transparent;"))
           + rule(QStringLiteral("QMenuBar::item:selected"),
                  QStringLiteral("color: #24292f; background-color: #eaeef2;"))
           + rule(QStringLiteral("QMenuBar::item:pressed"),
                  QStringLiteral("color: #24292f; background-color: #d0d7de;"));
}

// A calendar is put together from inner widgets: a bar with tool buttons and a spin box, and a
// table with its header. The broad QWidget rule paints them all, and the narrower ones set the
// parts apart. The bar is found by the object name Qt itself gives it, so that name must stay as
// it is.
QString calendarStyleSheet()
{
    return rule(QStringLiteral("QCalendarWidget"), QStringLiteral("background-color: #ffffff; color: #24292f;"))
           + rule(QStringLiteral("QCalendarWidget QWidget, QCalendarWidget QAbstractItemView, "
                                 "QCalendarWidget QTableView"),
                  QStringLiteral("background-color: #ffffff; color: #24292f;"))
           + rule(QStringLiteral("QCalendarWidget QAbstractItemView::item, QCalendarWidget QTableView::item"),
                  QStringLiteral("color: #24292f;"))
           + rule(QStringLiteral("QCalendarWidget QHeaderView::section"),
                  QStringLiteral("background-color: #f6f8fa; color: #24292f;"))
           + rule(QStringLiteral("QCalendarWidget QToolButton, QCalendarWidget QSpinBox, QCalendarWidget QMenu"),
                  QStringLiteral("background-color: #ffffff; color: #24292f;"))
           + rule(QStringLiteral("QCalendarWidget QWidget#qt_calendar_navigationbar"),
                  QStringLiteral("background-color: #ffffff; color: #24292f;"));
}

QString treeStyleSheet()
{
    QString out;
    for (const QString &page : {QStringLiteral("page_00_analyse"), QStringLiteral("page_08_Ablage")}) {
        // Used twice in the selector below, since after the comma the whole path is needed again:
        // once for the tree itself, once for the widgets inside it. Without the path the second
        // half would colour every widget.
        const QString tree = QStringLiteral("QWidget#%1 QTreeWidget").arg(page);
        out += rule(tree + QStringLiteral(", ") + tree + QStringLiteral(" QWidget"),
                    QStringLiteral("background-color: #ffffff; color: #24292f;"));
        out += rule(tree + QStringLiteral("::item"), QStringLiteral("color: #24292f;"));
    }
    return out;
}

// The steps after the joining work on the finished text and depend on their order: first the pixel
// sizes grow, then the rule for the tick boxes goes in front, and last the family is replaced. A
// part appended after them would miss its growth and its family.
QString applicationStyleSheet(double scale)
{
    clampFontScale(scale);
    const QString systemFamily = systemUiFontFamily();
    QString sheet;
    sheet.reserve(16000);
    // Works the size out once for a group of names that share it. The selector goes by object
    // name, so a name covers every widget that bears it, whatever page it lies on.
    auto objectRules = [&](const QStringList &names, double base) {
        const QString sz = size(base, scale);
        for (const QString &n : names)
            sheet += objectFontRule(QStringLiteral("QWidget#") + n, sz);
    };

    // These sizes apply outside page_03_welcome. The rules for that page further down name the
    // page and the label, two object names against one here, and so win: label_21 has a base of 30
    // points in general but 18 on that page.
    objectRules({QStringLiteral("label_21"), QStringLiteral("label_22"), QStringLiteral("label_25"),
                 QStringLiteral("label_27"), QStringLiteral("label_28"), QStringLiteral("label_29"),
                 QStringLiteral("label_30")},
                30);
    objectRules({QStringLiteral("label_23"), QStringLiteral("label_24"), QStringLiteral("label_26"),
                 QStringLiteral("label"), QStringLiteral("label_explainAnalyseForm"),
                 QStringLiteral("label_explainAnalyseForm_2"), QStringLiteral("label_explainAnalyseForm_3"),
                 QStringLiteral("label_15"), QStringLiteral("label_rangeValueLow"),
                 QStringLiteral("label_rangeValueHigh"), QStringLiteral("toolButton_Klienten"),
                 QStringLiteral("toolButton_Tutorials"), QStringLiteral("toolButton_DatenbankenEditor"),
                 QStringLiteral("toolButton_GlobaleSuche"), QStringLiteral("toolButton_InOut"),
                 QStringLiteral("toolButton_Synccenter"), QStringLiteral("toolButton_printMenuTools"),
                 QStringLiteral("toolButton_BildanalyseEditor")},
                15);
    objectRules({QStringLiteral("label_inTableGewaehlterWert")}, 24);
    // A widget named here that lies in a page given to objectFontStyleSheet takes the size stated
    // there. "QWidget#page_08_Ablage QToolButton" has one object name, like the rule made here,
    // but one type more.
    objectRules(
        {QStringLiteral("toolButton"), QStringLiteral("lineEdit_listWidgetDatenbanken"),
         QStringLiteral("pushButton_analysisDatabaseFilter"), QStringLiteral("pushButton_analysisDatabaseSearch"),
         QStringLiteral("pushButton_analysisDatabaseClearSelection"), QStringLiteral("lineEdit_ablageDatabaseSearch"),
         QStringLiteral("pushButton_ablageDatabaseFilter"), QStringLiteral("pushButton_ablageDatabaseSearch"),
         QStringLiteral("lineEdit_ablageSavedDataSearch"), QStringLiteral("pushButton_ablageSavedDataFilter"),
         QStringLiteral("pushButton_ablageSavedDataSearch"), QStringLiteral("toolButton_autoDetection"),
         QStringLiteral("toolButton_openTemplateMenu"), QStringLiteral("toolButton_gotoDatabaseEditor"),
         QStringLiteral("toolButton_addPackageSenden"), QStringLiteral("toolButton_addTargetSenden"),
         QStringLiteral("toolButton_newProject"), QStringLiteral("toolButton_saveDestinationTable"),
         QStringLiteral("toolButtonSend"), QStringLiteral("newCategoryButton"), QStringLiteral("addRowButton"),
         QStringLiteral("deleteRowButton"), QStringLiteral("toolButtonLoadPicture"),
         QStringLiteral("toolButtonRemovePicture"), QStringLiteral("toolButton_globalDatabaseInformation"),
         QStringLiteral("label_savedAutomatic"), QStringLiteral("toolButton_addRowTpClipboard"),
         QStringLiteral("toolButton_addAblage"), QStringLiteral("toolButton_renameAblage"),
         QStringLiteral("toolButton_saveAblage"), QStringLiteral("toolButton_clearClipboard"),
         QStringLiteral("toolButton_UebernahmeInSendebereich"), QStringLiteral("toolButton_takeoverToClipboard"),
         QStringLiteral("toolButton_UebernahmeInDruck"), QStringLiteral("toolButton_more_Ablage"),
         QStringLiteral("pushButton_useThisClient"), QStringLiteral("pushButton_NoClient"),
         QStringLiteral("pushButton_addClient"), QStringLiteral("pushButton_deleteClient"),
         QStringLiteral("toolButton_Welcome"), QStringLiteral("toolButton_Analyse"),
         QStringLiteral("toolButton_Ablage"), QStringLiteral("toolButton_Projektion"),
         QStringLiteral("toolButton_Werkzeuge"), QStringLiteral("toolButton_Klient_Mainmenu"),
         QStringLiteral("label_textKlientSideBarLeft")},
        11);
    objectRules({QStringLiteral("label_showCode")}, 18);

    // This family is not the marker text, so the replacement at the end leaves these two widgets
    // in Arial whichever family is chosen.
    sheet += QStringLiteral("QWidget#pushButton_neuerTest { font-family: 'Arial'; font-size: %1pt; }"
                            "QWidget#pushButton_print { font-family: 'Arial'; font-size: %1pt; }")
                 .arg(size(11, scale));
    sheet += QStringLiteral("QWidget#page_03_welcome QToolButton { font-family: 'Inter'; font-size: %1pt; }")
                 .arg(size(10, scale));
    sheet += QStringLiteral("QWidget#page_03_welcome QLabel#label_21,QWidget#page_03_welcome QLabel#label_25,"
                            "QWidget#page_03_welcome QLabel#label_28,QWidget#page_03_welcome QLabel#label_30 "
                            "{ font-family: 'Inter'; font-size: %1pt; }")
                 .arg(size(18, scale));
    sheet += QStringLiteral("QWidget#page_03_welcome QLabel#label_22,QWidget#page_03_welcome QLabel#label_27,"
                            "QWidget#page_03_welcome QLabel#label_29 "
                            "{ font-family: 'Inter'; font-size: %1pt; font-weight: bold; }")
                 .arg(size(18, scale));
    sheet += QStringLiteral("QWidget#page_03_welcome QLabel#label_23,QWidget#page_03_welcome QLabel#label_24,"
                            "QWidget#page_03_welcome QLabel#label_26 "
                            "{ font-family: 'Inter'; font-size: %1pt; font-weight: bold; font-style: italic; }")
                 .arg(size(11, scale));
    sheet += QStringLiteral("QWidget#page_03_welcome QLabel#label "
                            "{ font-family: 'Inter'; font-size: %1pt; font-weight: bold; font-style: italic; }")
                 .arg(size(11, scale));
    sheet += textColourRules(QStringLiteral("QWidget#page_03_welcome"));
    // These three fields are also in the list with a base of 11 points above, which gives them
    // 'Inter'. The selectors weigh the same, so standing later is what gives the fields the system
    // family; moved above that list, this rule would lose it.
    sheet += QStringLiteral("QWidget#lineEdit_listWidgetDatenbanken,QWidget#lineEdit_ablageDatabaseSearch,"
                            "QWidget#lineEdit_ablageSavedDataSearch "
                            "{ font-family: %1; font-size: %2pt; color: #24292f; }")
                 .arg(cssQuotedFamily(systemFamily), size(11, scale));
    sheet += QStringLiteral("QWidget#sideBar_left QToolButton { font-family: 'Inter'; font-size: %1pt; }"
                            "QWidget#sideBar_left QLabel { font-family: 'Inter'; font-size: %1pt; }")
                 .arg(size(10, scale));
    sheet += textColourRules(QStringLiteral("QWidget#sideBar_left"));
    sheet += dialogStyleSheet(size(10, scale), systemFamily);
    sheet += messageBoxStyleSheet(size(10, scale), systemFamily);
    sheet += mainWindowStyleSheet();
    for (const QString &w : {QStringLiteral("TextEdit"), QStringLiteral("ExternDevices"),
                             QStringLiteral("ExternDevicesVorschau"), QStringLiteral("FortschrittObjekt"),
                             QStringLiteral("Print_Setup"), QStringLiteral("Rechnung_settings"),
                             QStringLiteral("DateTimeChooser")})
        // The letterhead settings' buttons ("Logo laden", "Speichern") have no look of their own.
        sheet += windowStyleSheet(w, size(10, scale), systemFamily, w != QLatin1String("Print_Setup"));
    sheet += calendarStyleSheet();
    sheet += treeStyleSheet();
    // Unlike the windows above, these pages get no background rule, only fonts, text colours,
    // button frames and tick boxes.
    for (const QString &page : {QStringLiteral("page_00_analyse"), QStringLiteral("page_01_senden"),
                                QStringLiteral("page_07_Werkzeuge"), QStringLiteral("TestWiederholung")})
        sheet += objectFontStyleSheet(page, size(10, scale), systemFamily);
    // Names two objects and so beats both other rules that match this label: the one with a base
    // of 24 points for its name alone, and the one with 10 for any QLabel in TestWiederholung.
    // Inside that page the label therefore starts from 11 points.
    sheet += QStringLiteral("QWidget#TestWiederholung QLabel#label_inTableGewaehlterWert "
                            "{ font-family: 'Inter'; font-size: %1pt; font-weight: 600; color: #24292f; }")
                 .arg(size(11, scale));
    // The padding and the minimum height stay at their pixel values at every scale, as
    // grownPixelFontSizes touches neither. Being a minimum, the 52 pixels still let a button
    // become taller when its type grows.
    sheet += QStringLiteral("QWidget#Editor QToolButton#toolButton_chooseEditor,"
                            "QWidget#Editor QToolButton#toolButton_chooseExcel,"
                            "QWidget#Editor QToolButton#toolButton_chooseNumberGenerator,"
                            "QWidget#Editor QToolButton#toolButton_chooseOrganizer "
                            "{ font-family: 'Inter'; font-size: %1pt; color: #24292f; padding: 5px 8px; "
                            "min-height: 52px; }")
                 .arg(size(11, scale));
    sheet += objectFontStyleSheet(QStringLiteral("page_08_Ablage"), size(10, scale), systemFamily);
    sheet += objectFontStyleSheet(QStringLiteral("page_09_Klienten"), size(10, scale), systemFamily);

    // At a larger type the tick boxes grow with their texts: those Qt's style draws, and those
    // the sheet sizes in pixels.
    if (scale > 1.0) {
        // Must run before the next rule is put in front, whose size is multiplied already: at 1.5
        // its 13 pixels become 20, and growing the sheet afterwards would make them 30.
        sheet = grownPixelFontSizes(sheet, scale);
        // Put first and without an ancestor, so it is the weakest rule for a tick box. Where
        // checkBoxIndicatorRules applies, its size wins, 24 pixels at 1.5 against 20 here.
        sheet.prepend(QStringLiteral("QCheckBox::indicator, QGroupBox::indicator { width: %1px; height: %1px; }\n")
                          .arg(qRound(13 * scale)));
    }

    // The replacement goes over the finished sheet and so also catches the rules that spell the
    // family out. The quotes in the marker keep it from hitting the same letters inside an object
    // name.
    const QString family = uiFontFamily();
    if (family != QLatin1String("Inter"))
        sheet.replace(kInter, cssQuotedFamily(family));
    return sheet;
}

// Writes the families in directly, so it needs no replacement at the end, and it states sizes in
// points alone, so no pixel sizes have to grow. A rule added here must use ui or sys instead of
// kInter, which nothing would replace.
QString moduleStyleSheet(double scale)
{
    clampFontScale(scale);
    const ModuleFontSizes sizes;
    const QString base = size(sizes.base, scale);
    const QString emphasis = size(sizes.emphasis, scale);
    const QString small = size(sizes.small, scale);
    const QString large = size(sizes.large, scale);
    const QString title = size(sizes.title, scale);
    const QString ui = cssQuotedFamily(uiFontFamily());
    const QString sys = cssQuotedFamily(systemUiFontFamily());
    const QString m = QStringLiteral("QWidget#BildanalyseModul");

    QString sheet;
    sheet.reserve(8000);
    auto line = [&](const QString &r) { sheet += r + QLatin1Char('\n'); };
    // The places are the module, the class, the family and the size, in that order. arg returns a
    // filled copy and leaves the pattern untouched, so both loops can use it again for each class.
    const QString pattern = QStringLiteral("%1 %2 { font-family: %3; font-size: %4pt !important; }");
    for (const QString &c : {QStringLiteral("QLabel"), QStringLiteral("QPushButton"), QStringLiteral("QToolButton"),
                             QStringLiteral("QCheckBox"), QStringLiteral("QRadioButton"), QStringLiteral("QGroupBox"),
                             QStringLiteral("QComboBox"), QStringLiteral("QListWidget"), QStringLiteral("QTableWidget"),
                             QStringLiteral("QTabBar::tab"), QStringLiteral("QMenu"), QStringLiteral("QMenu::item"),
                             QStringLiteral("QProgressBar")})
        line(pattern.arg(m, c, ui, base));
    // The fields for typing take the system family, as in the application's sheet. QComboBox is
    // the exception: here it stands in the loop above and has the family of the labels.
    for (const QString &c : {QStringLiteral("QLineEdit"), QStringLiteral("QTextEdit"), QStringLiteral("QPlainTextEdit"),
                             QStringLiteral("QSpinBox"), QStringLiteral("QDoubleSpinBox"),
                             QStringLiteral("QAbstractSpinBox")})
        line(pattern.arg(m, c, sys, base));
    line(QStringLiteral("%1 QHeaderView::section { font-family: %2; font-size: %3pt !important; color: #24292f; }")
             .arg(m, ui, small));
    line(QStringLiteral("%1 QToolTip { font-family: %2; font-size: %3pt !important; }").arg(m, ui, emphasis));

    line(rule(prefixed(m, {QStringLiteral("QLabel"), QStringLiteral("QPushButton"), QStringLiteral("QToolButton"),
                           QStringLiteral("QCheckBox"), QStringLiteral("QRadioButton"), QStringLiteral("QGroupBox"),
                           QStringLiteral("QComboBox"), QStringLiteral("QListWidget"), QStringLiteral("QTableWidget"),
                           QStringLiteral("QLineEdit"), QStringLiteral("QTextEdit"), QStringLiteral("QPlainTextEdit"),
                           QStringLiteral("QAbstractSpinBox"), QStringLiteral("QTabBar::tab"),
                           QStringLiteral("QProgressBar"), QStringLiteral("QMenu"), QStringLiteral("QMenu::item")}),
              QStringLiteral("color: #24292f !important;")));
    // Tool buttons lie flat; push buttons keep the faces the module states for them, and so do
    // the buttons of the dialogs the module opens.
    line(rule(m + QStringLiteral(" QToolButton"), QStringLiteral("border: none;")));
    line(rule(prefixed(m, {QStringLiteral("QAbstractItemView::item"), QStringLiteral("QTableWidget::item"),
                           QStringLiteral("QListWidget::item")}),
              QStringLiteral("color: #24292f !important;")));
    line(rule(m + QStringLiteral(" QComboBox QAbstractItemView"),
              QStringLiteral("color: #24292f; background-color: #ffffff;")));

    // Names the frame without the module in front, so the rule also reaches a frame_viewSwitcher
    // that does not lie inside BildanalyseModul, and gives it the family and size the module's own
    // buttons have.
    line(rule(QStringLiteral("QFrame#frame_viewSwitcher QPushButton, QFrame#frame_viewSwitcher QToolButton, "
                             "QFrame#frame_viewSwitcher QLabel"),
              QStringLiteral("font-family: %1; font-size: %2pt !important;").arg(ui, base)));
    line(rule(QStringLiteral("QLabel#label_emptyStateTitle"),
              QStringLiteral("font-family: %1; font-size: %2pt !important; font-weight: 600;").arg(ui, title)));
    line(rule(QStringLiteral("QLabel#label_emptyStateBody"),
              QStringLiteral("font-family: %1; font-size: %2pt !important;").arg(ui, base)));
    // With the module and the button both named, this outweighs the general QPushButton rule and
    // its base size. No family is stated, because that rule matches too and supplies it.
    line(rule(QStringLiteral("QWidget#BildanalyseModul QPushButton#pushButton_analysePaletteEditor, "
                             "QWidget#BildanalyseModul QPushButton#pushButton_analysePaletteEditorSymbol"),
              QStringLiteral("font-size: %1pt !important; font-weight: 600;").arg(large)));
    // Sets the size alone; the family is left to the other rules that match these group boxes.
    line(rule(QStringLiteral("QGroupBox#groupBox_analysePalette, QGroupBox#groupBox_legende, "
                             "QGroupBox#groupBox_beschriftung, QGroupBox#groupBox_analyseWerteDarstellung, "
                             "QGroupBox#groupBox_analyseRegionen"),
              QStringLiteral("font-size: %1pt !important;").arg(emphasis)));
    line(rule(QStringLiteral("QLabel#label_inspectorTitle"),
              QStringLiteral("font-family: %1; font-size: %2pt !important; font-weight: 600;").arg(ui, emphasis)));
    return sheet;
}
