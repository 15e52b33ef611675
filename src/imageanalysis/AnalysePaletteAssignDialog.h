#pragma once

#include "imageanalysis/core/SystemEntries.h"

#include <QDialog>
#include <QList>

class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QSlider;

// The small dialog behind a region's "Farbsystem…" and "Symbolsystem…": the user picks a colour
// step or a symbol, or in colour mode sets the value 0–100 with a spin box and a slider. The
// value in percent is the result.
class AnalysePaletteAssignDialog : public QDialog
{
    Q_OBJECT

public:
    AnalysePaletteAssignDialog(bool symbolMode, const QList<ColorSystemEntry> &colors,
                               const QList<SymbolSystemEntry> &symbols, double initialValue,
                               QWidget *parent = nullptr);
    ~AnalysePaletteAssignDialog() override;

    // The chosen value in percent, always within 0..100.
    double value() const { return assignedValue; }

    // The value a step stands for: its bound when both are equal, else the middle.
    static double entryRangeValue(double von, double bis);

private slots:
    void onListSelectionChanged();
    void onListDoubleClicked();
    void onSpinChanged(double value);
    void onSliderChanged(int value);

private:
    void populateList();
    void selectRowForValue(double v);
    void applyListRow(int row);
    void setValue(double x);
    void updateSwatch();
    int firstStepContaining(double v) const;

    bool symbolMode = false;
    QList<ColorSystemEntry> colorEntries;
    QList<SymbolSystemEntry> symbolEntries;
    double assignedValue = 0;
    bool updating = false;
    QListWidget *list = nullptr;
    QDoubleSpinBox *spinBox = nullptr;
    QSlider *slider = nullptr;
    QLabel *previewSwatch = nullptr;
    QLabel *previewSymbol = nullptr;
};
