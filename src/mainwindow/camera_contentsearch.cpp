// The content searches of the filing page: the search buttons of the tabs "2 Data from
// Database" and "3 Data from storage", and the search over the saved files of one kind.
#include "mainwindow/Camera.h"

#include "analysis/core/ContentSearch.h"
#include "analysis/core/SourceTreeFiles.h"
#include "app/core/BackgroundWork.h"
#include "app/Prompt.h"
#include "mainwindow/SearchProgressDialog.h"
#include "mainwindow/CameraForm.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTreeWidget>

#include <atomic>

void Camera::runAblageDatabaseSearch()
{
    const QString text = ui->lineEdit_ablageDatabaseSearch ? ui->lineEdit_ablageDatabaseSearch->text() : QString();
    const QStringList hits = searchDatabasesForText(this, text);
    if (hits.isEmpty())
        return;
    const QStringList chosen = showAnalysisDbSearchDialog(
        this, hits,
        tr("Folgende Datenbanken enthalten die von Ihnen gesuchte Zeichenkette. Wählen Sie die aus, deren Einträge Sie "
           "anzeigen möchten."));
    if (chosen.isEmpty())
        return;
    showAblageDatabaseSearchHits(chosen);
    openFirstSourceTreeHit(ui->treeWidget_ablageWertVonDatenbank, &Camera::onItemClickedAblageValueFromDatabase);
}

void Camera::runAblageSavedDataSearch()
{
    const QString text = ui->lineEdit_ablageSavedDataSearch ? ui->lineEdit_ablageSavedDataSearch->text() : QString();
    const QStringList hits = searchSavedDataForText(text);
    if (hits.isEmpty())
        return;
    const QStringList chosen = showAnalysisDbSearchDialog(
        this, hits,
        tr("Folgende Sicherungen enthalten die von Ihnen gesuchte Zeichenkette. Wählen Sie die aus, deren Einträge Sie "
           "anzeigen möchten."));
    if (chosen.isEmpty())
        return;
    // The hits of a search stand until the next kind, filter or search; a refresh lists the
    // whole tree again.
    savedDataListingFilter.clear();
    showAblageSavedDataSearchHits(chosen);
    openFirstSourceTreeHit(ui->treeWidget_loadSavedData, &Camera::onItemClickedAblageLoadSavedData);
}

void Camera::openFirstSourceTreeHit(QTreeWidget *tree, void (Camera::*load)(QTreeWidgetItem *, int))
{
    QTreeWidgetItem *root = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
    if (root && root->childCount() > 0) {
        tree->setCurrentItem(root->child(0));
        (this->*load)(root->child(0), 0);
    }
}

bool Camera::acceptSearchText(QWidget *parent, const QString &title, const QString &trimmed)
{
    switch (checkSearchText(trimmed)) {
    case SearchTextCheck::Empty:
        Prompt::information(parent, title, tr("Bitte geben Sie einen Suchbegriff ein."));
        return false;
    case SearchTextCheck::TooShort:
        Prompt::information(parent, title, tr("Die Suche sollte mindestens 3 Zeichen enthalten."));
        return false;
    case SearchTextCheck::Ok:
        break;
    }
    return true;
}

QStringList Camera::searchSavedDataForText(const QString &text)
{
    const QString title = tr("Sicherungssuche");
    const QString trimmed = text.trimmed();
    if (!acceptSearchText(this, title, trimmed))
        return {};
    // A search asked for while this one runs (a button pressed behind the progress box by an
    // accessibility tool) takes its place, and so does another kind of saved data chosen: this
    // one then ends without a result.
    const int generation = ++savedDataSearchGeneration;
    const QString root = savedDataFolderPath();
    const auto superseded = [this, generation, root] {
        return generation != savedDataSearchGeneration || root != savedDataFolderPath();
    };

    QString kind = tr("Analysen");
    if (savedDataCategory == QLatin1String("Destination_Target_Files"))
        kind = tr("Sendungen");
    else if (savedDataCategory == QLatin1String("Ablagen"))
        kind = tr("Ablagen");

    // A year's saved files are ten thousand and more: they are listed and read aside while the
    // box shows how far the search is and keeps its "Abbruch" within reach.
    QStringList files;
    QStringList hits;
    {
        SearchProgressDialog progress(this, title, tr("Durchsuche %1 …").arg(kind), 0);
        progress.show();
        std::atomic_bool stop{false};
        std::atomic_int position{0};
        bool reading = false;
        const auto watch = [&](bool finished) {
            if (progress.cancelled() || superseded())
                stop = true;
            else if (reading && !finished)
                progress.setStep(position.load(), files.at(position.load()));
            return true;
        };
        BackgroundWork::run([&] { files = collectFilesBelow(root, QStringLiteral("*.json")); }, watch);
        if (stop || superseded())
            return {};
        if (!files.isEmpty()) {
            progress.setCount(int(files.size()));
            reading = true;
            BackgroundWork::run(
                [&] {
                    for (qsizetype i = 0; i < files.size() && !stop; ++i) {
                        position = int(i);
                        if (savedDataFileMatchesWords(files.at(i), trimmed, root))
                            hits << files.at(i);
                    }
                },
                watch);
            if (stop || superseded())
                return {};
            progress.finish();
        }
    }
    if (files.isEmpty()) {
        Prompt::information(this, title, tr("Es wurden keine Sicherungen gefunden."));
        return {};
    }
    if (hits.isEmpty())
        Prompt::information(this, title, tr("Keine Sicherung enthält die gesuchte Zeichenkette."));
    return hits;
}

QString Camera::searchProgressText(const QLabel *label, int position, int count, const QString &path)
{
    QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        name = path;
    const int width = label ? qMax(120, label->width() - 8) : 120;
    const QFontMetrics metrics = label ? label->fontMetrics() : QFontMetrics(QFont());
    return QString::number(position) + QStringLiteral(" / ") + QString::number(count) + QStringLiteral("\n\n")
           + metrics.elidedText(name, Qt::ElideMiddle, width);
}
