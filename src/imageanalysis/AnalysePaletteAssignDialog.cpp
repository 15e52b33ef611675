/*
 * Lets the user settle on one value between 0 and 100, by picking a symbol or a colour step from a
 * list, or in colour mode also by spin box and slider. The constructor builds the controls of one
 * mode and leaves the pointers of the other null. In colour mode every control leads to
 * setValue(), which stores the value and brings the other controls in line; in symbol mode
 * applyListRow() stores it directly. The updating flag is up while the code itself moves a
 * control, so that the signals this causes are not taken for user input.
 */
#include "imageanalysis/AnalysePaletteAssignDialog.h"

#include "imageanalysis/SymbolPreviewPixmap.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The # selectors match the object names given in the constructor; a name changed in only one of
// the two places loses its style.
const char kAssignDialogSheet[] =
    "QDialog, QDialog * { background-color: #ffffff; color: #24292f; }\n"
    "QLabel#titleLabel { font-size: 14pt; font-weight: 600; color: #1a1a2e; }\n"
    "QLabel#hintLabel { color: #57606a; font-size: 11pt; }\n"
    "QListWidget { border: 1px solid #d0d7de; border-radius: 6px; padding: 4px; background: #f6f8fa; "
    "outline: none; }\n"
    "QListWidget::item { padding: 8px 10px; border-radius: 4px; margin: 1px 0; }\n"
    "QListWidget::item:selected { background: #ddf4ff; color: #0550ae; }\n"
    "QListWidget::item:hover:!selected { background: #eaeef2; }\n"
    "QDoubleSpinBox, QSpinBox { border: 1px solid #d0d7de; border-radius: 4px; padding: 2px 6px; "
    "background: white; min-height: 26px; }\n"
    "QSpinBox::up-button, QDoubleSpinBox::up-button { subcontrol-origin: border; subcontrol-position: top right; "
    "width: 22px; border-left: 1px solid #d0d7de; border-bottom: 1px solid #d0d7de; border-top-right-radius: 4px; "
    "background-color: #f6f8fa; }\n"
    "QSpinBox::down-button, QDoubleSpinBox::down-button { subcontrol-origin: border; subcontrol-position: bottom "
    "right; width: 22px; border-left: 1px solid #d0d7de; border-bottom-right-radius: 4px; background-color: "
    "#f6f8fa; }\n"
    "QSpinBox::up-arrow, QDoubleSpinBox::up-arrow { width: 8px; height: 5px; image: "
    "url(:/icons/spin_up_qivo.svg); }\n"
    "QSpinBox::down-arrow, QDoubleSpinBox::down-arrow { width: 8px; height: 5px; image: "
    "url(:/icons/spin_down_qivo.svg); }\n"
    "QSlider::groove:horizontal { height: 4px; background: #d1d9e0; border-radius: 2px; }\n"
    "QSlider::handle:horizontal { width: 14px; height: 14px; background: #0969da; border-radius: 7px; "
    "margin: -5px 0; }\n"
    "QPushButton { border: 1.5px solid #d0d7de; border-radius: 6px; padding: 7px 16px; background: #f6f8fa; "
    "font-weight: 500; }\n"
    "QPushButton:hover { background: #eaeef2; }\n"
    "QPushButton:default { background: #0969da; color: white; border-color: #0969da; }\n"
    "QPushButton:default:hover { background: #0550ae; }\n"
    "QLabel#previewSwatch { border: 1px solid #d0d7de; border-radius: 6px; min-width: 48px; min-height: 48px; }\n"
    "QLabel#previewSymbol { border: 1px solid #d0d7de; border-radius: 6px; background: #f6f8fa; min-width: 64px; "
    "min-height: 64px; }\n";

// The tolerance is relative to the smaller magnitude: 50 and 50.00000000001 count as equal, since
// the difference times 1e12 is about 10, which is below 50. Next to 0 only an exact 0 matches,
// because the right side is then 0. NaN equals nothing, not even itself.
bool assignFuzzyEqual(double a, double b)
{
    return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b));
}

// The slider counts tenths of a percent, so 0..100 maps to 0..1000 and 33.3 to 333. Without the
// rounding, a product that lands just below a whole number would be cut to the position beneath
// it.
int assignSliderPosition(double percent)
{
    return int(std::round(percent * 10.0));
}

QPixmap assignFilledPixmap(const QColor &colour, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(colour);
    return pixmap;
}

} // namespace

