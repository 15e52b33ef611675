#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The automatic choice of databases (the magic wand): a random count within the range the
// practitioner gave, then one database per value of the picture's number series.
namespace AutomaticChoice {

// von + (|draw read as a signed 32-bit number| mod (bis - von + 1)); von when bis < von.
int drawCount(int von, int bis, quint32 draw);
// The file at position value mod files (the value read unsigned) for each value, in order;
// the same file can come more than once. Empty without files.
QStringList chooseFiles(const QList<int> &values, const QStringList &files);
// "Es wurden folgende <n> Datenbanken automatisch gefunden und markiert:\n\n" and each
// chosen file's name on its own line.
QString foundMessage(const QStringList &chosenFiles);

} // namespace AutomaticChoice
