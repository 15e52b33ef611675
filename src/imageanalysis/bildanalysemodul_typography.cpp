// The module's typography: its font, its sheet rebuilt from the form's sheet, the font sizes in
// the children's own sheets, the special buttons, the database number boxes and the text
// selection inside spin boxes, all for one UI font scale.
#include "imageanalysis/BildanalyseModul.h"

#include "app/core/AppTypography.h"
#include "app/core/ThemeStyleSheets.h"
#include "imageanalysis/ModuleWidgetHelpers.h"
#include "imageanalysis/SpinBoxLineEditSelectionFilter.h"
#include "imageanalysis/core/ModuleFormSheet.h"
#include "imageanalysis/core/ModuleSheetScope.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

// Between the form's sheet and the generated font sheet: the buttons' faces, stated under the
// module's name so they hold against the generated rules of the same rank.
const char kModuleButtonBlock[] =
    "QWidget#BildanalyseModul QPushButton { background-color: #ffffff; color: #24292f; border: 1.5px solid "
    "#d1d9e0; border-radius: 6px; padding: 5px 10px; font-weight: 500; min-height: 26px; }\n"
    "QWidget#BildanalyseModul QPushButton:hover { background-color: #f6f8fa; border-color: #0969da; "
    "border-width: 1.5px; color: #0969da; }\n"
    "QWidget#BildanalyseModul QPushButton:pressed { background-color: #eaeef2; border-color: #0969da; "
    "border-width: 1.5px; color: #0969da; }\n"
    "QWidget#BildanalyseModul QPushButton:checked { background-color: rgba(9, 105, 218, 0.15); border-color: "
    "#0969da; border-width: 2px; color: #0969da; font-weight: 600; }\n"
    "QWidget#BildanalyseModul QPushButton#pushButton_analysePaletteEditor, QWidget#BildanalyseModul "
    "QPushButton#pushButton_analysePaletteEditorSymbol { padding: 4px 6px; min-width: 0px; font-weight: 600; }\n"
    "QWidget#BildanalyseModul QFrame#frame_groupModi QPushButton, QWidget#BildanalyseModul "
    "QFrame#frame_groupAutoTools QPushButton { padding: 5px 10px; min-height: 26px; }\n"
    "QWidget#BildanalyseModul QPushButton#pushButton_runAnalysis, QWidget#BildanalyseModul "
    "QPushButton#pushButton_harmonize { padding: 5px 10px; min-height: 26px; }";

const char kHarmonizeStopButtonSheet[] =
    "QPushButton {  background-color: #111111;  color: #ffffff;  border: none;  border-radius: 20px;  "
    "padding: 10px 26px;  font-size: %1pt;  font-weight: 600;}QPushButton:hover { background-color: #b42828; "
    "border: none; }QPushButton:pressed { background-color: #8c1414; border: none; }";

const char kPaletteEditorButtonSheet[] =
    "QPushButton { background-color: #ffffff; color: #24292f; border: 1.5px solid #d1d9e0; border-radius: 6px; "
    "padding: 5px 10px; font-size: %1pt; font-weight: 600; min-width: 32px; min-height: 28px; }"
    "QPushButton:hover { background-color: #f6f8fa; border-color: #0969da; color: #0969da; }"
    "QPushButton:pressed { background-color: #eaeef2; border-color: #0969da; color: #0969da; }";

const char kSpinLineEditSheet[] =
    "background: transparent; border: none; padding: 0; selection-background-color: #ffffff; "
    "selection-color: #24292f;";

const char kViewSwitcherBaseProperty[] = "_qivoViewSwitcherBaseQss";
const char kSpinSelectionFixProperty[] = "_qivoSpinSelectionFix";

