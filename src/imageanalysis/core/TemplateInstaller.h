#pragma once

#include <QString>

// The folders of the image templates: "Glimora" for the templates the user saves, and the older
// "Radionikbilder", which also receives the templates built into the program.

// <Documents>/Qivo/Glimora, created when missing.
QString glimoraUserTemplatesFolder();

// The folder the template open and save dialogs start in: Glimora once it holds a file, else
// Radionikbilder when that exists, else Glimora. Glimora is created on every call.
QString glimoraTemplatesFolder();

// <Documents>/Qivo/Radionikbilder, created when missing (a failure is not reported).
QString radionikbilderFolder();

// Copies every template of the resource folder ":/glimoratemplates" ("*.glimora", "*.radbild")
// into Radionikbilder where a file of that name is missing. Failures are not reported.
void installBuiltinTemplates();

// Copies one template into Radionikbilder unless a file of that name is there already (an
// edited template is never overwritten). True when the file exists afterwards.
bool installBuiltinTemplate(const QString &resourcePath, const QString &fileName);
