#include "editor/core/XlsxSheetWriter.h"

#include "app/core/FileWriting.h"
#include "editor/core/XlsxHelperProtocol.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

const char kHelperName[] = "qivo-xlsxwriter";
// The cells go to the helper in pieces of this size; the pipe holds less, so the writer's
// memory stays small whatever the sheet's size.
constexpr qsizetype kPieceBytes = 256 * 1024;
// Guards against a helper that does not answer at all; a working one answers at once. Closing
// the workbook takes as long as packing the sheet does, and is waited for whole.
constexpr int kAnswerMs = 60 * 1000;

// The helper beside the program, else where the build put it (tests run from their folder).
QString xlsxHelperProgram()
{
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kHelperName);
    if (QFileInfo(beside).isExecutable())
        return beside;
#ifdef QIVO_XLSX_HELPER
    const QString built = QString::fromUtf8(QIVO_XLSX_HELPER);
    if (QFileInfo(built).isExecutable())
        return built;
#endif
    return QString();
}

void appendNumber(QByteArray *bytes, quint32 value)
{
    bytes->append(reinterpret_cast<const char *>(&value), sizeof value);
}

void appendText(QByteArray *bytes, const QByteArray &text)
{
    appendNumber(bytes, quint32(text.size()));
    bytes->append(text);
}

} // namespace

XlsxSheetWriter::XlsxSheetWriter(const QString &targetPath, const QString &sheetName)
    : m_target(targetPath)
    , m_temporary(FileWriting::temporaryPathFor(targetPath))  // the library writes the file itself
{
    const QString program = xlsxHelperProgram();
    auto helper = std::make_unique<QProcess>();
    // Its reports come on its standard output; what it says on standard error goes to ours.
    helper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!program.isEmpty())
        helper->start(program, {});
    if (program.isEmpty() || !helper->waitForStarted(kAnswerMs)) {
        m_error = FileWriting::failureText(
            m_target, QCoreApplication::translate("FileWriting", "das Hilfsprogramm %1 für Excel-Dateien ließ sich nicht starten")
                          .arg(QLatin1String(kHelperName)));
        m_temporary.clear();
        return;
    }
    m_helper = std::move(helper);
    appendText(&m_pending, QFile::encodeName(m_temporary));
    appendText(&m_pending, sheetName.toUtf8());
    Report report;
    if (!send() || !awaitReport(&report, kAnswerMs) || report.word != "ready")
        fail(report);
}

XlsxSheetWriter::~XlsxSheetWriter()
{
    discard();
}

bool XlsxSheetWriter::writeText(int row, int column, const QString &text)
{
    if (!m_helper)
        return false;
    if (text.isEmpty())
        return true;
    if (row < 0 || column < 0) {
        Report outside;
        outside.word = "refused";
        outside.text = QStringLiteral("Worksheet row or column index out of range.");
        fail(outside);
        return false;
    }
    appendNumber(&m_pending, quint32(row));
    appendNumber(&m_pending, quint32(column));
    appendText(&m_pending, text.toUtf8());
    if (m_pending.size() < kPieceBytes)
        return true;
    Report report;
    const bool sent = send();
    m_output += m_helper->readAllStandardOutput();
    if (sent && !takeReport(&report))
        return true;
    // The helper refused a cell, or ended without a word.
    if (report.word.isEmpty())
        awaitReport(&report, kAnswerMs);
    fail(report);
    return false;
}

bool XlsxSheetWriter::send()
{
    if (m_helper->state() != QProcess::Running)
        return false;
    if (!m_pending.isEmpty() && m_helper->write(m_pending) != m_pending.size())
        return false;
    m_pending.clear();
    while (m_helper->bytesToWrite() > 0) {
        if (!m_helper->waitForBytesWritten(-1))
            return false;
    }
    return true;
}

bool XlsxSheetWriter::takeReport(Report *report)
{
    const qsizetype first = m_output.indexOf('\n');
    if (first < 0)
        return false;
    const QList<QByteArray> words = m_output.left(first).split(' ');
    if (words.value(0) == "ready") {
        report->word = "ready";
        m_output.remove(0, first + 1);
        return true;
    }
    const qsizetype second = m_output.indexOf('\n', first + 1);
    if (second < 0)
        return false;
    report->word = words.value(0);
    report->error = words.value(1).toInt();
    report->systemError = words.value(2).toInt();
    report->text = QString::fromUtf8(m_output.mid(first + 1, second - first - 1));
    m_output.remove(0, second + 1);
    return true;
}

bool XlsxSheetWriter::awaitReport(Report *report, int waitMs)
{
    for (;;) {
        m_output += m_helper->readAllStandardOutput();
        if (takeReport(report))
            return true;
        if (m_helper->state() == QProcess::NotRunning)
            return false;
        if (!m_helper->waitForReadyRead(waitMs) && m_helper->state() != QProcess::NotRunning)
            return false;  // no answer at all
    }
}

void XlsxSheetWriter::stopHelper()
{
    if (m_helper) {
        // The library makes the file only when it closes the workbook: a helper ended before
        // leaves nothing; a file it made is removed below.
        m_helper->kill();
        m_helper->waitForFinished(kAnswerMs);
        m_helper.reset();
    }
    m_pending.clear();
    m_output.clear();
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
    m_temporary.clear();
}

QString XlsxSheetWriter::failureReason(const Report &report) const
{
    // The library names its step ("ZIP_ERRNO"), not the cause: the folder is asked why it
    // refuses bytes now (a full disk, a size limit), else the system's reason is used.
    const QString refusal = FileWriting::refusalReason(m_target, 64 * 1024);
    if (!refusal.isEmpty())
        return refusal;
    if (report.systemError != 0)
        return FileWriting::reasonText(report.systemError);
    if (report.word.isEmpty())
        return QCoreApplication::translate("FileWriting", "das Hilfsprogramm %1 für Excel-Dateien brach ab")
            .arg(QLatin1String(kHelperName));
    if (report.word == "failed")
        return QCoreApplication::translate("FileWriting", "die Arbeitsmappe ließ sich nicht anlegen");
    return QCoreApplication::translate("FileWriting", "die Excel-Datei ließ sich nicht fertigstellen (%1)").arg(report.text);
}

void XlsxSheetWriter::fail(const Report &report)
{
    m_error = FileWriting::failureText(m_target, failureReason(report));
    stopHelper();
}

bool XlsxSheetWriter::commit()
{
    if (!m_helper)
        return false;
    appendNumber(&m_pending, XlsxHelperProtocol::kCommitRow);
    if (send())
        m_helper->closeWriteChannel();
    // Packing a large sheet takes its time; the helper ends after its report.
    Report report;
    awaitReport(&report, -1);
    m_helper->waitForFinished(kAnswerMs);
    const bool closed = report.word == "closed" && report.error == 0 && m_helper->exitStatus() == QProcess::NormalExit
                        && m_helper->exitCode() == 0;
    if (!closed) {
        fail(report);
        return false;
    }
    m_helper.reset();
    // Replaces the target only with the complete workbook; on failure the temporary file is gone.
    m_error = FileWriting::commitTemporary(m_temporary, m_target);
    m_temporary.clear();
    return m_error.isEmpty();
}

void XlsxSheetWriter::discard()
{
    stopHelper();
}