// A sheet set anew styles its widget and every child again, even when it is the same text.
void setSheet(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

bool hasBoldWeight(const QString &sheet)
{
    return sheet.contains(QLatin1String("font-weight: 600")) || sheet.contains(QLatin1String("font-weight:600"));
}

// Every font size in the children's own sheets follows the scale: the old size is removed and
// the normal or (for bold sheets) the bold size appended, so a second pass changes nothing.
void rewriteChildFontSizes(const QList<QWidget *> &children, double scale)
{
    static const QRegularExpression fontSize(QStringLiteral("font-size\\s*:\\s*[^;]+;?\\s*"),
                                             QRegularExpression::CaseInsensitiveOption);
    const ModuleFontSizes sizes;
    const QString normal = scaledPointSizeText(sizes.base, scale);
    const QString bold = scaledPointSizeText(sizes.emphasis, scale);
    for (QWidget *child : children) {
        if (child->objectName() == QLatin1String("frame_viewSwitcher"))
            continue;
        QString sheet = child->styleSheet().trimmed();
        if (sheet.isEmpty())
            continue;
        sheet.remove(fontSize);
        sheet = sheet.trimmed();
        while (sheet.contains(QLatin1String(";;")))
            sheet.replace(QLatin1String(";;"), QLatin1String(";"));
        const QString &size = hasBoldWeight(sheet) ? bold : normal;
        if (!sheet.isEmpty() && !sheet.endsWith(QLatin1Char(';')))
            sheet += QLatin1Char(';');
        sheet += QStringLiteral(" font-size: %1pt;").arg(size);
        setSheet(child, sheet.trimmed());
    }
}

// Children whose sheets carry no font size get the module font, bold ones at the bold size.
void applyChildFonts(const QList<QWidget *> &children, double scale)
{
    const ModuleFontSizes sizes;
    const QFont normalFont = moduleBaseFont(scale);
    QFont boldFont = normalFont;
    boldFont.setPointSizeF(sizes.emphasis * scale);
    boldFont.setWeight(QFont::DemiBold);
    for (QWidget *child : children) {
        if (qobject_cast<QGraphicsView *>(child))
            continue;
        const QString sheet = child->styleSheet();
        if (sheet.contains(QLatin1String("font-size"), Qt::CaseInsensitive))
            continue;
        child->setFont(hasBoldWeight(sheet) ? boldFont : normalFont);
    }
}

} // namespace

double BildanalyseModul::typographyScale(double fontScale)
{
    double scale = fontScale;
    if (scale <= 0)
        scale = currentFontScale();
    if (scale <= 0)
        scale = readFontScale(appSettingsFilePath());
    clampFontScale(scale);
    return scale;
}

void BildanalyseModul::applyModuleSheetAndFont(double scale)
{
    setFont(moduleBaseFont(scale));
    // Kept to the module's own widgets: its dialogs and message boxes have the application's look.
    setSheet(this, ModuleSheetScope::scoped(moduleFormSheet() + QLatin1Char('\n') + QLatin1String(kModuleButtonBlock)
                                            + QLatin1Char('\n') + moduleStyleSheet(scale)));
}

void BildanalyseModul::applyModuleTypography(double fontScale)
{
    if (!formReady || typographyBusy)
        return;
    typographyBusy = true;

    const double scale = typographyScale(fontScale);
    applyModuleSheetAndFont(scale);

    // The order matters: the sheets set after the rewrite replace what it made of them, and
    // the child fonts skip every sheet the rewrite has just given a size.
    applyViewSwitcherTypography(scale);
    const QList<QWidget *> children = findChildren<QWidget *>();
    rewriteChildFontSizes(children, scale);
    applyButtonTypography(scale);
    applyChildFonts(children, scale);
    applyDbLayerSpinWidths();
    applySpinBoxSelectionFix();
    fitRegionsTableWidth();
    if (ui && ui->lineEdit_inspectorLabelPos)
        keepTextWhole(ui->lineEdit_inspectorLabelPos);

    update();
    updateGeometry();
    typographyBusy = false;
}

void BildanalyseModul::applyViewSwitcherTypography(double scale)
{
    if (!formReady || !ui || !ui->frame_viewSwitcher)
        return;
    QFrame *frame = ui->frame_viewSwitcher;
    // The switcher's own sheet is kept once; every pass starts again from it.
    QVariant base = frame->property(kViewSwitcherBaseProperty);
    if (!base.isValid()) {
        frame->setProperty(kViewSwitcherBaseProperty, frame->styleSheet());
        base = frame->property(kViewSwitcherBaseProperty);
    }
    const ModuleFontSizes sizes;
    setSheet(frame, base.toString()
                         + QStringLiteral("\nQPushButton, QToolButton, QLabel { font-size: %1pt !important; "
                                          "font-family: '%2'; }\n")
                               .arg(scaledPointSizeText(sizes.base, scale), uiFontFamily()));
    fitViewSwitchHeight();
}

