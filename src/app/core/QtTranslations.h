#pragma once

// Qt's own texts in German: the file, print and print-preview dialogs, the standard buttons and
// the context menus of text fields. Debian ships them as qt_de.qm (with qtbase_de.qm and the
// other module catalogues) in Qt's translation folder; without them Qt's texts stay English.
namespace QtTranslations {

// Installs Qt's German catalogue once; true when it is installed. A missing catalogue is not an
// error: the call returns false and leaves a line in the log.
bool installGerman();

// Takes Qt's German catalogue away again (the English display).
void remove();

} // namespace QtTranslations
