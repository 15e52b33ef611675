#pragma once

// The databases folder of the test home, remedy databases in it, and an editor that opens them.

#include "../databases/ProFixture.h"

#include "app/core/AppPaths.h"
#include "editor/Editor.h"
#include "editor/core/ManifestModel.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QStringList>
#include <QTreeWidgetItem>
#include <QVariant>

namespace EditorFixture {

inline QString root()
{
    return AppPaths::folder(AppPaths::Folder::Databases);
}

inline QString at(const QString &name)
{
    return root() + QLatin1Char('/') + name;
}

// A complete database with an information row "Info" and the entries (column1, column2).
inline QString writeDatabase(const QString &name, const QList<QStringList> &entries = {{"Arnika", "eins"},
                                                                                        {"Kamille", "zwei"}},
                             const QString &table = QStringLiteral("table1"))
{
    const QString path = at(name);
    ProFixture::writeDatabase(path, table, entries, {QStringLiteral("Info"), QString(), QString()});
    return path;
}

// Opens the database as a click on its item in the editor's tree does.
inline bool openInEditor(Editor &editor, const QString &path)
{
    QTreeWidgetItem *item = editor.findItemByPath(editor.editorRoot(), QFileInfo(path).absoluteFilePath());
    if (!item)
        return false;
    editor.itemClicked(item, 0);
    return !editor.connectionName().isEmpty();
}

// The first column of every row of a statement on the file.
inline QVariantList column(const QString &path, const QString &sql)
{
    ProFixture::Db db(path);
    return db.column(sql);
}

// The child texts of a tree item, in order.
inline QStringList childTexts(const QTreeWidgetItem *item)
{
    QStringList texts;
    for (int i = 0; item && i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

} // namespace EditorFixture
