// The welcome page: four equal columns (analyses, tools, clients, help) and the list of
// clients, the one whose folder changed last first; a click makes that client the current one.
#include "mainwindow/Camera.h"

#include "app/FixedSizeGrowth.h"
#include "app/Prompt.h"
#include "app/core/AppTypography.h"
#include "clients/Klient.h"
#include "clients/core/ClientFolders.h"
#include "mainwindow/WelcomeClientButtons.h"
#include "mainwindow/WelcomeColumns.h"
#include "mainwindow/core/WelcomeClientList.h"
#include "mainwindow/CameraForm.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Turns the client register into an ordered list of entries, shows it as buttons and arranges the
// cards of the page around it. updateLastModificationDates collects the entries, has their
// folders' keys read and stores the order in recentClientEntries. setupClientButtons passes a
// sorted list to the single WelcomeClientButtons and then lays out the cards, because the clients'
// column depends on the widest entry. A click comes back through onWelcomeClientClicked, which
// asks m_klient for the client by number or, without one, by name.
const char *const kClientButtonStyle =
    "QToolButton{border: 1px solid #b4b4b4;border-radius: 0px;background-color: transparent;color: rgb(86, 88, "
    "90);padding: 0px;}QToolButton:hover{ background-color: rgb(205, 205, 205); }";
// How many entries of the ordered list go into the log, one line each.
constexpr qsizetype kLoggedWelcomeEntries = 10;
} // namespace

void Camera::updateLastModificationDates()
{
    // Without m_klient the list is empty, and so is the order stored at the end.
    QList<WelcomeClientList::KeyedEntry> entries =
        welcomeEntriesOf(m_klient ? m_klient->getClientList() : QList<KlientStruct>());
    // Works on the entries in place and has to run before the ordering: welcomeEntriesOf leaves
    // each date null.
    WelcomeClientList::readFolderKeys(entries);
    orderWelcomeEntries(entries);
}

// Each entry holds the text made from name and number, a null date and the path of the client's
// folder. The order is still that of the register.
QList<WelcomeClientList::KeyedEntry> Camera::welcomeEntriesOf(const QList<KlientStruct> &clients)
{
    QList<WelcomeClientList::KeyedEntry> entries;
    entries.reserve(clients.size());
    // Looked up once: finding the documents folder reads the platform's settings each time.
    const QString root = ClientFolders::clientsRoot();
    for (const KlientStruct &client : clients)
        entries.append({WelcomeClientList::entry(client.nachname, client.vorname, client.nummer), QDateTime(),
                        ClientFolders::clientFolderPathIn(root, client.nachname, client.vorname)});
    return entries;
}

void Camera::orderWelcomeEntries(const QList<WelcomeClientList::KeyedEntry> &entries)
{
    // Replaces the former order as a whole; nothing is merged, so clients who have gone from the
    // register drop out.
    recentClientEntries = WelcomeClientList::orderNewestFirst(entries);
    // The first entries and how many follow: a register of a thousand clients would write a
    // thousand lines into the log with every change.
    const qsizetype logged = qMin<qsizetype>(recentClientEntries.size(), kLoggedWelcomeEntries);
    for (qsizetype i = 0; i < logged; ++i)
        qDebug() << "updateLastModificationDates" << WelcomeClientList::parseEntry(recentClientEntries.at(i)).text;
    // With 1000 clients the log gets ten names and "und 990 weitere"; with seven it gets seven
    // names and no closing line.
    if (recentClientEntries.size() > logged)
        qDebug() << "updateLastModificationDates" << "und" << (recentClientEntries.size() - logged) << "weitere";
}

