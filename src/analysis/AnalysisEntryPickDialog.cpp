/*
 * Lets the user tick entries of a list and hands back the IDs of the ticked ones. The list items
 * themselves are the working state: each carries its check mark and, under Qt::UserRole, its ID.
 * The filter only hides items and leaves their marks alone. A single tick reaches updateCountLabel
 * through itemChanged, while the two bulk buttons block that signal and update the label once at
 * the end. The result set is filled only in onAcceptClicked, just before the dialog closes.
 */
#include "analysis/AnalysisEntryPickDialog.h"

#include "app/core/OutsideText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// The names after "#" must match the setObjectName calls in the constructor; if one side is
// renamed, the rule silently stops applying.
const char *const kStyle =
    "QDialog#analysisEntryPickDialog { background-color: #ffffff; color: #24292f; }"
    "QLabel { color: #24292f; }"
    "QLabel#analysisEntryPickTitle { font-weight: 600; }"
    "QLabel#analysisEntryPickHint, QLabel#analysisEntryPickCount { color: #57606a; }"
    "QLineEdit { background: #ffffff; border: 1px solid #d0d7de; border-radius: 6px; padding: 4px 8px; color: #24292f; }"
    "QListWidget#analysisEntryPickList { background: #ffffff; border: 1px solid #d0d7de; border-radius: 6px; "
    "color: #24292f; outline: none; }"
    // A height rather than a padding: an item with padding is drawn by the base style first,
    // whose own tick box frame then shows as a grey line left of the box below.
    "QListWidget#analysisEntryPickList::item { min-height: 24px; }"
    "QListWidget#analysisEntryPickList::item:selected { background: #dbeafe; color: #24292f; }"
    // No margin beside the tick box: the style would keep the text's room but draw the text
    // that much further left, under the box's edge; the style's own gap separates them.
    "QListWidget#analysisEntryPickList::indicator, QListView#analysisEntryPickList::indicator "
    "{ width: 16px; height: 16px; }"
    "QListWidget#analysisEntryPickList::indicator:unchecked, QListView#analysisEntryPickList::indicator:unchecked "
    "{ border: 1.5px solid #d1d9e0; border-radius: 3px; background-color: #ffffff; }"
    "QListWidget#analysisEntryPickList::indicator:checked, QListView#analysisEntryPickList::indicator:checked "
    "{ image: url(:/resources/images/tick_checked.png); border: 1.5px solid #0969da; border-radius: 3px; background-color: #0969da; }"
    "QPushButton { color: #24292f; background-color: #ffffff; border: 1.5px solid #d1d9e0; border-radius: 6px; "
    "padding: 4px 12px; }"
    "QPushButton:default { border-color: #0969da; }";
} // namespace

// checkAll wins over preselected: when it is true every entry starts ticked. IDs in preselected
// that no entry has are ignored. m_total is fixed here, so the list must not gain or lose items
// later, or the label would show a wrong total.
AnalysisEntryPickDialog::AnalysisEntryPickDialog(const QString &title, const QList<AnalysisPickEntry> &entries,
                                                 const QSet<int> &preselected, bool checkAll, QWidget *parent)
    : QDialog(parent)
    , m_total(int(entries.size()))
{
    setWindowTitle(tr("Einträge wählen"));
    setObjectName(QStringLiteral("analysisEntryPickDialog"));
    setMinimumSize(520, 480);
    resize(560, 640);
    setStyleSheet(QString::fromLatin1(kStyle));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);

    // The title names the database by its file name: plain text.
    auto *titleLabel = new QLabel(this);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setText(title);
    titleLabel->setObjectName(QStringLiteral("analysisEntryPickTitle"));
    titleLabel->setWordWrap(true);
    layout->addWidget(titleLabel);
    auto *hint = new QLabel(tr("Nur angehakte Einträge gehen in die Analyse."), this);
    hint->setObjectName(QStringLiteral("analysisEntryPickHint"));
    hint->setWordWrap(true);
    layout->addWidget(hint);

    m_filter = new QLineEdit(this);
    m_filter->setClearButtonEnabled(true);
    m_filter->setPlaceholderText(tr("Einträge filtern …"));
    m_filter->setAccessibleName(tr("Einträge filtern"));
    layout->addWidget(m_filter);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("analysisEntryPickList"));
    m_list->setAccessibleName(tr("Einträge der Datenbank"));
    m_list->setUniformItemSizes(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_list, 1);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("analysisEntryPickCount"));
    layout->addWidget(m_count);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *all = new QPushButton(tr("Alle"), this);
    all->setToolTip(tr("Sichtbare Einträge anhaken. Ausgeblendete Einträge werden abgewählt."));
    auto *none = new QPushButton(tr("Keine"), this);
    none->setToolTip(tr("Alle sichtbaren Einträge abwählen"));
    auto *cancel = new QPushButton(tr("Abbrechen"), this);
    m_accept = new QPushButton(tr("Übernehmen"), this);
    // As the default button it also reacts to Enter while the cursor is in the filter field.
    m_accept->setDefault(true);
    row->addWidget(all);
    row->addWidget(none);
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(m_accept);
    layout->addLayout(row);

    for (const AnalysisPickEntry &entry : entries) {
        const QString name = entry.name.trimmed();
        // Passing the list as parent appends the item and gives the list ownership. An entry
        // without a name gets a placeholder, so that its row can still be recognised and ticked.
        auto *item = new QListWidgetItem(name.isEmpty() ? tr("(ohne Name)") : name, m_list);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(checkAll || preselected.contains(entry.id) ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, entry.id);
        const QString tip = entry.text.trimmed();
        // Compared with the text shown, so an entry whose text merely repeats its name gets no
        // tool tip.
        if (!tip.isEmpty() && tip != item->text())
            item->setToolTip(OutsideText::toolTip(tip));
    }

    // Connected after the list is filled: setting the flags, check state or data of an item emits
    // itemChanged, and each signal would recount the whole list. The single updateCountLabel call
    // below sets the first count instead.
    connect(m_filter, &QLineEdit::textChanged, this, &AnalysisEntryPickDialog::onFilterTextChanged);
    connect(all, &QPushButton::clicked, this, &AnalysisEntryPickDialog::onCheckAllVisible);
    connect(none, &QPushButton::clicked, this, &AnalysisEntryPickDialog::onUncheckAllVisible);
    connect(m_list, &QListWidget::itemChanged, this, &AnalysisEntryPickDialog::onItemChanged);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_accept, &QPushButton::clicked, this, &AnalysisEntryPickDialog::onAcceptClicked);
    updateCountLabel();
}

