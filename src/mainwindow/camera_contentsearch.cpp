// The content searches of the filing page: the search buttons of the tabs "2 Data from
// Database" and "3 Data from storage", and the search over the saved files of one kind.
#include "mainwindow/Camera.h"

#include "analysis/core/ContentSearch.h"
#include "app/Prompt.h"
#include "mainwindow/SearchProgressDialog.h"
#include "ui_Camera.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTreeWidget>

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
    const QStringList files = collectAllSavedDataFiles();
    if (files.isEmpty()) {
        Prompt::information(this, title, tr("Es wurden keine Sicherungen gefunden."));
        return {};
    }

    QString kind = tr("Analysen");
    if (savedDataCategory == QLatin1String("Destination_Target_Files"))
        kind = tr("Sendungen");
    else if (savedDataCategory == QLatin1String("Ablagen"))
        kind = tr("Ablagen");

    const QString root = savedDataFolderPath();
    QStringList hits;
    {
        SearchProgressDialog progress(this, title, tr("Durchsuche %1 …").arg(kind), int(files.size()));
        progress.show();
        for (int i = 0; i < files.size(); ++i) {
            progress.showStep(i, files.at(i));
            if (progress.cancelled())
                return {};
            if (savedDataFileMatchesWords(files.at(i), trimmed, root))
                hits << files.at(i);
        }
        progress.finish();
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
