/*
 * Turns random numbers and the values of a number series into a count and a list of databases,
 * using remainders to stay in range.
 */
#include "analysis/core/AutomaticChoice.h"

#include <QFileInfo>

namespace AutomaticChoice {

int drawCount(int von, int bis, quint32 draw)
{
    if (bis < von)
        return von;
    // 64 bits keep the negation of -2147483648 and the span from overflowing. With von 2, bis 5
    // and a draw read as -7, 7 % 4 is 3 and the result 5.
    const qint64 r = qint32(draw);
    const qint64 span = qint64(bis) - von + 1;
    return int(von + (r < 0 ? -r : r) % span);
}

QStringList chooseFiles(const QList<int> &values, const QStringList &files)
{
    QStringList chosen;
    if (files.isEmpty())
        return chosen;
    const quint32 count = quint32(files.size());
    // Read unsigned, a negative value cannot give a negative index: among 10 files, -1 becomes
    // 4294967295 and picks index 5.
    for (int value : values)
        chosen.append(files.at(int(quint32(value) % count)));
    return chosen;
}

QString foundMessage(const QStringList &chosenFiles)
{
    QString text = QStringLiteral("Es wurden folgende ") + QString::number(chosenFiles.size())
                   + QStringLiteral(" Datenbanken automatisch gefunden und markiert:\n\n");
    for (const QString &file : chosenFiles)
        text += QFileInfo(file).fileName() + QLatin1Char('\n');
    return text;
}

} // namespace AutomaticChoice
