/*
 * Builds a progress line as bytes and writes it to standard output, choosing between a percentage
 * bar and a moving marker by whether the total is at least 1.
 */
#include "sending/core/ConsoleProgressBar.h"

#include <algorithm>
#include <cstdio>

QByteArray ConsoleProgressBar::line() const
{
    const QByteArray text = label.toLocal8Bit();
    if (total >= 1) {
        // One '#' stands for two percent and '>' for an odd one: 51 gives 25 '#' and a '>', padded
        // with 24 spaces.
        const qint64 percent = current * 100 / total;
        QByteArray bar(int(std::max<qint64>(percent / 2, 0)), '#');
        if (percent % 2 != 0)
            bar += '>';
        // "\r[%-50s] %3d%% %s     "
        QByteArray out = "\r[" + bar;
        if (bar.size() < 50)
            out += QByteArray(50 - bar.size(), ' ');
        out += "] " + QByteArray::number(int(percent)).rightJustified(3, ' ') + "% " + text + "     ";
        return out;
    }
    const int p = tick % 48;
    return "\r[" + QByteArray(std::max(p - 1, 0), ' ') + "###" + QByteArray(std::min(p + 3, 50), ' ') + "]      "
           + text + "      ";
}

void ConsoleProgressBar::printLine()
{
    ++tick;
    const QByteArray out = line();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

void ConsoleProgressBar::finish()
{
    std::fputc('\n', stdout);
    std::fflush(stdout);
    // Any total below 1 selects the marker, which also keeps zero out of the division.
    total = -1;
    tick = 0;
    current = 0;
}
