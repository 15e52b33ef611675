/*
 * Takes a first and a last name and accepts the dialog once both pass the checks. The constructor
 * sets the type and lets the layout, not the dialog, hold the least width; OK then leads to
 * validateAndAccept(), which either accepts or warns and leaves the dialog open. The getters trim,
 * so checks and callers see the same names.
 */
#include "widgets/NewClientNameDialog.h"
#include "ui_NewClientNameDialog.h"

#include "app/Prompt.h"
#include "app/core/AppTypography.h"
#include "clients/core/ClientFolders.h"
#include "widgets/WrappedLabelHeight.h"

#include <QApplication>

#include <cmath>

NewClientNameDialog::NewClientNameDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::NewClientNameDialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("Neuen Klienten anlegen"));

    QFont baseFont = QApplication::font();
    baseFont.setFamily(uiFontFamily());
    int baseSize = baseFont.pointSize();
    // A font set in pixels has a point size of -1; floor(-1 + 0.5) is -1, which the clamp raises
    // to 10.
    if (baseSize <= 0)
        baseSize = std::clamp(int(std::floor(baseFont.pointSizeF() + 0.5)), 10, 24);

    QFont infoFont = baseFont;
    infoFont.setPointSize(std::max(baseSize, 10));
    ui->labelInfo->setFont(infoFont);
    // Its lines keep their height at the dialog's width, whatever the type: the layout sets the
    // dialog's least size, which a least size of the dialog's own would hold at its first height.
    WrappedLabelHeight::keep(ui->labelInfo);
    // The strut takes over the form's least width, so it must be set before the next line clears
    // it.
    ui->verticalLayout_main->addStrut(minimumWidth());
    setMinimumSize(0, 0);
    ui->labelVorname->setFont(baseFont);
    ui->labelNachname->setFont(baseFont);
    ui->pushButtonOk->setFont(baseFont);
    ui->pushButtonCancel->setFont(baseFont);
    const QFont editFont = uiFont(baseSize, 400);
    ui->lineEditVorname->setFont(editFont);
    ui->lineEditNachname->setFont(editFont);

    connect(ui->pushButtonOk, &QPushButton::clicked, this, &NewClientNameDialog::validateAndAccept);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &NewClientNameDialog::reject);
    ui->lineEditVorname->setFocus(Qt::OtherFocusReason);
}

NewClientNameDialog::~NewClientNameDialog()
{
    delete ui;
}

QString NewClientNameDialog::vorname() const
{
    return ui->lineEditVorname->text().trimmed();
}

QString NewClientNameDialog::nachname() const
{
    return ui->lineEditNachname->text().trimmed();
}

bool NewClientNameDialog::containsForbiddenCharacter(const QString &name)
{
    // The rule is that of ClientFolders; the characters named in the warning are examples.
    return ClientFolders::hasForbiddenNameCharacter(name);
}

void NewClientNameDialog::validateAndAccept()
{
    const QString first = vorname();
    const QString last = nachname();

    if (first.isEmpty() || last.isEmpty()) {
        Prompt::warning(this, tr("Angaben unvollständig"),
                        tr("Bitte geben Sie sowohl Vor- als auch Nachnamen ein."));
        // With both names empty the focus goes to the first one.
        if (first.isEmpty())
            ui->lineEditVorname->setFocus(Qt::OtherFocusReason);
        else
            ui->lineEditNachname->setFocus(Qt::OtherFocusReason);
        return;
    }

    if (containsForbiddenCharacter(first) || containsForbiddenCharacter(last)) {
        Prompt::warning(this, tr("Ungültige Zeichen"),
                        tr("Vor- oder Nachname enthält Zeichen, die im Ordnernamen nicht erlaubt sind "
                           "(z. B. \\, /, :, *, ?, \", <, >, |)."));
        return;
    }

    // The fields take the trimmed names, so that they show what the getters return.
    ui->lineEditVorname->setText(first);
    ui->lineEditNachname->setText(last);
    accept();
}
