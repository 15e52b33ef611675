// Send-text templates: the one template file shared with the main window, its menu for a text
// field, storing, inserting and deleting templates.
#include "sending/Senden.h"

#include "analysis/core/AnalysisTemplates.h"
#include "app/Prompt.h"

#include <QCursor>
#include <QDebug>
#include <QMenu>
#include <QPointer>
#include <QTextEdit>

using AnalysisTemplates::Store;

namespace {

// A menu label shows "&" as it is instead of as a shortcut mark.
QString sendenTemplateLabel(QString name)
{
    // QMenu reads a single "&" as a shortcut mark and draws "&&" as one "&", so a template named
    // "A & B" becomes the label "A && B". The result is for display only and is no key into the
    // stored templates.
    return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// Nothing is kept in this class: every caller works on what the store returns at that moment.
QJsonObject Senden::loadTemplateJSONObjectSenden()
{
    return AnalysisTemplates::load(Store::SendTexts);
}

// Call this before any change. Saving and deleting write the whole object back, which would put
// other content in place of a file that could not be read.
bool Senden::templateFileCanBeWritten()
{
    if (!AnalysisTemplates::hasUnreadableFile(Store::SendTexts))
        return true;
    showMessage(tr("The template file cannot be read:\n%1\n\nIt was left unchanged. Please repair or remove it.")
                    .arg(AnalysisTemplates::filePath(Store::SendTexts)));
    return false;
}

void Senden::on_saveTemplateTriggeredSenden(QString text)
{
    if (!templateFileCanBeWritten())
        return;
    bool ok = false;
    // The first 100 characters of the text are offered as the name. A cancelled prompt or an empty
    // name ends the save without touching the file.
    const QString name =
        Prompt::getText(this, tr("Name of template"), tr("Name the template"), QLineEdit::Normal, text.left(100), &ok);
    if (!ok || name.isEmpty())
        return;
    // Loaded only after the prompt has closed, so the new entry is added to the current templates.
    // A template that already has this name is replaced by the insert.
    QJsonObject templates = loadTemplateJSONObjectSenden();
    templates.insert(name, text);
    QString error;
    if (!AnalysisTemplates::write(Store::SendTexts, templates, QStringLiteral("Couldn't open save file."), &error))
        showMessage(tr("The template could not be saved.") + QStringLiteral("\n\n") + error);
}

void Senden::on_deleteTemplateTriggeredSenden(QString string)
{
    qDebug() << "in on_deleteTemplateTriggered, mit " + string;
    if (!templateFileCanBeWritten())
        return;
    QJsonObject templates = loadTemplateJSONObjectSenden();
    // Removing a name that is not there changes nothing, yet the object is still written back.
    templates.remove(string);
    QString error;
    if (!AnalysisTemplates::write(Store::SendTexts, templates, QStringLiteral("Couldn't open save file."), &error))
        showMessage(tr("The template could not be deleted.") + QStringLiteral("\n\n") + error);
}

// The text goes in at the cursor as plain text, so markup in a template appears literally. A name
// without an entry yields an empty string.
void Senden::on_templateChoosenToLoadSenden(QString string, QTextEdit *edit)
{
    if (edit)
        edit->insertPlainText(loadTemplateJSONObjectSenden().value(string).toString());
}

void Senden::templateEditorButtonClicked(QTextEdit *edit)
{
    // The menu runs its own event loop, during which the field may be destroyed. The guarded
    // pointer then turns null and the actions below do nothing.
    QPointer<QTextEdit> field(edit);
    QMenu menu(edit);
    applyMenuStyle(&menu);
    const QStringList names = loadTemplateJSONObjectSenden().keys();
    for (const QString &name : names) {
        // The action captures the raw name, not its label: the label has doubled ampersands and
        // would miss the entry.
        connect(menu.addAction(sendenTemplateLabel(name)), &QAction::triggered, this, [this, name, field] {
            if (field)
                on_templateChoosenToLoadSenden(name, field);
        });
    }
    menu.addAction(QStringLiteral("- - - - - - - - -"));
    connect(menu.addAction(tr("Save template")), &QAction::triggered, this, [this, field] {
        if (field)
            on_saveTemplateTriggeredSenden(field->toPlainText());
    });
    QMenu *deleteMenu = menu.addMenu(tr("Delete template"));
    applyMenuStyle(deleteMenu);
    for (const QString &name : names) {
        connect(deleteMenu->addAction(sendenTemplateLabel(name)), &QAction::triggered, this,
                [this, name] { on_deleteTemplateTriggeredSenden(name); });
    }
    // The menu opens 150 pixels left of the field's bottom right corner: a corner at (800, 400)
    // gives (650, 400). Without a field, the mouse position takes the corner's place.
    const QPoint corner = edit ? edit->mapToGlobal(edit->rect().bottomRight()) : QCursor::pos();
    menu.exec(corner - QPoint(150, 0));
}
