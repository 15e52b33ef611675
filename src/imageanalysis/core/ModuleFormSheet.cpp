/*
 * Returns the whole look of a form as one constant text of Qt style rules: it takes no input,
 * keeps no state and gives the same text on each call. Rules by widget type lay the ground look,
 * and rules bound to object names refine it for single buttons, for the inspector and for the
 * analysis settings panel. Colours are written out in each rule, since style sheets have no
 * variables; the combo and spin box rules under frame_inspector and frame_analyseSettings
 * therefore carry the same blue and greys twice, and a palette change has to reach both blocks.
 */
#include "imageanalysis/core/ModuleFormSheet.h"

// Only hands out text; Qt parses it when it is set on a widget, so a typing error in a rule shows
// at run time and not when compiling. Each name after a # has to equal the objectName of a widget,
// upper and lower case included: after a rename in the form the rule stops matching without any
// message. The url(:/...) images come from Qt's resource system and need entries under exactly
// these paths. Sizes depend on each other: the slider handle is 16px on a 6px groove, so its
// margin of -5px above and below centres it (6 + 5 + 5 = 16).
QString moduleFormSheet()
{
    // The raw string lets quotes such as those in [name^="frame_group"] stand unescaped; it ends
    // only at the closing bracket followed by qss and a quote. Rules with more object names win
    // wherever they stand: spinBox_dbLayerResultCount keeps its min-width of 88px against the 0px
    // of its panel. Between equally specific rules the later one wins, so order matters:
    // QPushButton:checked follows :hover and :pressed, and a checked button under the mouse keeps
    // its blue fill and 2px border. The action buttons' :pressed rule names no border colour
    // because their own base rule, bound to a name, already outranks the blue of
    // QPushButton:pressed.
    return QStringLiteral(R"qss(/* Base */
QWidget { background-color: #f6f8fa; }
QWidget#BildanalyseModul { background-color: #f6f8fa; }

/* Menus */
QMenu { background-color: #ffffff; border: 1px solid #d1d9e0; border-radius: 8px; padding: 6px; }
QMenu::item { background-color: transparent; color: #24292f; padding: 7px 26px 7px 12px; margin: 1px 0px; border-radius: 6px; }
QMenu::item:selected { background-color: rgba(9, 105, 218, 0.15); color: #0969da; }
QMenu::item:disabled { color: #8c959f; }
QMenu::separator { height: 1px; background: #e5e7eb; margin: 6px 8px; }

/* Pages */
QWidget#tabEditor, QWidget#tabAnalyseProjektion { background-color: #f6f8fa; border: none; border-radius: 0px; }

/* Toolbar group frames */
QFrame[name^="frame_group"] { background-color: rgba(208, 215, 222, 0.15); border: 1px solid rgba(208, 215, 222, 0.4); border-radius: 6px; padding: 4px 8px; }
QFrame#frame_groupModi, QFrame#frame_groupAutoTools { padding: 2px 6px; }
QFrame#frame_groupModi QPushButton, QFrame#frame_groupAutoTools QPushButton { padding: 5px 10px; min-height: 26px; }

/* Tab widgets */
QTabWidget::pane { border: none; border-top: 1px solid #d0d7de; background-color: #ffffff; border-radius: 0 0 8px 8px; margin-top: 0; padding: 16px; top: -1px; }
QTabBar::tab { background-color: transparent; color: #57606a; padding: 12px 24px; margin-right: 4px; font-weight: 500; border: none; border-bottom: 2px solid transparent; min-width: 100px; }
QTabBar::tab:selected { color: #0969da; border-bottom: 2px solid #0969da; background-color: #ffffff; }
QTabBar::tab:hover:!selected { color: #24292f; background-color: rgba(9, 105, 218, 0.06); }
QTabBar::tab:first { border-radius: 6px 6px 0 0; }

/* Graphics views */
QGraphicsView { background-color: #f0f2f5; border: 1px solid #d1d9e0; border-radius: 12px; padding: 0; }

/* Tables */
QTableWidget { background-color: #ffffff; alternate-background-color: #f6f8fa; color: #24292f; gridline-color: #d0d7de; border: 1px solid #d0d7de; border-radius: 8px; padding: 4px; }
QTableWidget::item { padding: 8px 12px; color: #24292f; }
QTableWidget::item:selected { background-color: rgba(9, 105, 218, 0.12); color: #24292f; }
QHeaderView::section { background-color: #f6f8fa; color: #57606a; padding: 10px 12px; border: none; border-bottom: 2px solid #d0d7de; border-right: 1px solid #d0d7de; font-weight: 600; }
QHeaderView::section:first { border-radius: 6px 0 0 0; }
QHeaderView::section:last { border-right: none; }

/* Push buttons */
QPushButton { background-color: #ffffff; color: #24292f; border: 1.5px solid #d1d9e0; border-radius: 6px; padding: 5px 10px; font-weight: 500; min-height: 26px; }
QPushButton:hover { background-color: #f6f8fa; border-color: #0969da; border-width: 1.5px; color: #0969da; }
QPushButton:pressed { background-color: #eaeef2; border-color: #0969da; border-width: 1.5px; color: #0969da; }
QPushButton:checked { background-color: rgba(9, 105, 218, 0.15); border-color: #0969da; border-width: 2px; color: #0969da; font-weight: 600; }

/* Action buttons */
QPushButton#pushButton_runAnalysis, QPushButton#pushButton_harmonize { background-color: rgba(26, 127, 55, 0.15); border-color: #2da44e; border-width: 1.5px; color: #1a7f37; font-weight: 600; }
QPushButton#pushButton_runAnalysis:hover, QPushButton#pushButton_harmonize:hover { background-color: rgba(26, 127, 55, 0.25); border-color: #2da44e; border-width: 2px; color: #1a7f37; }
QPushButton#pushButton_runAnalysis:pressed, QPushButton#pushButton_harmonize:pressed { background-color: rgba(26, 127, 55, 0.35); border-width: 1.5px; }
QPushButton#pushButton_runAnalysis:disabled, QPushButton#pushButton_harmonize:disabled { background-color: #eef1f4; border: 1.5px solid #d0d7de; color: #8c959f; font-weight: 500; }

/* Compact buttons */
QPushButton#pushButton_editorFitInView, QPushButton#pushButton_analyseFitInView { padding: 6px 12px; min-width: 0px; }
QPushButton#pushButton_analysePaletteEditor, QPushButton#pushButton_analysePaletteEditorSymbol { padding: 4px 6px; min-width: 0px; font-weight: 600; }

/* Sliders */
QSlider::groove:horizontal { height: 6px; background: #eaeef2; border-radius: 3px; }
QSlider::handle:horizontal { width: 16px; height: 16px; margin: -5px 0; background: #0969da; border-radius: 8px; }
QSlider::handle:horizontal:hover { background: #0550ae; }
QSlider::sub-page:horizontal { background: #afb8c1; border-radius: 3px; }

/* Template name in the tool row of the shown view */
QWidget#widget_projectTitleHost { background-color: transparent; }
QLabel#label_projectTitle { color: #57606a; font-weight: 500; background-color: transparent; padding: 0 4px; }

/* Zoom and value labels */
QLabel#label_editorZoom, QLabel#label_analyseZoom { color: #57606a; }
QLabel#label_editorZoomPercent, QLabel#label_analyseZoomPercent, QLabel#label_analyseValueCorrectionValue { color: #24292f; min-width: 44px; }

/* Editor inspector */
QFrame#frame_inspector { background-color: #f6f8fa; border: none; }
QFrame#frame_inspector QFrame#frame_freeTextInspector { background-color: transparent; border: none; }
QFrame#frame_inspector QLabel { color: #24292f; background-color: #f6f8fa; }
QFrame#frame_inspector QLabel#label_inspectorHint { color: #57606a; background-color: #f6f8fa; }
QFrame#frame_inspector QLabel#label_inspectorTitle { background-color: #f6f8fa; }
QFrame#frame_inspector QLineEdit { background-color: #ffffff; color: #24292f; border: 1.5px solid #d1d9e0; border-radius: 6px; padding: 4px 8px; selection-background-color: rgba(9, 105, 218, 0.2); }
QFrame#frame_inspector QSpinBox, QFrame#frame_inspector QDoubleSpinBox { background-color: #ffffff; color: #24292f; border: 1.5px solid #d1d9e0; border-radius: 6px; padding: 4px 20px 4px 8px; min-height: 24px; }
QFrame#frame_inspector QSpinBox::up-button, QFrame#frame_inspector QDoubleSpinBox::up-button { subcontrol-origin: border; subcontrol-position: top right; width: 22px; border-left: 1px solid #d0d7de; border-bottom: 1px solid #d0d7de; border-top-right-radius: 4px; background-color: #f6f8fa; }
QFrame#frame_inspector QSpinBox::down-button, QFrame#frame_inspector QDoubleSpinBox::down-button { subcontrol-origin: border; subcontrol-position: bottom right; width: 22px; border-left: 1px solid #d0d7de; border-bottom-right-radius: 4px; background-color: #f6f8fa; }
QFrame#frame_inspector QSpinBox::up-arrow, QFrame#frame_inspector QDoubleSpinBox::up-arrow { width: 8px; height: 5px; image: url(:/icons/spin_up_qivo.svg); }
QFrame#frame_inspector QSpinBox::down-arrow, QFrame#frame_inspector QDoubleSpinBox::down-arrow { width: 8px; height: 5px; image: url(:/icons/spin_down_qivo.svg); }
QFrame#frame_inspector QSpinBox::up-button:hover, QFrame#frame_inspector QSpinBox::down-button:hover, QFrame#frame_inspector QDoubleSpinBox::up-button:hover, QFrame#frame_inspector QDoubleSpinBox::down-button:hover { background-color: #eaeef2; }
QFrame#frame_inspector QSpinBox::up-button:pressed, QFrame#frame_inspector QSpinBox::down-button:pressed, QFrame#frame_inspector QDoubleSpinBox::up-button:pressed, QFrame#frame_inspector QDoubleSpinBox::down-button:pressed { background-color: #d0d7de; }
QFrame#frame_inspector QSpinBox QLineEdit, QFrame#frame_inspector QDoubleSpinBox QLineEdit { background: transparent; border: none; padding: 0; selection-background-color: #ffffff; selection-color: #24292f; }
QFrame#frame_inspector QComboBox { background-color: #ffffff; color: #24292f; border: 1.5px solid #d1d9e0; border-radius: 6px; padding: 6px 24px 6px 10px; selection-background-color: rgba(9, 105, 218, 0.2); }
QFrame#frame_inspector QLineEdit:focus, QFrame#frame_inspector QSpinBox:focus, QFrame#frame_inspector QDoubleSpinBox:focus, QFrame#frame_inspector QComboBox:focus { border-color: #0969da; border-width: 2px; }
QFrame#frame_inspector QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: top right; width: 22px; background-color: #f6f8fa; border-left: 1px solid #d0d7de; border-top-right-radius: 4px; border-bottom-right-radius: 4px; }
QFrame#frame_inspector QComboBox::drop-down:hover { background-color: #eaeef2; }
QFrame#frame_inspector QComboBox::down-arrow { width: 10px; height: 6px; image: url(:/icons/spin_down_qivo.svg); }
QFrame#frame_inspector QComboBox:hover { background-color: #ffffff; border-color: #0969da; color: #24292f; }
QFrame#frame_inspector QComboBox QAbstractItemView { background-color: #ffffff; color: #24292f; border: 1px solid #d1d9e0; border-radius: 6px; selection-background-color: rgba(9, 105, 218, 0.15); selection-color: #0969da; }
QFrame#frame_inspector QComboBox QAbstractItemView::item { padding: 6px 10px; color: #24292f; background-color: #ffffff; }
QFrame#frame_inspector QComboBox QAbstractItemView::item:hover { background-color: rgba(9, 105, 218, 0.1); color: #0969da; }
QFrame#frame_inspector QComboBox QAbstractItemView::item:selected { background-color: rgba(9, 105, 218, 0.15); color: #0969da; font-weight: 500; }
QFrame#frame_inspector QGroupBox { font-weight: 600; color: #24292f; border: 1.5px solid #d1d9e0; border-radius: 6px; margin-top: 12px; padding-top: 8px; background-color: transparent; }
QFrame#frame_inspector QGroupBox QLabel { background-color: transparent; }
QFrame#frame_inspector QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; padding: 0 6px; left: 8px; }
QFrame#frame_inspector QGroupBox::indicator { width: 14px; height: 14px; }
QFrame#frame_inspector QGroupBox::indicator:unchecked { border: 1.5px solid #d1d9e0; border-radius: 3px; background-color: #ffffff; }
QFrame#frame_inspector QGroupBox::indicator:checked { image: url(:/resources/images/tick_checked.png); border: 1.5px solid #0969da; border-radius: 3px; background-color: #0969da; }

/* Menu bar and status bar */
QMenuBar, QStatusBar { background-color: #f6f8fa; color: #57606a; }

/* Analysis settings panel */
QFrame#frame_analyseSettings QComboBox { background-color: #ffffff; color: #24292f; border: 1.5px solid #d1d9e0; border-radius: 6px; padding: 6px 24px 6px 10px; selection-background-color: rgba(9, 105, 218, 0.2); min-width: 0px; }
QFrame#frame_analyseSettings QComboBox:hover { background-color: #ffffff; border-color: #0969da; color: #24292f; }
QFrame#frame_analyseSettings QComboBox:focus { border-color: #0969da; border-width: 2px; }
QFrame#frame_analyseSettings QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: top right; width: 22px; background-color: #f6f8fa; border-left: 1px solid #d0d7de; border-top-right-radius: 4px; border-bottom-right-radius: 4px; }
QFrame#frame_analyseSettings QComboBox::drop-down:hover { background-color: #eaeef2; }
QFrame#frame_analyseSettings QComboBox::down-arrow { width: 10px; height: 6px; image: url(:/icons/spin_down_qivo.svg); }
QFrame#frame_analyseSettings QComboBox QAbstractItemView { background-color: #ffffff; color: #24292f; border: 1px solid #d1d9e0; border-radius: 6px; selection-background-color: rgba(9, 105, 218, 0.15); selection-color: #0969da; }
QFrame#frame_analyseSettings QComboBox QAbstractItemView::item { padding: 6px 10px; color: #24292f; background-color: #ffffff; }
QFrame#frame_analyseSettings QComboBox QAbstractItemView::item:hover { background-color: rgba(9, 105, 218, 0.1); color: #0969da; }
QFrame#frame_analyseSettings QComboBox QAbstractItemView::item:selected { background-color: rgba(9, 105, 218, 0.15); color: #0969da; font-weight: 500; }
QFrame#frame_analyseSettings QListWidget { background-color: #ffffff; color: #24292f; border: 1.5px solid #d1d9e0; border-radius: 6px; }
QFrame#frame_analyseSettings QListWidget::item { padding: 6px 10px; color: #24292f; background-color: #ffffff; border: none; }
QFrame#frame_analyseSettings QListWidget::item:hover { background-color: rgba(9, 105, 218, 0.1); color: #0969da; }
QFrame#frame_analyseSettings QListWidget::item:selected { background-color: rgba(9, 105, 218, 0.15); color: #0969da; font-weight: 500; }
QFrame#frame_analyseSettings QListWidget::item:selected:hover { background-color: rgba(9, 105, 218, 0.2); color: #0969da; }
QFrame#frame_analyseSettings QLineEdit { background-color: #ffffff; color: #24292f; border: 1.5px solid #d1d9e0; border-radius: 6px; padding: 6px 10px; selection-background-color: rgba(9, 105, 218, 0.2); }
QFrame#frame_analyseSettings QSpinBox, QFrame#frame_analyseSettings QDoubleSpinBox { background-color: #ffffff; color: #24292f; border: 1.5px solid #d1d9e0; border-radius: 6px; padding: 6px 24px 6px 10px; min-height: 28px; min-width: 0px; }
QFrame#frame_analyseSettings QSpinBox#spinBox_dbLayerResultCount { min-width: 88px; }
QFrame#frame_analyseSettings QSpinBox#spinBox_dbLayerRegionCount { min-width: 96px; }
QFrame#frame_analyseSettings QDoubleSpinBox#doubleSpinBox_dbLayerAutoLayoutOutward { min-width: 112px; }
QFrame#frame_analyseSettings QSpinBox::up-button, QFrame#frame_analyseSettings QDoubleSpinBox::up-button { subcontrol-origin: border; subcontrol-position: top right; width: 22px; border-left: 1px solid #d0d7de; border-bottom: 1px solid #d0d7de; border-top-right-radius: 4px; background-color: #f6f8fa; }
QFrame#frame_analyseSettings QSpinBox::down-button, QFrame#frame_analyseSettings QDoubleSpinBox::down-button { subcontrol-origin: border; subcontrol-position: bottom right; width: 22px; border-left: 1px solid #d0d7de; border-bottom-right-radius: 4px; background-color: #f6f8fa; }
QFrame#frame_analyseSettings QSpinBox::up-arrow, QFrame#frame_analyseSettings QDoubleSpinBox::up-arrow { width: 8px; height: 5px; image: url(:/icons/spin_up_qivo.svg); }
QFrame#frame_analyseSettings QSpinBox::down-arrow, QFrame#frame_analyseSettings QDoubleSpinBox::down-arrow { width: 8px; height: 5px; image: url(:/icons/spin_down_qivo.svg); }
QFrame#frame_analyseSettings QSpinBox::up-button:hover, QFrame#frame_analyseSettings QSpinBox::down-button:hover, QFrame#frame_analyseSettings QDoubleSpinBox::up-button:hover, QFrame#frame_analyseSettings QDoubleSpinBox::down-button:hover { background-color: #eaeef2; }
QFrame#frame_analyseSettings QSpinBox::up-button:pressed, QFrame#frame_analyseSettings QSpinBox::down-button:pressed, QFrame#frame_analyseSettings QDoubleSpinBox::up-button:pressed, QFrame#frame_analyseSettings QDoubleSpinBox::down-button:pressed { background-color: #d0d7de; }
QFrame#frame_analyseSettings QSpinBox QLineEdit, QFrame#frame_analyseSettings QDoubleSpinBox QLineEdit { background: transparent; border: none; padding: 0; selection-background-color: #ffffff; selection-color: #24292f; }
QFrame#frame_analyseSettings QLineEdit:hover, QFrame#frame_analyseSettings QSpinBox:hover, QFrame#frame_analyseSettings QDoubleSpinBox:hover { border-color: #0969da; color: #24292f; }
QFrame#frame_analyseSettings QLineEdit:focus, QFrame#frame_analyseSettings QSpinBox:focus, QFrame#frame_analyseSettings QDoubleSpinBox:focus { border-color: #0969da; border-width: 2px; color: #24292f; }
QFrame#frame_analyseSettings QCheckBox { color: #24292f; spacing: 6px; }
QFrame#frame_analyseSettings QCheckBox:hover { color: #0969da; }
QFrame#frame_analyseSettings QCheckBox::indicator { width: 16px; height: 16px; min-width: 16px; min-height: 16px; max-width: 16px; max-height: 16px; margin-right: 2px; }
QFrame#frame_analyseSettings QCheckBox::indicator:unchecked { border: 1.5px solid #d1d9e0; border-radius: 3px; background-color: #ffffff; }
QFrame#frame_analyseSettings QCheckBox::indicator:checked { image: url(:/resources/images/tick_checked.png); border: 1.5px solid #0969da; border-radius: 3px; background-color: #0969da; }

/* Radio buttons of the display-mode and label sections */
QGroupBox#groupBox_analysePalette QRadioButton { color: #24292f; spacing: 8px; }
QGroupBox#groupBox_beschriftung QRadioButton { color: #24292f; spacing: 8px; }

/* Panel group boxes */
QFrame#frame_analyseSettings QGroupBox, QGroupBox#groupBox_analysePalette, QGroupBox#groupBox_legende, QGroupBox#groupBox_beschriftung, QGroupBox#groupBox_analyseWerteDarstellung, QGroupBox#groupBox_analyseRegionen { font-weight: 600; color: #24292f; border: 1.5px solid #d1d9e0; border-radius: 6px; margin-top: 10px; padding: 6px 8px 4px 8px; background-color: transparent; }
QFrame#frame_analyseSettings QGroupBox QLabel, QGroupBox#groupBox_analysePalette QLabel, QGroupBox#groupBox_legende QLabel, QGroupBox#groupBox_beschriftung QLabel, QGroupBox#groupBox_analyseWerteDarstellung QLabel, QGroupBox#groupBox_analyseRegionen QLabel { color: #24292f; background-color: transparent; }
QFrame#frame_analyseSettings QGroupBox::title, QGroupBox#groupBox_analysePalette::title, QGroupBox#groupBox_legende::title, QGroupBox#groupBox_beschriftung::title, QGroupBox#groupBox_analyseWerteDarstellung::title, QGroupBox#groupBox_analyseRegionen::title { subcontrol-origin: margin; subcontrol-position: top left; padding: 0 6px; left: 8px; }
QFrame#frame_analyseSettings QGroupBox::indicator, QGroupBox#groupBox_analysePalette::indicator, QGroupBox#groupBox_legende::indicator, QGroupBox#groupBox_beschriftung::indicator, QGroupBox#groupBox_analyseWerteDarstellung::indicator, QGroupBox#groupBox_analyseRegionen::indicator { width: 16px; height: 16px; min-width: 16px; min-height: 16px; margin-right: 4px; }
QFrame#frame_analyseSettings QGroupBox::indicator:unchecked, QGroupBox#groupBox_analysePalette::indicator:unchecked, QGroupBox#groupBox_legende::indicator:unchecked, QGroupBox#groupBox_beschriftung::indicator:unchecked, QGroupBox#groupBox_analyseWerteDarstellung::indicator:unchecked, QGroupBox#groupBox_analyseRegionen::indicator:unchecked { border: 1.5px solid #d1d9e0; border-radius: 3px; background-color: #ffffff; }
QFrame#frame_analyseSettings QGroupBox::indicator:checked, QGroupBox#groupBox_analysePalette::indicator:checked, QGroupBox#groupBox_legende::indicator:checked, QGroupBox#groupBox_beschriftung::indicator:checked, QGroupBox#groupBox_analyseWerteDarstellung::indicator:checked, QGroupBox#groupBox_analyseRegionen::indicator:checked { image: url(:/resources/images/tick_checked.png); border: 1.5px solid #0969da; border-radius: 3px; background-color: #0969da; }

/* Circular radio indicators, after the group-box indicators */
QGroupBox#groupBox_analysePalette QRadioButton::indicator, QGroupBox#groupBox_beschriftung QRadioButton::indicator { width: 16px; height: 16px; min-width: 16px; min-height: 16px; max-width: 16px; max-height: 16px; border-radius: 8px; }
QGroupBox#groupBox_analysePalette QRadioButton::indicator:unchecked, QGroupBox#groupBox_beschriftung QRadioButton::indicator:unchecked { image: url(:/icons/radio_unchecked_qivo.svg); border: none; background: transparent; }
QGroupBox#groupBox_analysePalette QRadioButton::indicator:checked, QGroupBox#groupBox_beschriftung QRadioButton::indicator:checked { image: url(:/icons/radio_checked_qivo.svg); border: none; background: transparent; }
QGroupBox#groupBox_analysePalette QRadioButton::indicator:disabled, QGroupBox#groupBox_beschriftung QRadioButton::indicator:disabled { image: url(:/icons/radio_unchecked_qivo.svg); border: none; background: transparent; }

/* Combo and number boxes of the display-mode section */
QGroupBox#groupBox_analysePalette QComboBox, QGroupBox#groupBox_analysePalette QSpinBox, QGroupBox#groupBox_analysePalette QDoubleSpinBox { min-width: 0px; }

/* Check boxes of the value section */
QGroupBox#groupBox_analyseWerteDarstellung QCheckBox { color: #24292f; padding: 4px 0; }
QGroupBox#groupBox_analyseWerteDarstellung QCheckBox::indicator { width: 16px; height: 16px; margin-right: 6px; }
QGroupBox#groupBox_analyseWerteDarstellung QCheckBox::indicator:unchecked { border: 1.5px solid #d1d9e0; border-radius: 3px; background-color: #ffffff; }
QGroupBox#groupBox_analyseWerteDarstellung QCheckBox::indicator:checked { image: url(:/resources/images/tick_checked.png); border: 1.5px solid #0969da; border-radius: 3px; background-color: #0969da; }

/* Preset button */
QPushButton#pushButton_analysePresetManage { background-color: #ffffff; border: 1.5px solid #d1d9e0; border-radius: 6px; padding: 6px; min-height: 24px; }
QPushButton#pushButton_analysePresetManage:hover { background-color: #f6f8fa; border-color: #0969da; }
QPushButton#pushButton_analysePresetManage:pressed { background-color: #ddf4ff; border-color: #0969da; }

/* Tool tips */
QToolTip { background-color: #24292f; color: #ffffff; border: 1px solid #57606a; border-radius: 6px; padding: 6px 10px; }
)qss");
}
