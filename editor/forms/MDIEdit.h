// A document window: an MDI child holding one talking memo, whose menu the
// frame merges into its bar while the window is active. Edit commands, the
// line count, the caret position and read-all are in MDIEdit.cpp; the file
// commands (open, save, the save question, printing) in MDIEditFile.cpp.
#pragma once

#include <functional>
#include <optional>

#include "editor/talking/Zmemoc.h"
#include "platform/forms/Form.h"
#include "platform/forms/PrintDialog.h"
#include "platform/system/DocumentText.h"
#include "platform/system/FilePath.h"
#include "platform/system/FileStamp.h"
#include "ui_MDIEdit.h"

// What a document window asks of the frame that holds it: its File menu's
// New, Open and Exit are the frame's commands.
struct EditFormFrame
{
    std::function<void()> NewChild;
    std::function<void()> OpenChild;
    std::function<void()> Exit;
};

class TEditForm : public platform::TForm
{
    Q_OBJECT

public:
    explicit TEditForm(EditFormFrame frame, QWidget* parent = nullptr);

    // Full path of the document's file; empty for a new document.
    platform::FilePath DocPath;

    Ui::TEditForm ui;
    ZMemo* Memo1 = nullptr;
    platform::TPrintDialog PrintDialog1;
    platform::TPrinterSetupDialog PrinterSetupDialog1;

    // Loads the file into this window (a name without a directory is taken
    // in the current one), or says why not: a new file, too long a text, or
    // the system's read error.
    void Open(const platform::FilePath& fileName);
    // True, after a warning, when DocPath's file is read-only.
    bool CheckReadOnly();
    // False when another program has written DocPath's file since this
    // window read or saved it and the user, asked, does not want it
    // replaced.
    bool MayReplaceChangedFile();

public slots:
    void New1Click();
    void Open1Click();
    void Close1Click();
    void Save1Click();
    void SaveAs1Click();
    void Print1Click();
    void PrintSetup1Click();
    void Exit1Click();
    void FormActivate();
    void FormClose(platform::TCloseAction& Action);
    void FormCloseQuery(bool& CanClose);
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();
    void SelectAll();
    void Delete();
    void SetEditItems();
    void K3Click();
    void K4Click();
    void K5Click();

private:
    EditFormFrame Frame;

    void SayWhyNotRead(const std::exception& error);
    // The memo's text to DocPath, replacing the file only once it is
    // written in full; the file as it was becomes the backup (.BAK).
    void WriteDocument();

    // The memo does not hold all of what is under DocPath's name (its load
    // failed on something there, or its text ended at a NUL byte), so Save
    // must not replace it until the user names it again.
    bool unread_ = false;
    // How the file was read or last written: Save writes the same form.
    platform::DocumentText file_;
    // DocPath's file as this window last read or wrote it; none once Save
    // As has chosen a name, which the user means to write.
    std::optional<platform::FileStamp> knownFile_;
};
