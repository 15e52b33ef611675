#include "editor/Editor.h"
#include "ui_Editor.h"

#include "databases/DBChecker.h"

#include <QStandardPaths>

Editor::Editor(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Editor)
{
    ui->setupUi(this);
    m_dbChecker = new DBChecker(this);
    connect(m_dbChecker, &DBChecker::dbCheckerFished, this, &Editor::handleFinishFromDBChecker);
}

Editor::~Editor()
{
    delete ui;
}

void Editor::on_pushButton_checkDatabases_clicked()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                         + QStringLiteral("/Qivo/Databases");
    if (!folder.isEmpty())
        m_dbChecker->scanDatabases(folder);
}

void Editor::handleFinishFromDBChecker()
{
    populateTreeWidget();
    populateTreeWidgetFolderOperations();
}

void Editor::refreshTreeWidgets()
{
    populateTreeWidget();
    populateTreeWidgetFolderOperations();
}

// The editor's database tree and folder-operations tree come with the full editor; until
// then there is nothing to refill.
void Editor::populateTreeWidget()
{
}

void Editor::populateTreeWidgetFolderOperations()
{
}

void Editor::getFotoFromCamera(QImage foto, QString modus)
{
    if (modus != QLatin1String("fotoFuerDatenbankGlobal") && modus != QLatin1String("fotoFuerDatenbankEintrag"))
        return;
    qDebug("%s: not available yet (%s, %dx%d)", Q_FUNC_INFO, qPrintable(modus), foto.width(), foto.height());
}