// May run again and again, as setupClientButtons does with each new list: the sizes are set to
// fixed values rather than added to, and the WelcomeColumns object is made once and found again
// afterwards.
void Camera::layoutWelcomePage()
{
    if (auto *row = ui->horizontalLayout_49) {
        row->setAlignment(Qt::AlignTop);
        for (int i = 0; i < row->count(); ++i)
            row->setStretch(i, 1);
    }
    for (QBoxLayout *layout : {static_cast<QBoxLayout *>(ui->verticalLayout_48), static_cast<QBoxLayout *>(ui->verticalLayout_54),
                               static_cast<QBoxLayout *>(ui->verticalLayout_57), static_cast<QBoxLayout *>(ui->verticalLayout_59),
                               static_cast<QBoxLayout *>(ui->verticalLayout_61)}) {
        layout->setSpacing(24);
        layout->setAlignment(Qt::AlignTop);
    }
    for (QBoxLayout *layout : {static_cast<QBoxLayout *>(ui->verticalLayout_55), static_cast<QBoxLayout *>(ui->verticalLayout_56),
                               static_cast<QBoxLayout *>(ui->verticalLayout_62), static_cast<QBoxLayout *>(ui->verticalLayout_60)}) {
        layout->setAlignment(Qt::AlignTop);
        layout->setSpacing(0);
    }
    const QList<QWidget *> columns = {ui->widget_12, ui->widget_14, ui->widget_18, ui->widget_17};
    for (QWidget *column : columns)
        column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    for (QLabel *title : {ui->label_23, ui->label_24, ui->label, ui->label_26}) {
        title->setFixedHeight(40);
        title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        title->setContentsMargins(0, 0, 0, 0);
    }
    for (QToolButton *button : {ui->toolButton_gotoRadionikAnalyse, ui->toolButton_gotoFolgeAnalyse,
                                ui->toolButton_gotoResonanzAnalyse, ui->toolButton_gotoRadionikBild,
                                ui->toolButton_gotoDatenbankenEditor, ui->toolButton_gotoGlobaleSuche,
                                ui->toolButton_gotoInOut, ui->toolButton_gotoSynccenter, ui->toolButton_gotoPrint,
                                ui->toolButton_tutorialVideos})
        button->setFixedHeight(40);
    // The cards as high as the highest; where the row is narrow, the help card gives its room
    // to the clients' names.
    auto *cards = ui->widget_16->findChild<WelcomeColumns *>(QString(), Qt::FindDirectChildrenOnly);
    if (!cards) {
        // Passed as a function, not as a number, because the widest entry changes with the list;
        // before there is a list it counts as 0. The scroll bar is included so that it does not
        // cover the names: 180 for the widest entry, margins of 12 and 12 and a bar of 16 give
        // 220.
        const auto clientsNeed = [this] {
            const int widest = welcomeClientList ? welcomeClientList->widestNeed() : 0;
            const QMargins margins = ui->verticalLayout_61->contentsMargins();
            return widest + margins.left() + margins.right() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        };
        // Made a direct child of widget_16, which is where the search above looks for it;
        // widget_16 also deletes it.
        cards = new WelcomeColumns(ui->widget_16, ui->horizontalLayout_49,
                                   {{ui->verticalLayout_55, ui->widget_12},
                                    {ui->verticalLayout_56, ui->widget_14},
                                    {ui->verticalLayout_62, ui->widget_18},
                                    {ui->verticalLayout_60, ui->widget_17}},
                                   2, 3, 0, clientsNeed, ui->widget_16);
    }
    cards->arrange();
    // The search goes through all levels of the page, so tool buttons not named above get the same
    // height.
    for (QToolButton *button : ui->page_03_welcome->findChildren<QToolButton *>())
        button->setFixedHeight(40);
}

