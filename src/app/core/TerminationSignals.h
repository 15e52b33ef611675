#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGINT (logout, shutdown, kill, Ctrl+C) as a Qt signal on the thread that made
// the object: the C handler only writes the signal's number into a pipe, whose reading end a
// socket notifier watches. While the object lives the signals no longer end the process;
// its destructor gives them their default action back. One object per process.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe or a handler could not be set up (the signals then keep their
    // default action).
    bool isInstalled() const { return m_installed; }

signals:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
    bool m_installed = false;
};
