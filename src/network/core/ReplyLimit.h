#pragma once

#include <QString>

class QNetworkReply;

// Bounds what a reply from the server may hold in memory: a reply that announces a longer body
// than its limit is ended at once, one whose body grows past it is ended when it does. The
// reply then finishes with an error, and ServerProtocol::errorText gives the German reason.
// (Downloaded files are bounded by DownloadReceiver, which writes them to disk.)
namespace ReplyLimit {

// The largest list of the account's files (16 MiB, far above any real list) and the largest
// short answer, a token or a line of text (1 MiB); tests set small ones.
qint64 listLimit();
void setListLimit(qint64 bytes);
qint64 answerLimit();
void setAnswerLimit(qint64 bytes);

// Watches the reply from now on; call it right after the request is sent.
void apply(QNetworkReply *reply, qint64 limit);

// Ends the reply for its size, as apply() does: for a caller that takes the body as it arrives
// (the reply then holds little) and counts it itself.
void endForSize(QNetworkReply *reply, qint64 limit);

// Why the reply was ended for its size; empty when it was not.
QString problem(const QNetworkReply *reply);

} // namespace ReplyLimit
