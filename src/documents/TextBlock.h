#pragma once

#include <QModelIndex>
#include <QString>
#include <QWidget>

class QStringListModel;

namespace Ui {
class TextBlock;
}

// The library of text blocks of the rich-text editor: reusable HTML snippets, one file each in
// Templates/Textblocks. It lists the blocks, previews the one clicked, creates blocks through
// the new-block dialog, deletes them and hands the current block's HTML to the editor that
// opened it. Whatever closes the window, it sends an empty text last, which brings the editor
// back to the front.
class TextBlock : public QWidget
{
    Q_OBJECT

public:
    explicit TextBlock(QWidget *parent = nullptr);
    ~TextBlock() override;

    // <Documents>/Qivo/Templates/Textblocks/
    static QString blockFolder();
    // A name the user may give a block: not empty, no "/", "\", ":" or NUL, not "." or "..".
    static bool isValidBlockName(const QString &name);

    Ui::TextBlock *form() const { return ui; }

signals:
    void aendereWasInTextEdit(QString text);

public slots:
    void loadTextBlocks();
    void on_listView_clicked(const QModelIndex &index);
    void on_addRowButton_textblock_clicked();
    void on_deleteRowButton_textblock_clicked();
    void verlassen();

public:
    // The take-over button and the Return key (connected in code: no widget bears its name).
    void on_pushButton_uebernahme_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The decoded HTML of the block file; false when it cannot be read.
    bool readBlock(const QString &entry, QString *html) const;

    Ui::TextBlock *ui;
    QStringListModel *m_model = nullptr;
};
