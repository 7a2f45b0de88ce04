// TForm: a window of the program, built from its form description (a .ui
// file whose top-level class is the form's class). Derived forms call
// Loaded() once setupUi has run; the platform then binds the menu, makes an
// MDI frame's client area or places an MDI child, raises OnCreate and shows
// the form when its description says Visible.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Graphics.h"
#include "platform/forms/Keys.h"

class QEventLoop;

namespace platform {

class MdiClient;
class MenuBarView;
class TMainMenu;
class TMenuItem;
class TWinControl;

enum TFormStyle { fsNormal, fsMDIForm, fsMDIChild };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poDefault, poScreenCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormBorderStyle { bsSizeable, bsDialog, bsSingle, bsNone };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = unsigned;

class TForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ CaptionText WRITE SetCaptionText)
    Q_PROPERTY(QString FormStyle READ FormStyleText WRITE SetFormStyleText)
    Q_PROPERTY(QString WindowState READ WindowStateText WRITE SetWindowStateText)
    Q_PROPERTY(QString Position READ PositionText WRITE SetPositionText)
    Q_PROPERTY(QString Color READ ColorText WRITE SetColorText)
    Q_PROPERTY(QString BorderStyle READ BorderStyleText WRITE SetBorderStyleText)
    Q_PROPERTY(QString BorderIcons READ BorderIconsText WRITE SetBorderIconsText)
    Q_PROPERTY(bool KeyPreview READ KeyPreview WRITE SetKeyPreview)
    Q_PROPERTY(bool Visible READ VisibleByDescription WRITE SetVisibleByDescription)

public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    std::string Caption() const;  // code page 932
    void SetCaption(const std::string& caption);

    TFormStyle FormStyle() const { return formStyle_; }
    TPosition Position() const { return position_; }
    bool IsMDIChild() const { return formStyle_ == fsMDIChild; }
    bool IsMDIForm() const { return formStyle_ == fsMDIForm; }
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFont& Font() { return font_; }
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    TBorderIcons BorderIcons() const { return borderIcons_; }
    // The parent window: the form stays a window of its own, kept over its
    // parent (a dialog over the frame), modal over it when shown modally.
    void SetParent(QWidget* parent);

    TMainMenu* Menu() const { return menu_; }
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* control);
    // The control that last became the focused control of this form.
    TWinControl* FocusedControl() const;
    // The next control to take the focus becomes the focused control anew
    // (its DoEnter runs), even the one that had it when the form was hidden.
    void ForgetFocusedControl() { focusedControl_ = nullptr; }
    // Gives the focus to the active control, else the first in tab order.
    void FocusFirstControl();
    // The form's controls in tab order (visible, enabled, taking focus).
    std::vector<TWinControl*> TabOrderControls() const;
    void SelectNext(TWinControl* from, bool forward);
    TWinControl* DefaultButton() const;
    TWinControl* CancelButton() const;

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);
    bool InModalRun() const { return modalLoop_ != nullptr; }

    void Show();
    void Hide();
    int ShowModal();
    // The close request: close query, OnClose, then what its action says.
    void Close();
    // OnCloseQuery; an MDI frame asks every child first, in order.
    bool CloseQuery();
    // Destroys the form once the current event is done (raising OnDestroy).
    void Release();
    // Raises OnDestroy once; the application and Release call it before
    // the form is deleted.
    void RaiseDestroy();

    virtual void KeyDown(WORD& Key, TShiftState Shift) { emit OnKeyDown(Key, Shift); }
    virtual void KeyPress(TChar& Key) { emit OnKeyPress(Key); }

    // MDI frame services (an fsMDIForm form), children in creation order.
    int MDIChildCount() const;
    TForm* MDIChildren(int index) const;
    TForm* ActiveMDIChild() const;
    void Tile();
    void Cascade();
    void Next();
    void Previous();
    MdiClient* Mdi() const { return mdi_; }
    TForm* MDIParent() const;

    // The titles of the bar that takes this form's menu keys: the own menu,
    // merged with the active child's for an MDI frame.
    std::vector<TMenuItem*> MenuTitles() const;
    MenuBarView* MenuView() const { return menuView_; }
    // Rebuilds the visible bar (after an MDI child changes).
    void RefreshMenuBar();

    // Description properties as text.
    QString CaptionText() const;
    void SetCaptionText(const QString& caption);
    QString FormStyleText() const;
    void SetFormStyleText(const QString& style);
    QString WindowStateText() const;
    void SetWindowStateText(const QString& state);
    QString PositionText() const;
    void SetPositionText(const QString& position);
    QString ColorText() const;
    void SetColorText(const QString& color);
    QString BorderStyleText() const;
    void SetBorderStyleText(const QString& style);
    // Comma-separated icon names ("biSystemMenu,biMinimize"); empty for none.
    QString BorderIconsText() const;
    void SetBorderIconsText(const QString& icons);
    bool VisibleByDescription() const { return visibleByDescription_; }
    void SetVisibleByDescription(bool visible) { visibleByDescription_ = visible; }

signals:
    void OnCreate();
    void OnDestroy();
    void OnActivate();
    void OnShow();
    void OnHide();
    void OnClose(platform::TCloseAction& Action);
    void OnCloseQuery(bool& CanClose);
    void OnKeyDown(platform::WORD& Key, platform::TShiftState Shift);
    void OnKeyPress(platform::TChar& Key);

protected:
    void Loaded();
    void closeEvent(QCloseEvent* event) override;

private:
    friend class FocusTracker;
    friend class MdiClient;

    void SetFocusedControl(TWinControl* control);
    void ApplyColor();
    void ApplyBorder();
    void ApplyDescribedFonts();
    void PlaceOnScreen();
    void BuildMenuBar();
    bool EndModalAllowed();

    TFormStyle formStyle_ = fsNormal;
    TWindowState windowState_ = wsNormal;
    TPosition position_ = poDesigned;
    TColor color_ = clBtnFace;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    bool borderDescribed_ = false;
    TFont font_;
    bool keyPreview_ = false;
    bool visibleByDescription_ = false;
    bool destroyRaised_ = false;
    bool loaded_ = false;
    int modalResult_ = 0;
    QEventLoop* modalLoop_ = nullptr;
    TMainMenu* menu_ = nullptr;
    MenuBarView* menuView_ = nullptr;
    MdiClient* mdi_ = nullptr;
    QPointer<QWidget> activeControl_;
    QPointer<QWidget> focusedControl_;
};

// The form whose modal run is the innermost one going on, or nullptr.
TForm* ModalForm();

// The number of modal runs that have ended so far: the key pipeline drops
// the character of a key whose handling ended one.
int ModalRunsEnded();

// The nearest form that holds a widget (the widget itself included), within
// its window; nullptr for Qt's own windows.
TForm* FormOf(QWidget* widget);

}  // namespace platform
