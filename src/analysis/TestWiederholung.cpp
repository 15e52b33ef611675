#include "analysis/TestWiederholung.h"

TestWiederholung::TestWiederholung(QWidget *parent)
    : QWidget(parent)
{
}

void TestWiederholung::signalWhenProcessTestWiederholungFinished(QList<int> list)
{
    Q_UNUSED(list)
}
