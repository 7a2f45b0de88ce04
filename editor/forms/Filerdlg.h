// The talking file dialog: the program's own spoken, keyboard-driven way to
// choose a file. A caller sets the filter, runs Execute and reads FileName:
//
//   dialog->SetFilter(u8"テキストファイル(*.txt)|*.txt"_sj);
//   if (dialog->Execute())
//       open(dialog->FileName.Native());  // the file system's own bytes
//
// FileName is a path as the file list gives it (the directory and the
// file), or the edit's text exactly as typed (possibly a bare name, which
// the caller takes from the current directory). Its Text() is the code page
// 932 form to show and speak ("?" for what code page 932 cannot hold); its
// Native() opens the file. Execute makes the directory that its list shows
// the process's current directory as it opens.
#pragma once

#include <string>

#include "platform/forms/Form.h"
#include "platform/system/FilePath.h"
#include "ui_Filerdlg.h"

class TFilerDialog : public platform::TForm
{
    Q_OBJECT

public:
    explicit TFilerDialog(QWidget* parent = nullptr);

    Ui::TFilerDialog ui;
    // The result: the chosen or typed name, or empty. A caller may store a
    // name in it before Execute, which the edit then shows.
    platform::FilePath FileName;

    // Description and mask pairs separated by "|" (code page 932).
    void SetFilter(const std::string& filter);
    // Runs the dialog modally; true when FileName is not empty.
    bool Execute();

    // OK: the file list's selected file (empty when none), then close.
    void DoOk();
    // Cancel: an empty FileName, then close.
    void DoCancel();

    // The documents' background colour: every dialog shows its edit, boxes
    // and lists on it, in their own font colours, so that they read like a
    // document.
    static void SetDocumentColor(platform::TColor color);

public slots:
    void FormCreate();
    void FormActivate();
    void FormHide();
    void FormClose(platform::TCloseAction& Action);
    void FormKeyDown(platform::WORD& Key, platform::TShiftState Shift);
    void ZButton1Click();
    void ZButton2Click();
    void ZEdit1KeyPress(platform::TChar& Key);
    void WFileListBox1DblClick();
    void WFileListBox1KeyPress(platform::TChar& Key);

private:
    void ReadListsAgain();
    void PaintFieldsOnDocumentColor();
    // The caller's name (FileName set before Execute) into the edit.
    void ShowNameToEdit();
    // The edit's text as a path: the real bytes of the name the list or the
    // caller put there, else the text as typed.
    platform::FilePath EditedName() const;

    bool closedByOkOrCancel_ = false;
    platform::FilePath preset_;
    platform::FilePath handedBack_;
};

// The shared instance the Open command uses, created hidden at start.
extern TFilerDialog* FilerDialog;
