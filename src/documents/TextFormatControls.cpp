/*
 * Builds a text field's formatting buttons and lists into a tool bar and keeps the two in step. A
 * user's choice runs from a control through its slot into the field, character settings by way of
 * mergeFormatOnWordOrSelection. In the other direction the field's signals end in fontChanged,
 * colorChanged and alignmentChanged, which set the matching controls. This doesn't loop, because
 * the slots hang on triggered, activated and textActivated, which Qt doesn't send when code calls
 * setChecked or setCurrentIndex.
 */
#include "documents/TextFormatControls.h"

#include "app/Prompt.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QDebug>
#include <QFontDatabase>
#include <QPixmap>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>

namespace {

const char kFormatListStyle[] = "QComboBox { color: #24292f; background-color: #ffffff; }"
                                "QComboBox QAbstractItemView { color: #24292f; background-color: #ffffff; }";
const char kFormatListViewStyle[] = "QAbstractItemView { color: #24292f; background-color: #ffffff; }"
                                    "QAbstractItemView::item { color: #24292f; }";

// The controls' texts belong to the editor's translation context.
QString formatText(const char *text)
{
    return QCoreApplication::translate("TextEdit", text);
}

QIcon formatIcon(const char *theme, const char *fallback)
{
    return QIcon::fromTheme(QLatin1String(theme), QIcon(QLatin1String(fallback)));
}

// The lists are kept narrow for the tool bar, but wide enough to show what they hold
// ("Standard", a family name, a size): at 40 pixels they showed two letters.
QComboBox *formatList(QToolBar *toolBar, int maximumWidth)
{
    auto *list = new QComboBox(toolBar);
    list->setMaximumWidth(maximumWidth);
    list->setStyleSheet(QLatin1String(kFormatListStyle));
    list->view()->setStyleSheet(QLatin1String(kFormatListViewStyle));
    toolBar->addWidget(list);
    return list;
}

} // namespace

TextFormatControls::TextFormatControls(QTextEdit *field, QToolBar *toolBar, QWidget *owner)
    : QObject(owner)
    , m_field(field)
    , m_owner(owner)
{
    const auto checkable = [owner](const char *theme, const char *fallback, const QString &text, QKeyCombination key) {
        auto *action = new QAction(formatIcon(theme, fallback), text, owner);
        action->setShortcut(QKeySequence(key));
        action->setPriority(QAction::LowPriority);
        action->setCheckable(true);
        return action;
    };

    m_bold = checkable("format-text-bold", ":/images/win/textbold.png", formatText("&Bold"), Qt::CTRL | Qt::Key_B);
    QFont bold;
    bold.setBold(true);
    m_bold->setFont(bold);
    connect(m_bold, &QAction::triggered, this, &TextFormatControls::textBold);
    toolBar->addAction(m_bold);

    m_italic = checkable("format-text-italic", ":/images/win/textitalic.png", formatText("&Italic"), Qt::CTRL | Qt::Key_I);
    QFont italic;
    italic.setItalic(true);
    m_italic->setFont(italic);
    connect(m_italic, &QAction::triggered, this, &TextFormatControls::textItalic);
    toolBar->addAction(m_italic);

    m_underline =
        checkable("format-text-underline", ":/images/win/textunder.png", formatText("&Underline"), Qt::CTRL | Qt::Key_U);
    QFont underline;
    underline.setUnderline(true);
    m_underline->setFont(underline);
    connect(m_underline, &QAction::triggered, this, &TextFormatControls::textUnderline);
    toolBar->addAction(m_underline);

    m_alignGroup = new QActionGroup(owner);
    // The group is exclusive by default, so checking one alignment unchecks the last;
    // alignmentChanged relies on that.
    connect(m_alignGroup, &QActionGroup::triggered, this, &TextFormatControls::textAlign);
    m_alignLeft = checkable("format-justify-left", ":/images/win/textleft.png", formatText("&Left"), Qt::CTRL | Qt::Key_L);
    m_alignCenter =
        checkable("format-justify-center", ":/images/win/textcenter.png", formatText("C&enter"), Qt::CTRL | Qt::Key_E);
    m_alignRight = checkable("format-justify-right", ":/images/win/textright.png", formatText("&Right"), Qt::CTRL | Qt::Key_R);
    m_alignJustify =
        checkable("format-justify-fill", ":/images/win/textjustify.png", formatText("&Justify"), Qt::CTRL | Qt::Key_J);
    // A right-to-left tool bar is filled from the right, so the reversed order keeps Left to the
    // left of Center on screen.
    const QList<QAction *> alignments = QApplication::isLeftToRight()
                                            ? QList<QAction *>{m_alignLeft, m_alignCenter, m_alignRight, m_alignJustify}
                                            : QList<QAction *>{m_alignRight, m_alignCenter, m_alignLeft, m_alignJustify};
    for (QAction *action : alignments)
        m_alignGroup->addAction(action);
    toolBar->addActions(m_alignGroup->actions());

    QPixmap swatch(16, 16);
    swatch.fill(Qt::black);
    m_color = new QAction(QIcon(swatch), formatText("&Color..."), owner);
    connect(m_color, &QAction::triggered, this, &TextFormatControls::textColor);
    toolBar->addAction(m_color);

    // The order is tied to the styles table in textStyle: entry 0 ends a list, and entry n takes
    // styles[n - 1]. An entry added or moved here needs the same change there.
    m_style = formatList(toolBar, 110);
    m_style->addItems({tr("Standard"), tr("Bullet List (Disc)"), tr("Bullet List (Circle)"),
                       tr("Bullet List (Square)"), tr("Ordered List (Decimal)"), tr("Ordered List (Alpha lower)"),
                       tr("Ordered List (Alpha upper)"), tr("Ordered List (Roman lower)"),
                       tr("Ordered List (Roman upper)")});
    connect(m_style, &QComboBox::activated, this, &TextFormatControls::textStyle);

    m_font = formatList(toolBar, 130);
    m_font->addItems(QFontDatabase::families());
    int widest = 0;
    const QFontMetrics metrics(m_font->view()->font());
    for (int i = 0; i < m_font->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(m_font->itemText(i)));
    // The closed list is at most 130 pixels wide, so its popup gets a width of its own: the
    // longest family name plus the scroll bar.
    m_font->view()->setMinimumWidth(widest + m_font->view()->verticalScrollBar()->sizeHint().width());
    connect(m_font, &QComboBox::textActivated, this, &TextFormatControls::textFamily);

    m_size = formatList(toolBar, 56);
    m_size->setObjectName(QStringLiteral("comboSize"));
    m_size->setEditable(true);
    for (int size : QFontDatabase::standardSizes())
        m_size->addItem(QString::number(size));
    m_size->setCurrentIndex(m_size->findText(QString::number(QApplication::font().pointSize())));
    connect(m_size, &QComboBox::textActivated, this, &TextFormatControls::textSize);

    // Both signals are needed: a move within evenly formatted text changes no character format,
    // yet may reach a paragraph with another alignment.
    connect(m_field, &QTextEdit::currentCharFormatChanged, this, &TextFormatControls::currentCharFormatChanged);
    connect(m_field, &QTextEdit::cursorPositionChanged, this, &TextFormatControls::cursorPositionChanged);
}