void BildanalyseModul::applyButtonTypography(double scale)
{
    const ModuleFontSizes sizes;
    if (harmonizeStopButton)
        setSheet(harmonizeStopButton,
                 QString::fromLatin1(kHarmonizeStopButtonSheet).arg(scaledPointSizeText(sizes.base, scale)));
    if (!ui)
        return;
    const QString paletteSheet = QString::fromLatin1(kPaletteEditorButtonSheet)
                                     .arg(scaledPointSizeText(sizes.large, scale));
    for (QPushButton *button : {ui->pushButton_analysePaletteEditor, ui->pushButton_analysePaletteEditorSymbol}) {
        if (button)
            setSheet(button, paletteSheet);
    }
}

void BildanalyseModul::applyDbLayerSpinWidths()
{
    if (!ui)
        return;
    const std::pair<QAbstractSpinBox *, QString> boxes[] = {
        {ui->spinBox_dbLayerResultCount, QStringLiteral("99")},
        {ui->spinBox_dbLayerRegionCount, QStringLiteral("999")},
        {ui->doubleSpinBox_dbLayerAutoLayoutOutward, QStringLiteral("4.0×")},
    };
    for (const auto &[box, sample] : boxes) {
        if (box)
            box->setFixedWidth(qMax(88, box->fontMetrics().horizontalAdvance(sample) + 68));
    }
}

void BildanalyseModul::applySpinBoxSelectionFix()
{
    const auto spinBoxes = findChildren<QAbstractSpinBox *>();
    for (QAbstractSpinBox *spinBox : spinBoxes) {
        auto *lineEdit = spinBox->findChild<QLineEdit *>();
        if (!lineEdit)
            continue;
        // A selection is drawn like plain text.
        QPalette palette = lineEdit->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Highlight, QColor(255, 255, 255));
            palette.setColor(group, QPalette::HighlightedText, QColor(36, 41, 47));
        }
        lineEdit->setPalette(palette);
        setSheet(lineEdit, QLatin1String(kSpinLineEditSheet));

        if (spinBox->property(kSpinSelectionFixProperty).toBool())
            continue;
        spinBox->setProperty(kSpinSelectionFixProperty, true);
        if (auto *intBox = qobject_cast<QSpinBox *>(spinBox))
            connect(intBox, &QSpinBox::valueChanged, lineEdit, [lineEdit] { deselectLineEditLater(lineEdit); });
        else if (auto *doubleBox = qobject_cast<QDoubleSpinBox *>(spinBox))
            connect(doubleBox, &QDoubleSpinBox::valueChanged, lineEdit,
                    [lineEdit] { deselectLineEditLater(lineEdit); });
        connect(lineEdit, &QLineEdit::selectionChanged, lineEdit, [lineEdit] {
            if (lineEdit->hasSelectedText())
                deselectLineEditLater(lineEdit);
        });
        auto *filter = new SpinBoxLineEditSelectionFilter(lineEdit, spinBox);
        spinBox->installEventFilter(filter);
        lineEdit->installEventFilter(filter);
    }
}

// The segmented frame draws a border of its own around its margins: its height is what its
// halves ask for with both, so that neither half is squeezed below its line of type.
void BildanalyseModul::fitViewSwitchHeight()
{
    if (!ui || !ui->frame_segmentedToggle || !ui->pushButton_viewEdit || !ui->pushButton_viewAnalyse)
        return;
    QFrame *frame = ui->frame_segmentedToggle;
    const QMargins margins = frame->layout() ? frame->layout()->contentsMargins() : QMargins();
    const int halves = qMax(ui->pushButton_viewEdit->sizeHint().height(), ui->pushButton_viewAnalyse->sizeHint().height());
    frame->setMinimumHeight(halves + margins.top() + margins.bottom() + 2 * frame->frameWidth() + 2);
}
