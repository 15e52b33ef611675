// The welcome page: four equal columns (analyses, tools, clients, help) and the list of
// clients, the one whose folder changed last first; a click makes that client the current one.
#include "mainwindow/Camera.h"

#include "app/FixedSizeGrowth.h"
#include "app/Prompt.h"
#include "app/core/AppTypography.h"
#include "clients/Klient.h"
#include "clients/core/ClientFolders.h"
#include "mainwindow/WelcomeColumns.h"
#include "mainwindow/core/WelcomeClientList.h"
#include "ui_Camera.h"
#include "widgets/ShortenedToolButton.h"

#include <QHash>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char *const kClientButtonStyle =
    "QToolButton{border: 1px solid #b4b4b4;border-radius: 0px;background-color: transparent;color: rgb(86, 88, "
    "90);padding: 0px;}QToolButton:hover{ background-color: rgb(205, 205, 205); }";
// The entry a client button was made for.
const char *const kWelcomeEntryProperty = "welcomeEntry";
// How many entries of the ordered list go into the log, one line each.
constexpr qsizetype kLoggedWelcomeEntries = 10;
} // namespace

void Camera::updateLastModificationDates()
{
    QList<WelcomeClientList::KeyedEntry> entries =
        welcomeEntriesOf(m_klient ? m_klient->getClientList() : QList<KlientStruct>());
    WelcomeClientList::readFolderKeys(entries);
    orderWelcomeEntries(entries);
}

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
    recentClientEntries = WelcomeClientList::orderNewestFirst(entries);
    // The first entries and how many follow: a register of a thousand clients would write a
    // thousand lines into the log with every change.
    const qsizetype logged = qMin<qsizetype>(recentClientEntries.size(), kLoggedWelcomeEntries);
    for (qsizetype i = 0; i < logged; ++i)
        qDebug() << "updateLastModificationDates" << WelcomeClientList::parseEntry(recentClientEntries.at(i)).text;
    if (recentClientEntries.size() > logged)
        qDebug() << "updateLastModificationDates" << "und" << (recentClientEntries.size() - logged) << "weitere";
}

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
        const auto clientsNeed = [this] {
            int widest = 0;
            for (const QToolButton *button : ui->widget_15->findChildren<QToolButton *>())
                widest = qMax(widest, button->sizeHint().width());
            const QMargins margins = ui->verticalLayout_61->contentsMargins();
            return widest + margins.left() + margins.right() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        };
        cards = new WelcomeColumns(ui->widget_16, ui->horizontalLayout_49,
                                   {{ui->verticalLayout_55, ui->widget_12},
                                    {ui->verticalLayout_56, ui->widget_14},
                                    {ui->verticalLayout_62, ui->widget_18},
                                    {ui->verticalLayout_60, ui->widget_17}},
                                   2, 3, 0, clientsNeed, ui->widget_16);
    }
    cards->arrange();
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
        button->ensurePolished();
        button->setMinimumWidth(FixedSizeGrowth::toolButtonNeed(button).width());
    }
    const int around = detectFontScale() > 1.001 ? 12 : 24;
    for (QBoxLayout *column : {static_cast<QBoxLayout *>(ui->verticalLayout_55), static_cast<QBoxLayout *>(ui->verticalLayout_56),
                               static_cast<QBoxLayout *>(ui->verticalLayout_62), static_cast<QBoxLayout *>(ui->verticalLayout_60)}) {
        QMargins margins = column->contentsMargins();
        margins.setLeft(around);
        margins.setRight(around);
        column->setContentsMargins(margins);
    }
}

QVBoxLayout *Camera::welcomeClientListLayout()
{
    auto *holder = qobject_cast<QVBoxLayout *>(ui->widget_15->layout());
    if (!holder)
        return nullptr;
    if (welcomeClientScroll && holder->indexOf(welcomeClientScroll) >= 0 && welcomeClientScroll->widget())
        return qobject_cast<QVBoxLayout *>(welcomeClientScroll->widget()->layout());

    auto *scroll = new QScrollArea(ui->widget_15);
    // The list scrolls down only: a long name is shortened on its button, not scrolled to.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setLineWidth(0);
    scroll->setContentsMargins(0, 0, 0, 0);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; margin: 0; padding: 0; }"
                                         "QScrollArea > QWidget > QWidget { margin: 0; padding: 0; }"));
    scroll->viewport()->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    // The buttons' look is given once, by the list, not by each of a thousand buttons.
    content->setStyleSheet(QStringLiteral("* { background: transparent;  border: 0px solid white; }")
                           + QString::fromLatin1(kClientButtonStyle));
    auto *list = new QVBoxLayout;
    list->setSpacing(24);
    list->setContentsMargins(0, 0, 0, 0);
    list->addStretch(1);
    content->setLayout(list);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignTop);
    clearLayout(holder);
    holder->addWidget(scroll);
    welcomeClientScroll = scroll;
    welcomeButtonEntries.clear();
    welcomeButtonsPlaced = 0;
    welcomeSpareButtons.clear();
    return list;
}