TextFormatControls::~TextFormatControls() = default;

void TextFormatControls::syncWithField()
{
    fontChanged(m_field->font());
    colorChanged(m_field->textColor());
    alignmentChanged(m_field->alignment());
}

void TextFormatControls::mergeFormatOnWordOrSelection(const QTextCharFormat &format)
{
    // textCursor() hands out a copy, so selecting the word here doesn't change the selection the
    // user sees.
    QTextCursor cursor = m_field->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    // Merging touches only the properties set in the format: bold put on an italic word leaves it
    // italic. Where the cursor is in no word, the selection stays empty and this changes nothing.
    cursor.mergeCharFormat(format);
    // The field's current format is merged as well, so that text typed next takes the setting even
    // when there was no word to change.
    m_field->mergeCurrentCharFormat(format);
}

void TextFormatControls::textBold()
{
    QTextCharFormat format;
    // The action has already switched when triggered arrives, so isChecked() is the wanted state.
    format.setFontWeight(m_bold->isChecked() ? QFont::Bold : QFont::Normal);
    mergeFormatOnWordOrSelection(format);
}

void TextFormatControls::textItalic()
{
    QTextCharFormat format;
    format.setFontItalic(m_italic->isChecked());
    mergeFormatOnWordOrSelection(format);
}

void TextFormatControls::textUnderline()
{
    QTextCharFormat format;
    format.setFontUnderline(m_underline->isChecked());
    mergeFormatOnWordOrSelection(format);
}

void TextFormatControls::textFamily(const QString &family)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    mergeFormatOnWordOrSelection(format);
}

void TextFormatControls::textSize(const QString &pointSize)
{
    // The box is editable, so any text can arrive. toFloat gives 0 for what is no number, so "abc"
    // is ignored along with 0 and negative sizes. It expects a decimal point whatever the locale:
    // "10.5" sets 10.5 points, "10,5" nothing.
    const qreal size = pointSize.toFloat();
    if (size > 0) {
        QTextCharFormat format;
        format.setFontPointSize(size);
        mergeFormatOnWordOrSelection(format);
    }
}

