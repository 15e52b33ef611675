/*
 * Manages a folder of HTML snippets and passes a chosen one on through a signal. The list model
 * holds the bare file names, and each action joins the entry to blockFolder() and works on the
 * file itself, so the folder is the only store. Creating and deleting reload the list afterwards.
 * Taking a block over sends its HTML first and then closes the window, and closeEvent() follows
 * with an empty text.
 */
#include "app/core/DataFilePath.h"
#include "documents/TextBlock.h"
#include "ui_TextBlock.h"

#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/ConfinedTextDocument.h"
#include "app/core/FileWriting.h"
#include "app/core/SafeFileNames.h"
#include "sending/core/HtmlBytes.h"
#include "widgets/NewBlockDialog.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QStringListModel>

TextBlock::TextBlock(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::TextBlock)
{
    ui->setupUi(this);
    ui->textBrowser->setDocument(new ConfinedTextDocument(ui->textBrowser));
    // The window frees itself once closed, so whoever opens it must not use the pointer after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    m_model = new QStringListModel(this);
    ui->listView->setModel(m_model);
    // Creates missing parent folders too; without the folder the first new block could not be
    // written.
    QDir().mkpath(blockFolder());
    loadTextBlocks();
    setWindowTitle(tr("TextBlock"));
    // The list and the new and delete buttons are bound by their names.
    connect(ui->toolButton_uebernahme, &QToolButton::clicked, this, &TextBlock::on_pushButton_uebernahme_clicked);
    connect(ui->quitButton, &QToolButton::clicked, this, &TextBlock::verlassen);
}

TextBlock::~TextBlock()
{
    delete ui;
}

QString TextBlock::blockFolder()
{
    return AppPaths::folder(AppPaths::Folder::Textblocks) + QLatin1Char('/');
}

bool TextBlock::isValidBlockName(const QString &name)
{
    // The name becomes part of a path in blockFolder(), so it must not be able to lead out of that
    // folder.
    return SafeFileNames::isPlainName(name) && !name.contains(QLatin1Char(':'));
}

void TextBlock::loadTextBlocks()
{
    const QDir folder(blockFolder());
    // The entries keep their suffix, "Gruss.html" for example, because the other methods append
    // them to blockFolder() unchanged.
    m_model->setStringList(folder.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Unsorted));
}

bool TextBlock::readBlock(const QString &entry, QString *html) const
{
    DataFilePath::ReadFailure failure;
    const QByteArray bytes = DataFilePath::readWhole(blockFolder() + entry, DataFilePath::kRecordSizeLimit, &failure);
    // On failure *html is left untouched, so callers must check the result before using it.
    if (failure != DataFilePath::ReadFailure::None)
        return false;
    *html = decodeHtmlBytes(bytes);
    return true;
}

void TextBlock::on_listView_clicked(const QModelIndex &index)
{
    const QString entry = index.data().toString();
    QString html;
    if (!readBlock(entry, &html)) {
        Prompt::warning(this, tr("Error"), tr("Failed to load the block text."));
        qDebug() << "Failed to open file for reading.";
        return;
    }
    qDebug() << "Loaded text:" << entry << html.size() << "characters";
    ui->textBrowser->setHtml(html);
}

void TextBlock::on_addRowButton_textblock_clicked()
{
    NewBlockDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.blockName();
    const QString html = dialog.blockText();
    if (name.isEmpty() || html.isEmpty()) {
        Prompt::warning(this, tr("Warning"), tr("Block name or text cannot be empty."));
        return;
    }
    // Checked before the path is built, because the name goes into it as typed.
    if (!isValidBlockName(name)) {
        Prompt::warning(this, tr("Warning"),
                        tr("A block name must not contain \"/\", \"\\\" or \":\" and must not be \".\" or \"..\"."));
        return;
    }
    qDebug() << "Adding new block with name:" << name;
    const QString path = blockFolder() + name + QStringLiteral(".html");
    // An existing block is refused rather than overwritten: "Gruss" is turned down while
    // "Gruss.html" is there.
    if (QFile::exists(path)) {
        Prompt::warning(this, tr("Warning"), tr("A block with this name already exists."));
        return;
    }
    // The result is the reason for a failure; an empty one means the block was written.
    const QString failure = FileWriting::write(path, html.toUtf8(), QIODevice::Text);
    if (!failure.isEmpty()) {
        Prompt::warning(this, tr("Error"), tr("Failed to save the new block.") + QStringLiteral("\n\n") + failure);
        qDebug() << "Failed to open file for writing." << failure;
        return;
    }
    qDebug() << "File saved at:" << path;
    loadTextBlocks();
}

void TextBlock::on_deleteRowButton_textblock_clicked()
{
    const QModelIndexList selected = ui->listView->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        Prompt::warning(this, tr("Warning"), tr("No block selected."));
        return;
    }
    const QString path = blockFolder() + selected.first().data().toString();
    if (!QFile::exists(path)) {
        Prompt::warning(this, tr("Error"), tr("File does not exist."));
        return;
    }
    // Any answer other than Yes, closing the question included, keeps the file.
    if (Prompt::question(this, tr("Delete Block"), tr("Are you sure you want to delete the selected block?"),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    if (const QString reason = FileWriting::removeEntry(path); !reason.isEmpty()) {
        Prompt::warning(this, tr("Error"), tr("Failed to delete the block.") + QStringLiteral("\n\n") + reason);
        return;
    }
    Prompt::information(this, tr("Info"), tr("Block deleted successfully."));
    loadTextBlocks();
    // The preview may still show the deleted block.
    ui->textBrowser->clear();
}

void TextBlock::on_pushButton_uebernahme_clicked()
{
    const QModelIndex current = ui->listView->currentIndex();
    if (!current.isValid()) {
        Prompt::warning(this, tr("Warning"), tr("No block selected."));
        return;
    }
    QString html;
    // Reads the file instead of taking the preview's text: the current entry can move by keyboard,
    // while the preview follows clicks only.
    if (!readBlock(current.data().toString(), &html)) {
        Prompt::warning(this, tr("Error"), tr("Failed to load the block text."));
        return;
    }
    // Must come before close(), whose closeEvent() sends the empty text that has to be the last
    // one.
    emit aendereWasInTextEdit(html);
    close();
}

void TextBlock::verlassen()
{
    emit aendereWasInTextEdit(QString());
    close();
}

void TextBlock::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return)
        on_pushButton_uebernahme_clicked();
}

void TextBlock::closeEvent(QCloseEvent *event)
{
    // Also reached when the window is closed by its title bar, so the editor comes forward then
    // too. An empty text makes TextEdit::inTextEditAendern() insert nothing.
    emit aendereWasInTextEdit(QString());
    event->accept();
}
