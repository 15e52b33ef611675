#pragma once

#include <QString>
#include <QStringList>

// The image-analysis module's style sheet kept to the module's own widgets. A sheet set on the
// module reaches every widget whose parent chain passes through it, the dialogs and message
// boxes it parents included; these are to have the application's look. Every rule is therefore
// narrowed to the parts of the module's form (by object name): a selector "X" becomes
// "#area X" for each area, "QWidget#BildanalyseModul X" becomes "QWidget#BildanalyseModul #area X".
// Each selector gains the same one id, so the rules keep their order of precedence. Rules for the
// module widget itself, for menus and for tool tips stay as they are. Comments are dropped.
namespace ModuleSheetScope {

// The object names of the top-level parts of the module's form.
QStringList moduleAreas();

QString scoped(const QString &sheet, const QStringList &areas = moduleAreas());

} // namespace ModuleSheetScope
