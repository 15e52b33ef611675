#pragma once

#include <QString>

// Removing a file of the work area where what follows depends on whether it went: a record
// whose file stays keeps its row, a template converted to the newer format tells when its old
// file stays beside the new one.
namespace FileRemoval {

// Removes the file or link `path` (never a folder). Empty when it is gone (also when it was gone
// already), else why it stays, in German words as FileWriting::readReasonText() gives them
// ("an ihrer Stelle steht ein Ordner", "keine Berechtigung", ...).
QString removeFile(const QString &path);

} // namespace FileRemoval