// In colour mode the clamped initial value stays as it is until a control changes it. In symbol
// mode the selection made at the end replaces it with the value of the selected step: 15 with a
// step 0–20 becomes 10. NaN is caught separately because std::clamp would pass it through.
AnalysePaletteAssignDialog::AnalysePaletteAssignDialog(bool symbolMode, const QList<ColorSystemEntry> &colors,
                                                       const QList<SymbolSystemEntry> &symbols, double initialValue,
                                                       QWidget *parent)
    : QDialog(parent)
    , symbolMode(symbolMode)
    , colorEntries(colors)
    , symbolEntries(symbols)
    , assignedValue(std::isnan(initialValue) ? 0.0 : std::clamp(initialValue, 0.0, 100.0))
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);
    setMinimumWidth(symbolMode ? 440 : 480);
    setMinimumHeight(420);
    setStyleSheet(QString::fromLatin1(kAssignDialogSheet));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(12);

    auto *title = new QLabel(symbolMode ? tr("Symbol zuweisen") : tr("Farbe / Wert zuweisen"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    layout->addWidget(title);
    auto *hint = new QLabel(symbolMode ? tr("Wählen Sie ein Symbol. Der zugehörige Zahlenwert wird aus dem "
                                            "Stufenbereich abgeleitet.")
                                       : tr("Wählen Sie eine Farbstufe oder stellen Sie den Wert 0–100 fein ein."),
                            this);
    hint->setObjectName(QStringLiteral("hintLabel"));
    hint->setWordWrap(true);
    layout->addWidget(hint);

    list = new QListWidget(this);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setIconSize(QSize(40, 40));
    list->setUniformItemSizes(false);
    layout->addWidget(list, 1);

    auto *row = new QHBoxLayout;
    if (symbolMode) {
        previewSymbol = new QLabel(this);
        previewSymbol->setObjectName(QStringLiteral("previewSymbol"));
        previewSymbol->setFixedSize(72, 72);
        previewSymbol->setAlignment(Qt::AlignCenter);
        row->addStretch();
        row->addWidget(previewSymbol);
        row->addStretch();
    } else {
        row->setSpacing(10);
        row->addWidget(new QLabel(tr("Wert:"), this));
        spinBox = new QDoubleSpinBox(this);
        spinBox->setRange(0.0, 100.0);
        spinBox->setDecimals(1);
        spinBox->setSingleStep(1.0);
        spinBox->setMinimumWidth(90);
        // Range and decimals must be set before the value, which the spin box limits and rounds by
        // them. 33.33 is shown as 33.3 here while assignedValue keeps 33.33.
        spinBox->setValue(assignedValue);
        row->addWidget(spinBox);
        slider = new QSlider(Qt::Horizontal, this);
        slider->setRange(0, 1000);
        slider->setValue(assignSliderPosition(assignedValue));
        row->addWidget(slider, 1);
        previewSwatch = new QLabel(this);
        previewSwatch->setObjectName(QStringLiteral("previewSwatch"));
        previewSwatch->setFixedSize(48, 48);
        row->addWidget(previewSwatch);
    }
    layout->addLayout(row);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(tr("Übernehmen"));
    ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(list, &QListWidget::itemSelectionChanged, this, &AnalysePaletteAssignDialog::onListSelectionChanged);
    connect(list, &QListWidget::itemDoubleClicked, this, &AnalysePaletteAssignDialog::onListDoubleClicked);
    // Connected only after the spin box and the slider have their start values; otherwise filling
    // them would already call setValue() with a rounded number. Both are null in symbol mode.
    if (spinBox)
        connect(spinBox, &QDoubleSpinBox::valueChanged, this, &AnalysePaletteAssignDialog::onSpinChanged);
    if (slider)
        connect(slider, &QSlider::valueChanged, this, &AnalysePaletteAssignDialog::onSliderChanged);

    populateList();
    selectRowForValue(assignedValue);
    if (!symbolMode)
        updateSwatch();
    // With no entries there is nothing to choose, so the dialog can then only be cancelled.
    ok->setEnabled(list->count() > 0);
}

AnalysePaletteAssignDialog::~AnalysePaletteAssignDialog() = default;

// Steps 20–40 give 30 and 100–100 gives 100. The clamp matters for bounds outside the scale:
// 90–130 has the middle 110 and gives 100. A NaN bound gives 0.
double AnalysePaletteAssignDialog::entryRangeValue(double von, double bis)
{
    const double value = assignFuzzyEqual(von, bis) ? von : (von + bis) / 2.0;
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 100.0);
}

// Rows are added in the order of the entries, so a row number is also the index into symbolEntries
// or colorEntries. selectRowForValue() and applyListRow() rely on this; sorting or filtering the
// list would break them.
void AnalysePaletteAssignDialog::populateList()
{
    list->clear();
    const int count = int(symbolMode ? symbolEntries.size() : colorEntries.size());
    for (int i = 0; i < count; ++i) {
        QPixmap icon;
        QString name;
        double von = 0;
        double bis = 0;
        if (symbolMode) {
            const SymbolSystemEntry &step = symbolEntries.at(i);
            icon = symbolPreviewPixmap(step, QSize(40, 40));
            // A symbol without a preview still gets a grey square, which keeps its row aligned
            // with the others.
            if (icon.isNull())
                icon = assignFilledPixmap(QColor(220, 220, 220), 40);
            name = step.description.trimmed();
            if (name.isEmpty())
                name = tr("Symbol %1").arg(i + 1);
            von = step.von;
            bis = step.bis;
        } else {
            const ColorSystemEntry &step = colorEntries.at(i);
            icon = assignFilledPixmap(step.color.isValid() ? step.color : QColor(200, 200, 200), 40);
            name = step.description.trimmed();
            if (name.isEmpty())
                name = tr("Stufe %1").arg(i + 1);
            von = step.von;
            bis = step.bis;
        }
        // All three texts go into one arg() call, which replaces the markers in a single pass.
        // With chained calls, a description that contains "%2" would be filled with a bound.
        auto *item = new QListWidgetItem(QIcon(icon), QStringLiteral("%1  (%2–%3)")
                                                          .arg(name, QString::number(von, 'f', 0),
                                                               QString::number(bis, 'f', 0)));
        item->setData(Qt::UserRole, i);
        list->addItem(item);
    }
}

