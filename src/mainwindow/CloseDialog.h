#pragma once

#include <QDialog>
#include <QMap>
#include <QStringList>

class QCheckBox;
class QColor;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// Asked when the main window closes while filing areas have unsaved changes: one row per
// area (a check box and the file name to save under), then "Ausgewählte Ablagen speichern",
// "Ohne Speichern Verlassen" and "Abbruch".
class CloseDialog : public QDialog
{
    Q_OBJECT

public:
    CloseDialog(const QStringList &names, QWidget *parent = nullptr);
    ~CloseDialog() override;

    // Every checked area's name mapped to the file name in its line edit.
    QMap<QString, QString> getSelectedDocuments() const;

    static QPushButton *createButton(const QString &text, const QColor &colour);

signals:
    void saveSelectedClicked();
    void exitWithoutSavingClicked();
    void cancelClicked();

private:
    void fitToItsText(QLineEdit *field, int besideWidth);

    QMap<QCheckBox *, QLineEdit *> m_rows;
    QVBoxLayout *m_layout = nullptr;
};
