#pragma once

#include <QByteArray>
#include <QString>

// A text progress line on standard output: "[####>   ]  51% label" while the total is known,
// a moving "###" marker while it is not. Each line starts with a carriage return, so on a
// terminal it overwrites the one before; finish() ends the line.
class ConsoleProgressBar
{
public:
    ConsoleProgressBar() = default;

    void setLabel(const QString &text) { label = text; }
    void setProgress(qint64 currentValue, qint64 totalValue)
    {
        current = currentValue;
        total = totalValue;
    }
    // Advances the tick and prints the line.
    void printLine();
    // Prints a line break, flushes, and returns to the indeterminate state (the label stays).
    void finish();

    // The line printLine() prints for the current tick.
    QByteArray line() const;

private:
    QString label;
    qint64 current = 0;
    qint64 total = -1;
    int tick = 0;
};
