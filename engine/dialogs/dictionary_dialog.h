// The pronunciation dictionary dialog: the list of entries, a written form
// and its reading, Add, Change and Delete. OK saves the dictionary file and
// hands it to the engine; Cancel forgets the changes.
#pragma once

#include "files/dictionary_file.h"
#include "text/dictionary.h"

#include "dialogs/control_voice.h"

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;
class QListView;
class QPushButton;

namespace vclib {

class Engine;

class DictionaryDialog : public QDialog
{
public:
    DictionaryDialog(Engine& engine, ControlVoice::Say say, std::string dictionaryPath,
                     QWidget* parent = nullptr);

    const std::vector<DictionaryEntry>& Entries() const { return entries_; }
    // The dictionary file is too long to be edited here: the dialog is not
    // shown, since saving its empty list would replace the file.
    bool TooLarge() const { return readFailure_ == platform::ReadFailure::TooLarge; }
    // The file is there but could not be read (a folder, no permission, an
    // error of the disk): not shown either, for the same reason.
    bool Unreadable() const { return readFailure_ == platform::ReadFailure::Unreadable; }

    void accept() override;
    void reject() override;

private:
    class EntryList;

    int CurrentRow() const;
    void SetCurrent(int row);
    void ShowCurrent();
    void Add();
    void Change();
    void Delete();
    void Say(const QString& text);
    bool TakeInput(DictionaryEntry& entry);

    Engine& engine_;
    ControlVoice::Say say_;
    std::string dictionaryPath_;
    platform::ReadFailure readFailure_ = platform::ReadFailure::None;
    std::vector<DictionaryEntry> entries_;
    EntryList* entryList_;
    QListView* list_;
    QLineEdit* written_;
    QLineEdit* reading_;
    QPushButton* add_;
    QPushButton* change_;
    QPushButton* delete_;
};

}  // namespace vclib
