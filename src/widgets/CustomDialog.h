#pragma once

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Lets the user tick which of a list of named components to take over. The owner calls
// fillComponentList, buildControls, buildLayout and connectControls in this order, then shows
// the dialog; OK hands the ticked names out in signal_listComponentsForPrint.
class CustomDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CustomDialog(QWidget *parent = nullptr);

    void fillComponentList(const QStringList &names);
    void buildControls();
    void buildLayout();
    void connectControls();

    QListWidget *componentList() const { return m_list; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *abortButton() const { return m_abortButton; }

signals:
    void signal_listComponentsForPrint(QStringList componentsList);
    // For owners; the dialog does not emit it itself.
    void dialog_finished();

public slots:
    void highlightChecked(QListWidgetItem *item);
    void save();

private:
    QListWidget *m_list = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QGroupBox *m_groupBox = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_abortButton = nullptr;
};