// Both bounds are inclusive and the first match wins: with steps 0–20 and 20–40 the value 20
// belongs to the first. A value in a gap between steps gives -1.
int AnalysePaletteAssignDialog::firstStepContaining(double v) const
{
    if (symbolMode) {
        for (int i = 0; i < symbolEntries.size(); ++i)
            if (symbolEntries.at(i).von <= v && v <= symbolEntries.at(i).bis)
                return i;
    } else {
        for (int i = 0; i < colorEntries.size(); ++i)
            if (colorEntries.at(i).von <= v && v <= colorEntries.at(i).bis)
                return i;
    }
    return -1;
}

// A value that no step contains leaves the selection alone in colour mode, where any value is
// allowed. Symbol mode needs a symbol and falls back to the first row.
void AnalysePaletteAssignDialog::selectRowForValue(double v)
{
    updating = true;
    const int step = firstStepContaining(v);
    if (step >= 0 && step < list->count())
        list->setCurrentRow(step);
    else if (step < 0 && symbolMode && list->count() > 0)
        list->setCurrentRow(0);
    updating = false;
    if (!symbolMode)
        return;
    // The list's own signal was ignored while updating was set, so symbol mode has to take over
    // the row's value and picture here.
    if (list->currentRow() >= 0) {
        applyListRow(list->currentRow());
    } else {
        previewSymbol->clear();
    }
}

void AnalysePaletteAssignDialog::applyListRow(int row)
{
    if (row < 0)
        return;
    // Symbol mode has no other control to keep in step, so the value is stored without going
    // through setValue().
    if (symbolMode) {
        if (row >= symbolEntries.size())
            return;
        const SymbolSystemEntry &step = symbolEntries.at(row);
        assignedValue = entryRangeValue(step.von, step.bis);
        const QPixmap picture = symbolPreviewPixmap(step, QSize(64, 64));
        if (picture.isNull()) {
            previewSymbol->setPixmap(QPixmap());
            previewSymbol->setText(tr("–"));
        } else {
            // The order counts: a QLabel holds either text or a pixmap, so clearing the text after
            // setting the picture would remove the picture.
            previewSymbol->setText(QString());
            previewSymbol->setPixmap(picture);
        }
        return;
    }
    if (row < colorEntries.size())
        setValue(entryRangeValue(colorEntries.at(row).von, colorEntries.at(row).bis));
}

// The value is kept at full precision while the controls show it rounded. A step 10–12.48 gives
// 11.24; the spin box shows 11.2, the slider stands at 112, and value() still returns 11.24.
void AnalysePaletteAssignDialog::setValue(double x)
{
    assignedValue = std::isnan(x) ? 0.0 : std::clamp(x, 0.0, 100.0);
    if (symbolMode)
        return;
    // Without the flag the spin box would report its rounded 11.2 back through onSpinChanged() and
    // overwrite the 11.24.
    updating = true;
    if (!assignFuzzyEqual(spinBox->value(), assignedValue))
        spinBox->setValue(assignedValue);
    if (slider->value() != assignSliderPosition(assignedValue))
        slider->setValue(assignSliderPosition(assignedValue));
    // Lowered before selectRowForValue(), which raises and lowers the same flag itself.
    updating = false;
    selectRowForValue(assignedValue);
    updateSwatch();
}

void AnalysePaletteAssignDialog::updateSwatch()
{
    if (!previewSwatch)
        return;
    QColor colour;
    const int step = firstStepContaining(assignedValue);
    // A value inside a step shows that step's colour. A value in a gap shows a darker grey, and an
    // empty list or an invalid step colour a lighter one.
    if (step >= 0)
        colour = colorEntries.at(step).color;
    else if (!colorEntries.isEmpty())
        colour = QColor(128, 128, 128);
    previewSwatch->setPixmap(assignFilledPixmap(colour.isValid() ? colour : QColor(200, 200, 200), 48));
}

void AnalysePaletteAssignDialog::onSpinChanged(double value)
{
    if (!updating)
        setValue(value);
}

void AnalysePaletteAssignDialog::onSliderChanged(int value)
{
    if (!updating)
        setValue(value / 10.0);
}

void AnalysePaletteAssignDialog::onListSelectionChanged()
{
    if (!updating)
        applyListRow(list->currentRow());
}

// The value is not set again here. Double-clicking a row that was already selected therefore
// accepts a value fine-tuned within it, such as 35 in a step 20–40, and not the middle 30.
void AnalysePaletteAssignDialog::onListDoubleClicked()
{
    if (list->currentRow() >= 0)
        accept();
}
