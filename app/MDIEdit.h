// A document window: an MDI child holding one talking memo, whose menu the
// frame merges into its bar while the window is active. Edit commands, the
// line count, the caret position and read-all are here; the file commands
// come with their own unit.
#pragma once

#include <string>

#include "controls/Zmemoc.h"
#include "platform/forms/Form.h"
#include "ui_MDIEdit.h"

class TEditForm : public platform::TForm
{
    Q_OBJECT

public:
    explicit TEditForm(QWidget* parent = nullptr);

    // Full path of the document's file; empty for a new document.
    std::string DocPath;

    Ui::TEditForm ui;
    ZMemo* Memo1 = nullptr;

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
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();
    void SelectAll();
    void Delete();
    void SetEditItems();
    void K3Click();
    void K4Click();
    void K5Click();
};