AnalysisEntryPickDialog::~AnalysisEntryPickDialog() = default;

void AnalysisEntryPickDialog::onFilterTextChanged(const QString &text)
{
    // A filter of blanks only counts as empty and shows everything. Matching uses the displayed
    // text, so typing "ohne" also finds the entries without a name.
    const QString needle = text.trimmed();
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        item->setHidden(!needle.isEmpty() && !item->text().contains(needle, Qt::CaseInsensitive));
    }
    // Drops a current item that has just been hidden, so that the space key cannot toggle an entry
    // the user does not see.
    if (m_list->currentItem() && m_list->currentItem()->isHidden())
        m_list->setCurrentItem(nullptr);
}

// Makes the ticks equal to the visible rows: with 10 entries of which the filter shows 3, exactly
// those 3 are ticked afterwards, and earlier ticks on the 7 hidden ones are lost.
void AnalysisEntryPickDialog::onCheckAllVisible()
{
    {
        // Without the blocker every changed item would trigger a full recount through
        // onItemChanged, so the work would grow with the square of the list length.
        const QSignalBlocker blocker(m_list);
        for (int i = 0; i < m_list->count(); ++i) {
            QListWidgetItem *item = m_list->item(i);
            item->setCheckState(item->isHidden() ? Qt::Unchecked : Qt::Checked);
        }
    }
    updateCountLabel();
}

// Unlike onCheckAllVisible this leaves hidden entries alone: if 5 are ticked and the filter hides
// 2 of them, those 2 stay ticked and still count.
void AnalysisEntryPickDialog::onUncheckAllVisible()
{
    {
        const QSignalBlocker blocker(m_list);
        for (int i = 0; i < m_list->count(); ++i) {
            QListWidgetItem *item = m_list->item(i);
            if (!item->isHidden())
                item->setCheckState(Qt::Unchecked);
        }
    }
    updateCountLabel();
}

void AnalysisEntryPickDialog::onItemChanged()
{
    updateCountLabel();
}

// Counts hidden items as well, so the number matches what onAcceptClicked will collect, not what
// the filter shows.
void AnalysisEntryPickDialog::updateCountLabel()
{
    int checked = 0;
    for (int i = 0; i < m_list->count(); ++i)
        checked += m_list->item(i)->checkState() == Qt::Checked ? 1 : 0;
    m_count->setText(tr("%1 von %2 ausgewählt").arg(checked).arg(m_total));
    // Depends on the number of entries, not of ticks: accepting with nothing ticked is possible
    // and gives an empty set.
    m_accept->setEnabled(m_total > 0);
    // The list's signals were blocked: repaint the changed check boxes.
    m_list->viewport()->update();
}

void AnalysisEntryPickDialog::onAcceptClicked()
{
    // Cleared first, so that a repeated accept does not mix in IDs from an earlier one. Entries
    // sharing an ID end up as one element of the set.
    m_selectedIds.clear();
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem *item = m_list->item(i);
        if (item->checkState() == Qt::Checked)
            m_selectedIds.insert(item->data(Qt::UserRole).toInt());
    }
    accept();
}
