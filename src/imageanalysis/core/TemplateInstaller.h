#pragma once

#include <QString>

// Copies the image templates built into the resources (":/glimoratemplates") into the data
// folder's Radionikbilder where a file of that name is missing. Failures are not reported.
void installBuiltinTemplates();

// Copies one template file; false when it could not be written.
bool installTemplateFile(const QString &sourcePath, const QString &targetPath);
