#pragma once

#include "imageanalysis/core/HarmonizeTableEntry.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

// Text and colour of a record's status in the table: running red, staggered orange, finished
// green, aborted grey; an unknown status has neither. Either pointer may be null.
void harmonizeStatusLabel(int status, QString *text, QColor *colour);

// "Glimora-Harmonisierungen": every stored harmonization in one table, newest file first. The
// name is edited in place; the status label opens the parameters, the row's buttons show the
// preview picture, stop a running harmonization and delete the record. Once a second the
// status of every row is derived anew from the clock, and a change is written to its file.
class HarmonizeTableDialog : public QDialog
{
    Q_OBJECT

public:
    enum Column {
        CreatedColumn,
        NameColumn,
        StartColumn,
        EndColumn,
        StatusColumn,
        TypeColumn,
        PreviewColumn,
        StopColumn,
        DeleteColumn,
        ColumnCount
    };

    explicit HarmonizeTableDialog(QWidget *parent = nullptr);
    ~HarmonizeTableDialog() override;

    // Reads every record from the records folder anew.
    void reloadEntries();
    // Reads one record's file again and refills its row; nothing when it is not shown or its
    // file does not load.
    void refreshEntry(const QString &id);

    QTableWidget *recordTable() const { return table; }
    const QList<HarmonizeTableEntry> &shownEntries() const { return entries; }
    int rowForEntryId(const QString &id) const;
    // The button of a row's preview, stop or delete cell.
    QPushButton *rowButton(int row, int column) const;
    // Called by the receiver of stopRequested when it stopped that harmonization and stored its
    // end itself (or said why not): the table then writes nothing more for the stop.
    void stopHandled(const QString &id) { handledStopId = id; }

signals:
    void stopRequested(const QString &entryId);

private slots:
    void onStatusTick();
    void onNameChanged(int row, int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fillRow(int row, const HarmonizeTableEntry &entry);
    void updateStatusCell(int row, const HarmonizeTableEntry &entry);
    QWidget *makeIconButtonCell(const QString &iconPath, const QString &toolTip, const HarmonizeTableEntry &entry,
                                const std::function<void()> &callback);
    QString parameterOverviewHtml(const HarmonizeTableEntry &entry) const;
    void showParameterOverview(const QString &id);
    void showScreenshotPreview(const QString &id);
    void confirmStop(const QString &id);
    void confirmDelete(const QString &id);
    HarmonizeTableEntry *entryAtRow(int row);
    void applyColumnLayout();
    void fitNameColumn();
    void fitRowHeight(const QLabel *label);

    QTableWidget *table = nullptr;
    QTimer *statusTimer = nullptr;
    QList<HarmonizeTableEntry> entries;
    QHash<QString, int> rowById;
    bool updatingName = false;
    QString handledStopId;  // see stopHandled()
};
