#pragma once

class QWidget;

// Tells the practitioner that settings could not be saved (the file kept its old state): a
// failure during the run in a box as soon as the event loop is free, one at the end of a run
// (or one the run could no longer show) at the next start.
namespace SettingsFailureNotice {

// Installs the reporter of SettingsFile that shows failures during the run.
void install();
// Shows the failure that an earlier run kept, if any; nothing while the program is ending.
void showLastRun(QWidget *parent);

} // namespace SettingsFailureNotice
