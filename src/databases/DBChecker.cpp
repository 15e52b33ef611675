#include "databases/DBChecker.h"

#include "widgets/PlainProgressLabel.h"

#include "app/core/OutsideText.h"

#include "app/Prompt.h"
#include "app/core/BackgroundWork.h"
#include "databases/core/ProDatabaseCheck.h"
#include "databases/core/ProDatabaseRepair.h"
#include "databases/core/ProFileCollector.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QSqlDatabase>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// Where the text of a check box begins: past its indicator and the room beside it.
int checkBoxTextIndent(QCheckBox *box)
{
    box->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
}

} // namespace

DBChecker::DBChecker(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Check databases"));
    resize(780, 640);
    setMinimumSize(560, 360);
    setStyleSheet(QStringLiteral(
        "QCheckBox::indicator { width: 16px; height: 16px; margin-right: 6px; }"
        "QCheckBox::indicator:unchecked { border: 1.5px solid #d1d9e0; border-radius: 3px; background-color: #ffffff; }"
        "QCheckBox::indicator:checked { image: url(:/resources/images/tick_checked.png); border: 1.5px solid #0969da; border-radius: 3px; background-color: #0969da; }"));

    m_layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Databases are grouped by what you can do.\nThe finding is shown below the file name."), this);
    intro->setWordWrap(true);
    m_layout->addWidget(intro);
    resultArea = new QScrollArea(this);
    resultArea->setAccessibleName(tr("Befunde"));
    resultArea->setWidgetResizable(true);
    m_layout->addWidget(resultArea);
}

DBChecker::~DBChecker() = default;

QWidget *DBChecker::messageParent()
{
    return parentWidget() ? parentWidget() : this;
}

void DBChecker::scanDatabases(const QString &folder)
{
    if (scanning)
        return;
    scanning = true;
    clearResults();
    hide();
    m_findings.scanRoot = folder;

    // The walk gives events a turn between slices; the progress dialog shows once it takes
    // longer than one slice, so a small tree is listed without it, as before.
    std::unique_ptr<QProgressDialog> progress;
    auto showProgress = [this, &progress] {
        if (progress)
            return;
        progress = std::make_unique<QProgressDialog>(messageParent());
        // The label names each database file as it is checked: plain text.
        usePlainProgressLabel(progress.get());
        progress->setLabelText(tr("Checking databases..."));
        progress->setCancelButtonText(tr("Cancel"));
        progress->setRange(0, 0);
        progress->setWindowModality(Qt::ApplicationModal);
        progress->setMinimumDuration(0);
        progress->show();
    };
    ProFileCollector collector(folder);
    while (!collector.step(walkSliceMs)) {
        showProgress();
        QCoreApplication::processEvents();
        if (progress->wasCanceled()) {
            // Nothing was checked yet: the scan ends without a verdict.
            progress->close();
            scanning = false;
            return;
        }
    }

    const QStringList files = collector.files();
    if (!files.isEmpty()) {
        showProgress();
        progress->setRange(0, int(files.size()));
        // The files are checked one after the other on a thread of their own while the window
        // paints; Cancel ends the scan after the file in hand, and what was checked is listed.
        std::vector<DbCheckResult> results(size_t(files.size()));
        std::atomic_int checked {0};
        std::atomic_bool stop {false};
        const auto label = [&files](int i) {
            return tr("Checking: %1").arg(QFileInfo(files.at(qMin(i, int(files.size()) - 1))).fileName());
        };
        progress->setLabelText(label(0));
        int shown = 0;
        BackgroundWork::run(
            [&] {
                for (int i = 0; i < files.size() && !stop.load(); ++i) {
                    results[size_t(i)] = checkDatabaseFile(files.at(i));
                    checked.store(i + 1);
                }
            },
            [&](bool) {
                if (progress->wasCanceled())
                    stop.store(true);
                const int now = checked.load();
                if (now != shown && !stop.load()) {
                    shown = now;
                    progress->setLabelText(label(now));
                    progress->setValue(now);
                }
                return true;
            });
        for (int i = 0; i < checked.load(); ++i) {
            m_findings.scannedFiles << files.at(i);
            m_findings.store(files.at(i), results.at(size_t(i)));
        }
    }
    if (progress)
        progress->close();
    progress.reset();
    scanning = false;
    showResults();
}

