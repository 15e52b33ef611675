#pragma once

#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QString>

// One row of the sending editor's tables as data: picture, text and rate. Rows travel as
// QList<ZeilenForm> between the editor, the sending document and the send list.
struct ZeilenForm
{
    // Row tag: the table reader sets 2, the reader of row objects 0; nothing reads it.
    qint32 zeile = 0;
    QPixmap picture;  // null when the row has none
    QString text;
    QString rate;     // null when the row has no rate cell
};

Q_DECLARE_METATYPE(ZeilenForm)
