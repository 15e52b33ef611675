#pragma once

#include "clients/core/KlientStruct.h"

#include <QDialog>
#include <QList>

class QDialogButtonBox;
class QLineEdit;
class QListWidget;

// The modal chooser of one client from a list: a filter field over the last and first names,
// the list "last name, first name" and OK / Cancel. OK is enabled only while a shown client is
// the current item.
class ClientChooserDialog : public QDialog
{
    Q_OBJECT

public:
    ClientChooserDialog(const QList<KlientStruct> &clients, QWidget *parent = nullptr);

    // The list index of the current client, -1 when none is current or it is not shown.
    int chosenIndex() const;

    QLineEdit *filterEdit() const { return m_filter; }
    QListWidget *clientList() const { return m_list; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }

private:
    void applyFilter(const QString &text);
    void updateOkButton();

    QList<KlientStruct> m_clients;
    QLineEdit *m_filter = nullptr;
    QListWidget *m_list = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