void DBChecker::setWalkSliceMs(int milliseconds)
{
    walkSliceMs = qMax(0, milliseconds);
}

bool DBChecker::isInDatabasesFolder(const QString &path) const
{
    return isInsideFolder(path, m_findings.scanRoot);
}

void DBChecker::dropSectionWidget()
{
    repairBoxes.clear();
    deleteBoxes.clear();
    noteBoxes.clear();
    // The section widget may hold the button whose click led here; it goes once that returns.
    if (QWidget *old = resultArea->takeWidget())
        old->deleteLater();
}

void DBChecker::clearResults()
{
    m_findings.clear();
    dropSectionWidget();
}

void DBChecker::showResults()
{
    dropSectionWidget();
    const QStringList faulty = m_findings.faultyPaths();
    if (faulty.isEmpty()) {
        hide();
        Prompt::information(messageParent(), tr("Result"), tr("No faulty databases found."), QMessageBox::Ok);
        return;
    }

    QStringList repair, remove, notes;
    for (const QString &path : faulty) {
        switch (dbCheckSectionFor(m_findings.findingKind(path))) {
        case DbCheckSection::Delete: remove << path; break;
        case DbCheckSection::Repair: repair << path; break;
        case DbCheckSection::Notes: notes << path; break;
        }
    }

    auto *layout = new QVBoxLayout;
    layout->setSpacing(8);
    bool first = true;
    auto add = [&](const QString &title, const QString &description, const QString &button, const QStringList &paths,
                   DbCheckSection section) {
        if (paths.isEmpty())
            return;
        if (!first)
            layout->addSpacing(18);
        first = false;
        addResultSection(layout, title, description, button, paths, section);
    };
    add(tr("Repair"), tr("These files can be repaired without losing data."), tr("Repair selected"), repair,
        DbCheckSection::Repair);
    add(tr("Delete"), tr("These files are damaged and cannot be restored."), tr("Delete selected"), remove,
        DbCheckSection::Delete);
    add(tr("Notes"), tr("These files can be read. Nothing is lost if they stay."), tr("Delete selected"), notes,
        DbCheckSection::Notes);
    layout->addStretch();

    auto *sections = new QWidget;
    sections->setLayout(layout);
    resultArea->setWidget(sections);
    // The findings begin where their boxes' names do, as the window's style draws the boxes.
    for (QLabel *finding : sections->findChildren<QLabel *>())
        if (auto *box = qobject_cast<QCheckBox *>(finding->buddy()))
            finding->setContentsMargins(checkBoxTextIndent(box), 0, 0, 0);
    show();
    raise();
    activateWindow();
}

void DBChecker::addResultSection(QVBoxLayout *layout, const QString &title, const QString &description,
                                 const QString &buttonText, const QStringList &paths, DbCheckSection section)
{
    if (paths.isEmpty())
        return;
    auto *titleLabel = new QLabel(title);
    QFont bold = titleLabel->font();
    bold.setWeight(QFont::Bold);
    titleLabel->setFont(bold);
    layout->addWidget(titleLabel);
    auto *descriptionLabel = new QLabel(description);
    descriptionLabel->setWordWrap(true);
    layout->addWidget(descriptionLabel);

    BoxMap &boxes = section == DbCheckSection::Repair ? repairBoxes
                  : section == DbCheckSection::Delete ? deleteBoxes
                                                      : noteBoxes;
    bool anyBox = false;
    for (const QString &path : paths) {
        const QString name = m_findings.displayPath(path);
        const QString finding = m_findings.findingTexts(path).join(QStringLiteral("; "));
        if (section == DbCheckSection::Notes && (m_findings.findingKind(path) & Locked)) {
            // Paths and findings name files: plain text.
            auto *label = new QLabel;
            label->setTextFormat(Qt::PlainText);
            label->setText(name + QStringLiteral(" \u2014 ") + finding);
            label->setWordWrap(true);
            label->setToolTip(OutsideText::toolTip(path));
            layout->addWidget(label);
            continue;
        }
        // The box bears the file's name; its finding (a list of missing columns, the database's
        // own error) wraps below it, in line with the name, at any width of the window and size
        // of type.
        auto *box = new QCheckBox(name);
        box->setToolTip(OutsideText::toolTip(path));
        box->setAccessibleDescription(finding);
        layout->addWidget(box);
        auto *findingLabel = new QLabel;
        findingLabel->setTextFormat(Qt::PlainText);
        findingLabel->setText(finding);
        findingLabel->setWordWrap(true);
        findingLabel->setToolTip(OutsideText::toolTip(path));
        findingLabel->setBuddy(box);
        layout->addWidget(findingLabel);
        boxes.insert(path, box);
        anyBox = true;
    }
    if (!anyBox)
        return;
    // The window's own style draws the button with its frame: a sheet of its own would take it.
    auto *button = new QPushButton(buttonText);
    button->setFlat(section == DbCheckSection::Notes);
    layout->addWidget(button);
    switch (section) {
    case DbCheckSection::Repair:
        connect(button, &QPushButton::clicked, this, &DBChecker::repairSelectedDatabases);
        break;
    case DbCheckSection::Delete:
        connect(button, &QPushButton::clicked, this, &DBChecker::deleteSelectedDatabases);
        break;
    case DbCheckSection::Notes:
        connect(button, &QPushButton::clicked, this, &DBChecker::deleteSelectedNotices);
        break;
    }
}

