#include "dictionary_dialog.h"

#include "control_voice.h"
#include "engine.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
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
    , entries_(PronunciationDictionary::Load(dictionaryPath_, &readFailure_).Entries())
{
    setWindowTitle(QStringLiteral("音声辞書の編集"));
    list_ = new QListWidget;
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
    connect(list_, &QListWidget::currentRowChanged, this, &DictionaryDialog::ShowCurrent);

    Refill(entries_.empty() ? -1 : 0);
    new ControlVoice(this, say_);
}

void DictionaryDialog::Say(const QString& text)
{
    say_(text);
}

void DictionaryDialog::Refill(int current)
{
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const auto& entry : entries_)
        list_->addItem(ItemText(entry));
    list_->setCurrentRow(current);
    ShowCurrent();
}

// The chosen entry's two sides go into the edits, ready to be changed.
void DictionaryDialog::ShowCurrent()
{
    const int row = list_->currentRow();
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
        *same = entry;
        row = static_cast<int>(same - entries_.begin());
    } else {
        entries_.push_back(entry);
        row = static_cast<int>(entries_.size()) - 1;
    }
    Refill(row);
    Say(ItemText(entry) + QStringLiteral(" 追加しました"));
}

void DictionaryDialog::Change()
{
    const int row = list_->currentRow();
    DictionaryEntry entry;
    if (row < 0) {
        Say(QStringLiteral("変更する項目が選択されていません"));
        return;
    }
    if (!TakeInput(entry))
        return;
    entries_[static_cast<size_t>(row)] = entry;
    Refill(row);
    Say(ItemText(entry) + QStringLiteral(" 変更しました"));
}

void DictionaryDialog::Delete()
{
    const int row = list_->currentRow();
    if (row < 0) {
        Say(QStringLiteral("削除する項目が選択されていません"));
        return;
    }
    const QString gone = ItemText(entries_[static_cast<size_t>(row)]);
    entries_.erase(entries_.begin() + row);
    Refill(std::min(row, static_cast<int>(entries_.size()) - 1));
    if (entries_.empty()) {
        written_->clear();
        reading_->clear();
    }
    Say(gone + QStringLiteral(" 削除しました"));
}

void DictionaryDialog::accept()
{
    const PronunciationDictionary dictionary(entries_);
    if (!dictionary.Save(dictionaryPath_)) {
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