void Camera::fitWelcomePageToType()
{
    for (QToolButton *button : {ui->toolButton_gotoRadionikAnalyse, ui->toolButton_gotoFolgeAnalyse,
                                ui->toolButton_gotoResonanzAnalyse, ui->toolButton_gotoRadionikBild,
                                ui->toolButton_gotoDatenbankenEditor, ui->toolButton_gotoGlobaleSuche,
                                ui->toolButton_gotoInOut, ui->toolButton_gotoSynccenter, ui->toolButton_gotoPrint,
                                ui->toolButton_tutorialVideos}) {
        // The style sheet and its font reach a widget when it is polished. Measured earlier, the
        // button could report the width for another font.
        button->ensurePolished();
        button->setMinimumWidth(FixedSizeGrowth::toolButtonNeed(button).width());
    }
    // Larger type needs the room, so the side margins are halved: a scale of 1.25 gives 12, which
    // frees 24 pixels per column. The limit lies just above 1, so that a rounding error at normal
    // size still gives 24.
    const int around = detectFontScale() > 1.001 ? 12 : 24;
    for (QBoxLayout *column : {static_cast<QBoxLayout *>(ui->verticalLayout_55), static_cast<QBoxLayout *>(ui->verticalLayout_56),
                               static_cast<QBoxLayout *>(ui->verticalLayout_62), static_cast<QBoxLayout *>(ui->verticalLayout_60)}) {
        // Starts from the present margins, so top and bottom stay as they are.
        QMargins margins = column->contentsMargins();
        margins.setLeft(around);
        margins.setRight(around);
        column->setContentsMargins(margins);
    }
}

// Makes the list on the first call and returns the same one later. The result is null when
// widget_15 has no vertical box layout, so callers have to check it.
WelcomeClientButtons *Camera::welcomeClientButtons()
{
    auto *holder = qobject_cast<QVBoxLayout *>(ui->widget_15->layout());
    if (!holder)
        return nullptr;
    // The pointer alone is not enough: a list that is no longer in this layout is replaced by a
    // new one.
    if (welcomeClientList && holder->indexOf(welcomeClientList) >= 0)
        return welcomeClientList;

    auto *list = new WelcomeClientButtons(ui->widget_15);
    list->setAccessibleName(tr("Klienten"));
    list->setFrameShape(QFrame::NoFrame);
    list->setLineWidth(0);
    list->setContentsMargins(0, 0, 0, 0);
    list->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; margin: 0; padding: 0; }"
                                       "QScrollArea > QWidget > QWidget { margin: 0; padding: 0; }"));
    list->viewport()->setContentsMargins(0, 0, 0, 0);
    // The buttons' look is given once, by the list, not by each button.
    list->widget()->setStyleSheet(QStringLiteral("* { background: transparent;  border: 0px solid white; }")
                                  + QString::fromLatin1(kClientButtonStyle));
    connect(list, &WelcomeClientButtons::clientChosen, this, &Camera::onWelcomeClientClicked);
    // Has to come before addWidget, or the new list would be cleared away with the old contents.
    clearLayout(holder);
    holder->addWidget(list);
    // A child made while its parent is already visible stays hidden until it is shown.
    list->show();
    welcomeClientList = list;
    return list;
}

// Passes the names on in the given order and does no sorting. If there is no list to fill, the
// page is still laid out.
void Camera::setupClientButtons(const QStringList &sortedNames)
{
    // A button for each client in view; the others are made as the list scrolls. The cards
    // then give the clients' column the room of the longest name.
    if (WelcomeClientButtons *list = welcomeClientButtons())
        list->setEntries(sortedNames);
    // Has to follow setEntries, because the clients' column is measured from the entries in the
    // list.
    layoutWelcomePage();
    // The page takes the list's new room at once, and the buttons their widths.
    if (QLayout *page = ui->page_03_welcome->layout())
        page->activate();
}

void Camera::onWelcomeClientClicked(const QString &text, int number)
{
    if (!m_klient) {
        Prompt::warning(this, QStringLiteral("Fehler"), tr("Klient pointer is null!"));
        return;
    }
    // A number names one client even when two share a name, so it goes first. Zero or less means
    // the entry carries no number, and the name has to do.
    if (number > 0) {
        m_klient->useClientByNumber(number);
        return;
    }
    QString nachname;
    QString vorname;
    // The two names are used only if the split succeeds; otherwise the user sees the text in
    // question and the current client stays.
    if (!WelcomeClientList::splitName(text, &nachname, &vorname)) {
        Prompt::warning(this, QStringLiteral("Fehler"), tr("Name format is incorrect: ") + text);
        return;
    }
    m_klient->useClientByName(nachname, vorname);
}