void DBChecker::deleteSelectedDatabases()
{
    deleteCheckedFiles(deleteBoxes);
}

void DBChecker::deleteSelectedNotices()
{
    deleteCheckedFiles(noteBoxes);
}

void DBChecker::deleteCheckedFiles(const BoxMap &boxes)
{
    // A copy: finishing the action rebuilds the window and empties the box maps.
    const BoxMap checked = boxes;
    int deleted = 0;
    for (auto it = checked.cbegin(); it != checked.cend(); ++it) {
        if (!it.value() || !it.value()->isChecked())
            continue;
        // The folder may have changed since the scan: a file that now lies elsewhere, through
        // a link, is not touched.
        if (!isInDatabasesFolder(it.key())) {
            qDebug() << "Not deleted, outside the databases folder:" << it.key();
            continue;
        }
        if (!deleteProDatabaseFiles(it.key())) {
            qDebug() << "Failed to delete database:" << it.key();
            continue;
        }
        m_findings.forget(it.key());
        ++deleted;
    }
    if (deleted > 0)
        finishAction(false, {});
}

void DBChecker::repairSelectedDatabases()
{
    const BoxMap checked = repairBoxes;
    QStringList errors;
    bool handled = false;
    for (auto it = checked.cbegin(); it != checked.cend(); ++it) {
        if (!it.value() || !it.value()->isChecked())
            continue;
        handled = true;
        const QString &path = it.key();
        QString error;
        if (isInDatabasesFolder(path)) {
            error = repairDatabase(path, m_findings.results.value(path).flags);
            m_findings.store(path, checkDatabaseFile(path));
        } else {
            // The folder changed since the scan: a file that now lies elsewhere, through a
            // link, is neither rewritten nor read; it keeps its finding.
            error = tr("outside the databases folder");
        }
        if (!error.isEmpty()) {
            qDebug() << "Database repair failed:" << path << error;
            errors << m_findings.displayPath(path) + QStringLiteral(" \u2014 ") + error;
        }
    }
    if (handled)
        finishAction(true, errors);
}

void DBChecker::finishAction(bool repaired, const QStringList &errors)
{
    if (!errors.isEmpty())
        Prompt::warning(messageParent(), tr("Result"), tr("Could not repair:\n%1").arg(errors.join(QLatin1Char('\n'))),
                        QMessageBox::Ok);
    if (!m_findings.faultyPaths().isEmpty()) {
        showResults();
    } else {
        clearResults();
        if (errors.isEmpty())
            Prompt::information(messageParent(), tr("Result"),
                                repaired ? tr("Repair finished.") : tr("All faulty databases were deleted."),
                                QMessageBox::Ok);
        close();
    }
    emit dbCheckerFished();
}

void DBChecker::closeDatabase()
{
    const QString name = QStringLiteral("qt_sql_default_connection");
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}
