#pragma once

#include <QString>

class QNetworkReply;

// Ends a request that keeps the user waiting although bytes still come: the transfer time-out
// (ServerProtocol) only catches silence, and a server that sends one byte a second would keep
// a request running for ever. A short request (the list of the account's files, the code check,
// a removal, a restore, the answer to an upload) must be answered whole within a deadline; a
// download must bring a minimum number of bytes in every window of time. A reply ended so
// finishes with an error, and ServerProtocol::errorText gives the German reason. The user's
// Cancel (ServerProtocol::abortByUser) works as before.
namespace ReplyDeadline {

// The deadline of a short answer (60000 ms); tests set a short one.
int answerDeadlineMs();
void setAnswerDeadlineMs(int ms);

// The least a download must bring in each window (60 KiB in 60000 ms, one KiB a second);
// tests set other values.
qint64 minimumBytesPerWindow();
int rateWindowMs();
void setMinimumRate(qint64 bytes, int windowMs);

// The reply must have finished answerDeadlineMs() from now. Call it right after the request is
// sent.
void apply(QNetworkReply *reply);
// An upload: the deadline counts from the moment the request's body has gone out whole, so
// a large file may take as long as it needs while it is sent.
void applyAfterUpload(QNetworkReply *reply);
// A download: ended when a window passes with fewer bytes than the minimum.
void applyMinimumRate(QNetworkReply *reply);

// Why the reply was ended by a deadline or for its rate; empty when it was not.
QString problem(const QNetworkReply *reply);

} // namespace ReplyDeadline
