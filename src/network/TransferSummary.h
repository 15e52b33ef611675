#pragma once

#include <QtGlobal>

class TransferReport;
class QWidget;

// The one message at the end of a download or upload run (TransferReport): a warning that says
// what happened and names the first few files, every file in its detail; nothing when every
// file was transferred.
namespace TransferSummary {

void show(const TransferReport &report, qsizetype total, QWidget *parent = nullptr);

} // namespace TransferSummary
