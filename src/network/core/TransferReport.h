#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What one download or upload run left undone, told in one message when the run ends: each file
// that did not arrive or go up, with its reason, and, when the server could not be reached a
// few times in a row or refused the account's login, that the run stopped there and which files
// were not tried; after the user's cancel, how many were not tried. The message names the count
// and the first few files; every line stands in its detail (and in the log), so a run with
// thousands of failures still shows a box that fits the screen.
class QNetworkReply;

class TransferReport
{
public:
    enum class Direction { Download, Upload };
    // What a failure says beyond its file: nothing, that the server cannot be reached now, or
    // that it refuses the account's login (every further file would be refused the same way).
    enum class Cause { File, Unreachable, LoginRefused };
    // The cause of a failed request (ServerProtocol::isServerUnreachable, isLoginRefused).
    static Cause causeOf(const QNetworkReply *reply);

    // Failures in a row that say the server cannot be reached (ServerProtocol::isServerUnreachable)
    // end the run.
    static constexpr int kUnreachableInARow = 3;
    // Files named in the message itself; lines in its detail.
    static constexpr int kShownFiles = 5;
    static constexpr int kDetailLines = 1000;

    explicit TransferReport(Direction direction = Direction::Download);

    // A file that was not transferred, with the German reason and what it says beyond the file.
    void addFailure(const QString &fileName, const QString &reason, Cause cause = Cause::File);
    // A file transferred: a row of unreachable failures is broken.
    void addSuccess();
    // The run ends: as many unreachable failures in a row as end a run, or a refused login.
    bool endsRun() const;
    // The run ends before these files were tried (the server cannot be reached, or refuses the
    // login).
    void stop(const QStringList &untried);
    bool stopped() const { return m_stopped; }
    // The user cancelled the run: these files were not tried (the one under way first).
    void cancel(const QStringList &untried);
    bool cancelled() const { return m_cancelled; }
    qsizetype untried() const { return m_untried.size(); }

    bool isEmpty() const { return m_failures.isEmpty() && m_untried.isEmpty(); }
    // "name: reason", one line per failure, in the order they came.
    QStringList lines() const;
    // Files not transferred: failed and not tried.
    qsizetype notTransferred() const { return m_failures.size() + m_untried.size(); }

    // The message for a run of `total` files: its first line says what happened (no server
    // address), then the count and the first few files.
    QString text(qsizetype total) const;
    // Every failure and every file not tried, one per line, up to kDetailLines.
    QString details() const;

private:
    struct Failure
    {
        QString fileName;
        QString reason;
    };

    Direction m_direction;
    QList<Failure> m_failures;
    QStringList m_untried;
    QString m_lastUnreachable;
    QString m_loginRefused;  // the reason of a refused login
    int m_inARow = 0;
    bool m_stopped = false;
    bool m_cancelled = false;
};
