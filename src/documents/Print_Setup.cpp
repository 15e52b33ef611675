/*
 * Fills a form with the header, title, footer and logo templates used for printing and writes them
 * back when the user saves. Loading goes through the reload methods, which also record in m_unread
 * each template whose file is there but could not be read. Saving leaves the files named in
 * m_unread alone, so an empty field cannot overwrite a text the user never saw. Choosing or
 * removing a logo takes the logo off that list, as the user has then decided what is to become of
 * it. After saving, two signals pass on the logo settings and the change itself.
 */
#include "app/core/PictureIntake.h"
#include "app/core/PictureKind.h"
#include "documents/Print_Setup.h"

#include "app/ChosenPicture.h"
#include "app/Prompt.h"
#include "app/core/FileWriting.h"
#include "documents/core/PrintTemplates.h"
#include "ui_Print_Setup.h"
#include "widgets/ScreenReaderNames.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStandardPaths>
#include <QTextDocumentWriter>

namespace {

// Shows the template as HTML or as plain text, depending on what its content looks like. If
// reading fails, the field keeps what it had and false is returned for noteUnread().
bool putTemplateInto(QTextEdit *edit, const char *fileName)
{
    QString text;
    if (!PrintTemplates::readText(fileName, &text))
        return false;
    if (Qt::mightBeRichText(text))
        edit->setHtml(text);
    else
        edit->setPlainText(text);
    return true;
}

// A file at the path, readable or not.
bool present(const QString &path)
{
    // exists() follows a link and is false when the target is gone; isSymLink() makes such a link
    // count as present too.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Writes the bytes whole or not at all; the reason of a failure goes to `error`.
bool writeTemplateBytes(const char *fileName, const QByteArray &bytes, QString *error)
{
    // An empty string means success; any other text is the reason of the failure.
    const QString failure = FileWriting::write(PrintTemplates::path(fileName), bytes);
    if (!failure.isEmpty()) {
        qWarning() << "Could not open file for writing:" << PrintTemplates::path(fileName) << failure;
        if (error->isEmpty())
            *error = failure;  // the first failure, as the file named beside it
        return false;
    }
    return true;
}

// Converts the document in memory first, so a failed conversion does not touch the file. In that
// case `error` stays as it was, and the message may then name the file without a reason.
bool writeTemplateFrom(QTextEdit *edit, const char *fileName, const QByteArray &format, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QTextDocumentWriter writer(&buffer, format);
    if (!writer.write(edit->document()))
        return false;
    return writeTemplateBytes(fileName, bytes, error);
}

} // namespace

Print_Setup::Print_Setup(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Print_Setup)
{
    ui->setupUi(this);
    nameForScreenReaders({{ui->spinBox_pixelWidth, tr("Breite des Logos in Pixeln")},
                          {ui->checkBox_logoZentrieren, tr("Logo zentrieren")},
                          {ui->textEdit_Kopf, tr("Kopfzeile")},
                          {ui->textEdit_Ueberschrift, tr("Überschrift")},
                          {ui->textEdit_Fuss, tr("Fußzeile")}});
    // The form's background rule names this widget alone; a plain widget draws it only so.
    setAttribute(Qt::WA_StyledBackground, true);
    // The three text fields of the print texts fit a laptop's screen: half the form's margins
    // and spacing around them.
    ui->verticalLayout_6->setContentsMargins(12, 12, 12, 12);
    ui->verticalLayout_6->setSpacing(12);
    // Has to be set before reloadLogo(), which scales the preview to it. The value equals the
    // default of PrintBuildInput::logoWidth and holds until setPixelWidth() or the spin box
    // changes it.
    m_logoWidth = 480;
    reloadLogo();
    reloadHeader();
    reloadBottom();
    reloadTitle();
}

Print_Setup::~Print_Setup()
{
    delete ui;
}

// Removes the name before it may add it again, so repeated reloads leave no duplicates and a
// successful one clears the mark. A file that does not exist is not noted: saving may create it,
// while an existing unreadable one stays protected.
void Print_Setup::noteUnread(const char *fileName, bool read)
{
    const QString name = QString::fromLatin1(fileName);
    m_unread.removeAll(name);
    if (!read && present(PrintTemplates::path(fileName)))
        m_unread << name;
}

void Print_Setup::reloadLogo()
{
    m_logo = PrintTemplates::loadLogo();
    noteUnread(PrintTemplates::kLogo, !m_logo.isNull());
    if (!m_logo.isNull())
        ui->label_headerPicture->setPixmap(
            m_logo.scaled(m_logoWidth, ui->label_headerPicture->height(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The result of the read goes straight to noteUnread(), so field and mark are updated together;
// the footer and the title work the same way.
void Print_Setup::reloadHeader()
{
    noteUnread(PrintTemplates::kHeader, putTemplateInto(ui->textEdit_Kopf, PrintTemplates::kHeader));
}

void Print_Setup::reloadBottom()
{
    noteUnread(PrintTemplates::kBottom, putTemplateInto(ui->textEdit_Fuss, PrintTemplates::kBottom));
}

void Print_Setup::reloadTitle()
{
    noteUnread(PrintTemplates::kTitle, putTemplateInto(ui->textEdit_Ueberschrift, PrintTemplates::kTitle));
}

// The member is set directly as well, because the spin box reports no change when it already shows
// this value.
void Print_Setup::setPixelWidth(int width)
{
    m_logoWidth = width;
    ui->spinBox_pixelWidth->setValue(width);
}

void Print_Setup::setLogoZentriert(bool centred)
{
    m_logoZentriert = centred;
    ui->checkBox_logoZentrieren->setChecked(centred);
}

// Clears the label first, so a missing logo leaves no old picture behind.
void Print_Setup::showLogo()
{
    ui->label_headerPicture->clear();
    if (m_logo.isNull() || m_logo.width() <= 0)
        return;
    const int w = m_logoWidth;
    // Multiplies before dividing, as these are whole numbers: 800 by 200 at width 480 gives 480 *
    // 200 / 800 = 120, while 200 / 800 alone would be 0.
    ui->label_headerPicture->setPixmap(
        m_logo.scaled(w, w * m_logo.height() / m_logo.width(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Print_Setup::on_spinBox_pixelWidth_valueChanged(int value)
{
    m_logoWidth = value;
    if (!m_logo.isNull())
        showLogo();
}

void Print_Setup::on_pushButton_insertLogo_clicked()
{
    const QString path = Prompt::openFileName(this, tr("Open File"),
                                              QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                              PictureKind::fileDialogFilter());
    if (path.isEmpty())
        return;
    // A cancelled or unreadable choice keeps the logo there was.
    const QPixmap chosen = ChosenPicture::loadPixmap(this, path, PictureIntake::kLogoSide);
    if (chosen.isNull())
        return;
    m_logo = chosen;
    // The user has now chosen a logo, so saving may replace a file that could not be read before.
    m_unread.removeAll(QString::fromLatin1(PrintTemplates::kLogo));
    showLogo();
}

// Changes only the form; the file goes when the user saves. Taking the name off m_unread is what
// lets an unreadable logo file be deleted then.
void Print_Setup::on_pushButton_removeLogo_clicked()
{
    ui->label_headerPicture->clear();
    m_logo = QPixmap();
    m_unread.removeAll(QString::fromLatin1(PrintTemplates::kLogo));
}

// Writes the three texts and the logo one after the other, and a failure does not stop the rest.
// Only the path of the first failure is kept for the message.
void Print_Setup::on_pushButton_saveFuss_clicked()
{
    QDir().mkpath(PrintTemplates::folder());
    QString failed;
    QString reason;
    auto note = [&failed](bool ok, const char *fileName) {
        if (!ok && failed.isEmpty())
            failed = PrintTemplates::path(fileName);
    };
    // A template that could not be read keeps its file: the empty field does not replace it.
    const auto kept = [this](const char *fileName) { return m_unread.contains(QString::fromLatin1(fileName)); };
    if (!kept(PrintTemplates::kHeader))
        note(writeTemplateFrom(ui->textEdit_Kopf, PrintTemplates::kHeader, "html", &reason), PrintTemplates::kHeader);
    if (!kept(PrintTemplates::kBottom))
        note(writeTemplateFrom(ui->textEdit_Fuss, PrintTemplates::kBottom, "html", &reason), PrintTemplates::kBottom);
    if (!kept(PrintTemplates::kTitle))
        note(writeTemplateFrom(ui->textEdit_Ueberschrift, PrintTemplates::kTitle, "plaintext", &reason),
             PrintTemplates::kTitle);

    // Without a logo the file goes, so that no logo is printed any more.
    const QString logoPath = PrintTemplates::path(PrintTemplates::kLogo);
    bool logoWritten = false;
    // A logo left alone on purpose counts as written, so it does not show up as a failure; the
    // message names it among the unchanged templates instead.
    if (kept(PrintTemplates::kLogo)) {
        logoWritten = true;
    } else if (m_logo.isNull()) {
        // No file to begin with is a success too; only a file that cannot be removed counts as a
        // failure.
        logoWritten = !QFile::exists(logoPath) || QFile::remove(logoPath);
    } else {
        // At the size prints use, and only what the logo's reader takes back.
        const QString failure = PictureIntake::store(logoPath, m_logo.toImage(), PictureIntake::kLogoSide,
                                                     PictureIntake::Format::Png);
        logoWritten = failure.isEmpty();
        if (!logoWritten && reason.isEmpty())
            reason = failure;
    }
    note(logoWritten, PrintTemplates::kLogo);

    // Width and centring are not part of the template files, so they are sent on by signal, even
    // when a file could not be written.
    m_logoZentriert = ui->checkBox_logoZentrieren->isChecked();
    emit signal_savePrintSettingsInCamera(ui->spinBox_pixelWidth->value(), m_logoZentriert);

    // A failure takes precedence over the note on unread templates, so that note appears only when
    // each attempted write succeeded.
    if (failed.isEmpty() && !m_unread.isEmpty())
        Prompt::information(this, tr("Info"),
                            tr("Druckeinstellungen wurden gespeichert. Nicht lesbare Vorlagen bleiben unverändert: %1")
                                .arg(m_unread.join(QStringLiteral(", "))));
    else if (failed.isEmpty())
        Prompt::information(this, tr("Info"), tr("Druckeinstellungen wurden gespeichert."));
    else
        Prompt::information(this, tr("Info"),
                            tr("Could not write to file \"%1\"").arg(QDir::toNativeSeparators(failed))
                                + (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason));
    // Sent after the writing is done, so a receiver that reads the templates again finds the new
    // state.
    emit signal_printSettingsChanged();
}
