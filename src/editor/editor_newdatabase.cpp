// A new, empty remedy database in the root of the databases folder, opened in the editor.
#include "editor/Editor.h"
#include "ui_Editor.h"

#include "app/Prompt.h"
#include "databases/core/ProDatabaseFormat.h"
#include "editor/core/EditorTableSql.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Runs from the name prompt to the optional switch in one pass. Each check that fails returns
// early, so the trees, the signal and the switch question are reached only once
// createEmptyDatabase() has reported Created.
void Editor::newDatabaseButtonclicked()
{
    bool ok = false;
    const QString answer =
        Prompt::getText(this, tr("New database."), tr("Categories name:"), QLineEdit::Normal, QString(), &ok);
    // Trimmed before the test, so an answer of blanks alone ends here silently, just like a
    // cancelled prompt.
    const QString name = answer.trimmed();
    if (!ok || name.isEmpty())
        return;
    if (refuseDatabaseName(name))
        return;

    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Qivo/Databases");
    // The trimmed name becomes the file name: " Test " gives ".../Qivo/Databases/Test.pro".
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".pro");
    if (!QDir(folder).exists()) {
        qDebug() << "Erstelle den Ordner: " << folder;
        // mkpath() also creates missing parents, so this works when "Qivo" itself is not there
        // yet.
        if (!QDir().mkpath(folder)) {
            Prompt::critical(this, tr("Fehler"), tr("Konnte den Ordner für die Datenbank nicht erstellen."));
            return;
        }
    }
    // Has to come before the creation, so that a database already using this name is not passed to
    // createEmptyDatabase().
    if (isExistingRegularFile(path)) {
        PromptMessage box;
        box.text = tr("File exists!\n\nPlease choose another name.");
        Prompt::message(box);
        return;
    }

    // The milliseconds keep the connection name distinct from that of an earlier call.
    const QString connection = QStringLiteral("EditorNewDb_%1").arg(QDateTime::currentMSecsSinceEpoch());
    QString error;
    switch (EditorSql::createEmptyDatabase(path, connection, &error)) {
    case EditorSql::NewDatabaseResult::OpenFailed:
        Prompt::critical(this, tr("Cannot open database"),
                         tr("Unable to establish the database connection.\nError: %1").arg(error), QMessageBox::Cancel);
        return;
    case EditorSql::NewDatabaseResult::CreateFailed:
    case EditorSql::NewDatabaseResult::InsertFailed:
        qDebug() << "Fehler beim Erstellen der Datenbank:" << error;
        Prompt::critical(this, tr("Cannot create database"),
                         tr("The database could not be created.\nError: %1").arg(error));
        return;
    case EditorSql::NewDatabaseResult::Created:
        break;
    }

    addDatabaseFileToTrees(path);
    emit signalEditor_databaseFileAdded(path);
    // The canonical path has symbolic links resolved and can differ from `path`, for example when
    // Documents is a link; the plain spelling is tried next.
    QTreeWidgetItem *item = findItemByPath(editorTreeRoot, QFileInfo(path).canonicalFilePath());
    if (!item)
        item = findItemByPath(editorTreeRoot, path);
    if (item)
        itemClicked(item, 0);

    PromptMessage question;
    question.icon = QMessageBox::Question;
    question.title = QStringLiteral("Datenbank wechseln");
    question.text = QStringLiteral("Neue Datenbank wurde erstellt. Möchten Sie in die neue Datenbank wechseln?");
    question.customButtons = {{QStringLiteral("Ja"), QMessageBox::YesRole}, {QStringLiteral("Abbruch"), QMessageBox::NoRole}};
    question.defaultCustomButton = 0;
    // Button 0 is "Ja"; with any other answer the new database stays listed but is not switched
    // to.
    if (Prompt::message(question).customButton == 0 && path.contains(QLatin1String(".pro")))
        switchToDatabase(path);
}