QToolButton *Camera::makeWelcomeClientButton(const QString &entry)
{
    const WelcomeClientList::Button parsed = WelcomeClientList::parseEntry(entry);
    // As wide as its column lets it be, the whole name in its tool tip when it is shortened. It
    // joins the list when it is placed.
    auto *button = new ShortenedToolButton(parsed.text);
    button->setProperty("klientNummer", parsed.number);
    button->setProperty(kWelcomeEntryProperty, entry);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(40);
    connect(button, &QToolButton::clicked, this,
            [this, text = parsed.text, number = parsed.number] { onWelcomeClientClicked(text, number); });
    return button;
}

void Camera::setupClientButtons(const QStringList &sortedNames)
{
    layoutWelcomePage();
    QVBoxLayout *list = welcomeClientListLayout();
    if (!list)
        return;
    // The list stays from one call to the next: a button is made for a new entry only, one
    // whose entry is gone is removed, and the others move to their new places.
    if (sortedNames == welcomeButtonEntries && welcomeButtonsPlaced == sortedNames.size()
        && welcomeSpareButtons.isEmpty())
        return;
    bool madeBefore = !welcomeSpareButtons.isEmpty();
    while (list->count() > 0) {
        QLayoutItem *item = list->takeAt(list->count() - 1);
        if (auto *button = qobject_cast<QToolButton *>(item->widget())) {
            welcomeSpareButtons[button->property(kWelcomeEntryProperty).toString()].prepend(button);
            madeBefore = true;
        }
        delete item;
    }
    list->addStretch(1);
    welcomeButtonEntries = sortedNames;
    welcomeButtonsPlaced = 0;
    welcomeButtonsReordered = madeBefore;
    placeWelcomeClientButtons(++welcomeButtonsGeneration);
}

void Camera::placeWelcomeClientButtons(int generation)
{
    QVBoxLayout *list = welcomeClientScroll && welcomeClientScroll->widget()
                            ? qobject_cast<QVBoxLayout *>(welcomeClientScroll->widget()->layout())
                            : nullptr;
    if (generation != welcomeButtonsGeneration || !list)
        return;
    // A hundred new buttons at a time: a register of a thousand clients is built over a few
    // turns of the event loop, the first of them filling the page.
    constexpr int kMadeAtOnce = 100;
    const bool firstTurn = welcomeButtonsPlaced == 0;
    // Showing a button in a shown list lays the whole list out again: the list is laid out once,
    // after all of this turn's buttons are in it.
    list->setEnabled(false);
    const auto layOut = [list] {
        list->setEnabled(true);
        list->activate();
    };
    int made = 0;
    QWidget *previous = welcomeButtonsPlaced > 0 ? list->itemAt(welcomeButtonsPlaced - 1)->widget() : nullptr;
    while (welcomeButtonsPlaced < welcomeButtonEntries.size()) {
        const QString &entry = welcomeButtonEntries.at(welcomeButtonsPlaced);
        QToolButton *button = nullptr;
        if (auto spare = welcomeSpareButtons.find(entry); spare != welcomeSpareButtons.end()) {
            while (!button && !spare->isEmpty())
                button = spare->takeFirst();
            if (spare->isEmpty())
                welcomeSpareButtons.erase(spare);
        }
        if (!button) {
            if (made == kMadeAtOnce)
                break;
            button = makeWelcomeClientButton(entry);
            ++made;
        }
        list->insertWidget(welcomeButtonsPlaced, button);
        button->show();
        // The buttons' order among the content's children and in the Tab chain follows the
        // list, as screen readers and the keyboard walk them. Buttons made in one turn in the
        // list's order are in that order already.
        if (welcomeButtonsReordered)
            button->raise();
        if (previous && (welcomeButtonsReordered || !firstTurn))
            QWidget::setTabOrder(previous, button);
        previous = button;
        ++welcomeButtonsPlaced;
    }
    if (welcomeButtonsPlaced < welcomeButtonEntries.size()) {
        // Buttons that wait for their place are not shown meanwhile.
        for (const QList<QPointer<QToolButton>> &waiting : std::as_const(welcomeSpareButtons)) {
            for (QToolButton *button : waiting) {
                if (button)
                    button->hide();
            }
        }
        layOut();
        QMetaObject::invokeMethod(
            this, [this, generation] { placeWelcomeClientButtons(generation); }, Qt::QueuedConnection);
        return;
    }
    layOut();
    for (const QList<QPointer<QToolButton>> &gone : std::as_const(welcomeSpareButtons)) {
        for (QToolButton *button : gone) {
            if (!button)
                continue;
            button->hide();
            // Out of the list at once; deleted later, as it may be the button whose click led here.
            button->setParent(nullptr);
            button->deleteLater();
        }
    }
    welcomeSpareButtons.clear();
}

void Camera::onWelcomeClientClicked(const QString &text, int number)
{
    if (!m_klient) {
        Prompt::warning(this, QStringLiteral("Fehler"), tr("Klient pointer is null!"));
        return;
    }
    if (number > 0) {
        m_klient->useClientByNumber(number);
        return;
    }
    QString nachname;
    QString vorname;
    if (!WelcomeClientList::splitName(text, &nachname, &vorname)) {
        Prompt::warning(this, QStringLiteral("Fehler"), tr("Name format is incorrect: ") + text);
        return;
    }
    m_klient->useClientByName(nachname, vorname);
}
