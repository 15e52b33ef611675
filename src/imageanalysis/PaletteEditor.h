#pragma once

#include "imageanalysis/core/SystemEntries.h"

#include <QDialog>
#include <QList>
#include <QString>

class QTableWidget;

namespace Ui {
class PaletteEditor;
}

// The dialog "Symbol- und Farbpaletten": edits one colour system and one symbol system as tables
// of value steps, loads a saved system of the systems folder and writes the tables back into its
// file or into a new one. Accepting writes nothing; only the two save buttons do.
class PaletteEditor : public QDialog
{
    Q_OBJECT

public:
    explicit PaletteEditor(QWidget *parent = nullptr);
    ~PaletteEditor() override;

    // Chooses the entry of the type combo whose data is `type` ("color", "symbol"); any other
    // text changes nothing.
    void setSystemType(const QString &type);
    QString systemType() const;
    // Shows the saved system of the file (by its path, else by its file name), as the list of
    // saved systems chooses it; false, and nothing changed, when no listed system has it.
    bool showSavedSystem(const QString &filePath);
    void setColorEntries(const QList<ColorSystemEntry> &entries);
    void setSymbolEntries(const QList<SymbolSystemEntry> &entries);
    // The steps as last committed from the tables (accept commits them).
    QList<ColorSystemEntry> editedColorEntries() const { return colorEntries; }
    QList<SymbolSystemEntry> editedSymbolEntries() const { return symbolEntries; }

    // The chosen harmonisation target within 0..100; 100 without a usable choice.
    double currentHarmonizeTarget() const;
    // The file of the saved system whose contents were last loaded; empty for none.
    const QString &loadedSystemPath() const { return loadedFilePath; }
    const QList<SavedSystemInfo> &listedSystems() const { return savedSystems; }

    void accept() override;

public slots:
    void refreshSavedSystemsList();

private slots:
    void onSystemChanged();
    void onSaveSystemClicked();
    void onSavedSystemIndexChanged(int index);
    void onSaveSystemAsClicked();
    void onSymbolAddRow();
    void onSymbolRemoveRow();
    void onSymbolLoadImage(int row);
    void onColorAddRow();
    void onColorRemoveRow();
    void onColorPick(int row);
    void onSymbolCellChanged(int row, int col);
    void onColorCellChanged(int row, int col);

private:
    void fillColorTable();
    void fillSymbolTable();
    void commitColorTable();
    void commitSymbolTable();
    void finishCellEditing();
    // Asks for a name (offering `proposed`) and saves the tables as a system of that name: a
    // name the program keeps for its shipped systems is refused and asked again, an existing
    // file replaced only when the practitioner says so.
    void saveUnderOwnName(const QString &proposed, const QString &label);
    void selectHarmonizeTarget(double target);

    Ui::PaletteEditor *ui;
    QList<ColorSystemEntry> colorEntries;
    QList<SymbolSystemEntry> symbolEntries;
    QList<SavedSystemInfo> savedSystems;
    QString loadedFilePath;
    QString loadedType;
    QString loadedName;
};