void TextFormatControls::textColor()
{
    const QColor color = Prompt::getColour(m_field->textColor(), m_owner);
    if (!color.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(color);
    mergeFormatOnWordOrSelection(format);
    colorChanged(color);
}

void TextFormatControls::textAlign(QAction *action)
{
    // AlignAbsolute keeps left and right as sides of the page; without it Qt swaps them in
    // right-to-left paragraphs.
    if (action == m_alignLeft)
        m_field->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    else if (action == m_alignCenter)
        m_field->setAlignment(Qt::AlignHCenter);
    else if (action == m_alignRight)
        m_field->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    else if (action == m_alignJustify)
        m_field->setAlignment(Qt::AlignJustify);
}

void TextFormatControls::textStyle(int styleIndex)
{
    QTextCursor cursor = m_field->textCursor();
    if (styleIndex == 0) {
        // An unset object index merges as nothing: the block's own format is set without it.
        QTextBlockFormat plain = cursor.blockFormat();
        plain.setObjectIndex(-1);
        cursor.setBlockFormat(plain);
        return;
    }
    static const QTextListFormat::Style styles[] = {
        QTextListFormat::ListDisc,       QTextListFormat::ListCircle,     QTextListFormat::ListSquare,
        QTextListFormat::ListDecimal,    QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperAlpha,
        QTextListFormat::ListLowerRoman, QTextListFormat::ListUpperRoman,
    };
    // Index 4, "Ordered List (Decimal)", takes styles[3], ListDecimal; an index outside the table
    // falls back to the disc.
    const QTextListFormat::Style style =
        styleIndex >= 1 && styleIndex <= 8 ? styles[styleIndex - 1] : QTextListFormat::ListDisc;

    // The edit block joins the changes below into one undo step.
    cursor.beginEditBlock();
    QTextBlockFormat blockFormat = cursor.blockFormat();
    QTextListFormat listFormat;
    if (QTextList *list = cursor.currentList()) {
        // A paragraph already in a list keeps that list's indent and changes only the marker.
        // createList starts a new list, so without a selection the old list's other items keep
        // their style.
        listFormat = list->format();
    } else {
        // The paragraph's indent moves into the list, one step deeper: a block indent of 2 becomes
        // list indent 3 and block indent 0. The layout adds the two, so leaving the 2 in place
        // would give 5.
        listFormat.setIndent(blockFormat.indent() + 1);
        blockFormat.setIndent(0);
        // This must come before createList, which ties the block to the list through its format;
        // this copy, written afterwards, would take it out again.
        cursor.setBlockFormat(blockFormat);
    }
    listFormat.setStyle(style);
    cursor.createList(listFormat);
    cursor.endEditBlock();
}

void TextFormatControls::currentCharFormatChanged(const QTextCharFormat &format)
{
    fontChanged(format.font());
    colorChanged(format.foreground().color());
}

void TextFormatControls::cursorPositionChanged()
{
    alignmentChanged(m_field->alignment());
}

void TextFormatControls::fontChanged(const QFont &font)
{
    // The family the text asks for: a family the font database lacks shows no entry, rather
    // than the entry of whatever font stands in for it.
    const QString wanted = font.families().isEmpty() ? font.family() : font.families().constFirst();
    const int family = m_font->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (family < 0)
        qDebug() << "Font not found";
    m_font->setCurrentIndex(family);
    // Whole sizes print without decimals, 12.0 as "12", and so match their entries. A size the
    // list lacks gives -1, which blanks the box.
    m_size->setCurrentIndex(m_size->findText(QString::number(font.pointSizeF())));
    // Weights above Medium (500) count as bold, so DemiBold at 600 checks the button too, though
    // textBold itself writes only Bold or Normal.
    m_bold->setChecked(font.weight() > QFont::Medium);
    m_italic->setChecked(font.italic());
    m_underline->setChecked(font.underline());
}

void TextFormatControls::colorChanged(const QColor &color)
{
    QPixmap swatch(16, 16);
    swatch.fill(color);
    m_color->setIcon(QIcon(swatch));
}

void TextFormatControls::alignmentChanged(Qt::Alignment alignment)
{
    // The flags are tested singly because the value may carry others, such as the AlignAbsolute
    // that textAlign sets.
    if (alignment & Qt::AlignLeft)
        m_alignLeft->setChecked(true);
    else if (alignment & Qt::AlignHCenter)
        m_alignCenter->setChecked(true);
    else if (alignment & Qt::AlignRight)
        m_alignRight->setChecked(true);
    else if (alignment & Qt::AlignJustify)
        m_alignJustify->setChecked(true);
}
