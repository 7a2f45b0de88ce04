#include "dialogs/dictionary_dialog.h"

#include "dialogs/control_voice.h"
#include "files/dictionary_file.h"
#include "host/engine.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QAbstractListModel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vclib {

namespace {

QString ItemText(const DictionaryEntry& entry)
{
    return QString::fromStdString(entry.written) + QStringLiteral("　")
        + QString::fromStdString(entry.reading);
}

}  // namespace

// The entries as the list shows them, and every change to them. The view
// asks only for the rows it draws, so a dictionary of any length opens and
// changes at once.
class DictionaryDialog::EntryList : public QAbstractListModel
{
public:
    EntryList(std::vector<DictionaryEntry>& entries, QObject* parent)
        : QAbstractListModel(parent)
        , entries_(entries)
    { }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(entries_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return {};
        return ItemText(entries_[static_cast<size_t>(index.row())]);
    }
    // Returns the new entry's row.
    int Append(const DictionaryEntry& entry)
    {
        const int row = rowCount();
        beginInsertRows({}, row, row);
        entries_.push_back(entry);
        endInsertRows();
        return row;
    }
    void Replace(int row, const DictionaryEntry& entry)
    {
        entries_[static_cast<size_t>(row)] = entry;
        emit dataChanged(index(row), index(row));
    }
    void Remove(int row)
    {
        beginRemoveRows({}, row, row);
        entries_.erase(entries_.begin() + row);
        endRemoveRows();
    }

private:
    std::vector<DictionaryEntry>& entries_;
};

namespace {

// A tab or line break would break the file's one-entry-a-line form.
std::string Cleaned(const QString& text)
{
    QString cleaned = text.trimmed();
    cleaned.replace(QLatin1Char('\t'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    cleaned.remove(QLatin1Char('\r'));
    return cleaned.toStdString();
}

}  // namespace

DictionaryDialog::DictionaryDialog(Engine& engine, ControlVoice::Say say,
                                   std::string dictionaryPath, QWidget* parent)
    : QDialog(parent)
    , engine_(engine)
    , say_(std::move(say))
    , dictionaryPath_(std::move(dictionaryPath))
    , entries_(ReadDictionaryFile(dictionaryPath_, &readFailure_).Entries())
{
    setWindowTitle(QStringLiteral("音声辞書の編集"));
    entryList_ = new EntryList(entries_, this);
    list_ = new QListView;
    list_->setModel(entryList_);
    list_->setUniformItemSizes(true);
    written_ = new QLineEdit;
    reading_ = new QLineEdit;
    add_ = new QPushButton(QStringLiteral("追加(&A)"));
    change_ = new QPushButton(QStringLiteral("変更(&C)"));
    delete_ = new QPushButton(QStringLiteral("削除(&D)"));
    for (QPushButton* button : {add_, change_, delete_})
        button->setAutoDefault(false);
    list_->setAccessibleName(QStringLiteral("登録語の一覧"));
    written_->setAccessibleName(QStringLiteral("表記"));
    reading_->setAccessibleName(QStringLiteral("読み"));
    add_->setAccessibleName(QStringLiteral("追加"));
    change_->setAccessibleName(QStringLiteral("変更"));
    delete_->setAccessibleName(QStringLiteral("削除"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("表記(&W)"), written_);
    form->addRow(QStringLiteral("読み(&Y)"), reading_);
    auto* row = new QHBoxLayout;
    row->addWidget(add_);
    row->addWidget(change_);
    row->addWidget(delete_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(form);
    layout->addLayout(row);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(add_, &QPushButton::clicked, this, &DictionaryDialog::Add);
    connect(change_, &QPushButton::clicked, this, &DictionaryDialog::Change);
    connect(delete_, &QPushButton::clicked, this, &DictionaryDialog::Delete);
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DictionaryDialog::ShowCurrent);

    SetCurrent(entries_.empty() ? -1 : 0);
    new ControlVoice(this, say_);
}

void DictionaryDialog::Say(const QString& text)
{
    say_(text);
}

int DictionaryDialog::CurrentRow() const
{
    return list_->currentIndex().isValid() ? list_->currentIndex().row() : -1;
}

// The program's choice of entry, which is not announced as the user's is.
void DictionaryDialog::SetCurrent(int row)
{
    const QModelIndex index = entryList_->index(row);
    {
        const QSignalBlocker quiet(list_->selectionModel());
        list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    list_->scrollTo(index);
    list_->viewport()->update();
    ShowCurrent();
}

// The chosen entry's two sides go into the edits, ready to be changed.
void DictionaryDialog::ShowCurrent()
{
    const int row = CurrentRow();
    if (row < 0 || row >= static_cast<int>(entries_.size()))
        return;
    written_->setText(QString::fromStdString(entries_[static_cast<size_t>(row)].written));
    reading_->setText(QString::fromStdString(entries_[static_cast<size_t>(row)].reading));
}

bool DictionaryDialog::TakeInput(DictionaryEntry& entry)
{
    entry = {Cleaned(written_->text()), Cleaned(reading_->text())};
    if (entry.written.empty() || entry.reading.empty()) {
        Say(QStringLiteral("表記と読みを入力してください"));
        return false;
    }
    return true;
}

void DictionaryDialog::Add()
{
    DictionaryEntry entry;
    if (!TakeInput(entry))
        return;
    // One reading per written form: adding an existing form changes it.
    auto same = std::find_if(entries_.begin(), entries_.end(),
                             [&](const DictionaryEntry& e) { return e.written == entry.written; });
    int row;
    if (same != entries_.end()) {
        row = static_cast<int>(same - entries_.begin());
        entryList_->Replace(row, entry);
    } else {
        row = entryList_->Append(entry);
    }
    SetCurrent(row);
    Say(ItemText(entry) + QStringLiteral(" 追加しました"));
}

void DictionaryDialog::Change()
{
    const int row = CurrentRow();
    DictionaryEntry entry;
    if (row < 0) {
        Say(QStringLiteral("変更する項目が選択されていません"));
        return;
    }
    if (!TakeInput(entry))
        return;
    entryList_->Replace(row, entry);
    SetCurrent(row);
    Say(ItemText(entry) + QStringLiteral(" 変更しました"));
}

void DictionaryDialog::Delete()
{
    const int row = CurrentRow();
    if (row < 0) {
        Say(QStringLiteral("削除する項目が選択されていません"));
        return;
    }
    const QString gone = ItemText(entries_[static_cast<size_t>(row)]);
    entryList_->Remove(row);
    SetCurrent(std::min(row, static_cast<int>(entries_.size()) - 1));
    if (entries_.empty()) {
        written_->clear();
        reading_->clear();
    }
    Say(gone + QStringLiteral(" 削除しました"));
}

void DictionaryDialog::accept()
{
    const PronunciationDictionary dictionary(entries_);
    if (!WriteDictionaryFile(dictionary, dictionaryPath_)) {
        // Staying open keeps the user's changes.
        Say(QStringLiteral("辞書を保存できませんでした"));
        return;
    }
    engine_.SetDictionary(dictionary);
    Say(QStringLiteral("辞書を保存しました"));
    QDialog::accept();
}

void DictionaryDialog::reject()
{
    Say(QStringLiteral("キャンセルしました"));
    QDialog::reject();
}

}  // namespace vclib
