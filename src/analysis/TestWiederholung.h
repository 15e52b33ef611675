#pragma once

#include <QList>
#include <QWidget>

// The follow-up analysis window. Its lists and charts come later; this class carries the
// signals the main window connects.
class TestWiederholung : public QWidget
{
    Q_OBJECT

public:
    explicit TestWiederholung(QWidget *parent = nullptr);

signals:
    void signalTestWiederholungAnCamera(int anzahl);
    void signalToIndicateThatTestwiederholungIsClosing();

public slots:
    void signalWhenProcessTestWiederholungFinished(QList<int> list);
};
