#include "platform/forms/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>
#include <set>

#include "platform/forms/Application.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/MdiClient.h"
#include "platform/forms/Menu.h"
#include "platform/forms/MenuBar.h"
#include "platform/forms/PlatformHooks.h"
#include "platform/forms/WinControl.h"
#include "platform/forms/Activation.h"
#include "platform/system/Cp932.h"
#include "platform/system/ModalResult.h"

namespace platform {

namespace {

int g_modalRunsEnded = 0;
std::vector<QPointer<TForm>> g_modalForms;
QPointer<TForm> g_mdiFrame;

struct NamedValue
{
    const char* name;
    int value;
};

constexpr NamedValue kFormStyles[] = {
    {"fsNormal", fsNormal}, {"fsMDIForm", fsMDIForm}, {"fsMDIChild", fsMDIChild}};
constexpr NamedValue kWindowStates[] = {
    {"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}};
constexpr NamedValue kPositions[] = {
    {"poDesigned", poDesigned}, {"poDefault", poDefault}, {"poScreenCenter", poScreenCenter}};
constexpr NamedValue kBorderStyles[] = {
    {"bsSizeable", bsSizeable}, {"bsDialog", bsDialog}, {"bsSingle", bsSingle}, {"bsNone", bsNone}};
constexpr NamedValue kBorderIcons[] = {
    {"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}};

template<size_t N>
int ValueOf(const NamedValue (&table)[N], const QString& name)
{
    for (const NamedValue& entry : table)
        if (name == QLatin1String(entry.name))
            return entry.value;
    return table[0].value;
}

template<size_t N>
QString NameOf(const NamedValue (&table)[N], int value)
{
    for (const NamedValue& entry : table)
        if (entry.value == value)
            return QLatin1String(entry.name);
    return QLatin1String(table[0].name);
}

}  // namespace

int ModalRunsEnded()
{
    return g_modalRunsEnded;
}

TForm* ModalForm()
{
    while (!g_modalForms.empty() && !g_modalForms.back())
        g_modalForms.pop_back();
    return g_modalForms.empty() ? nullptr : g_modalForms.back().data();
}

TForm* FormOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* form = qobject_cast<TForm*>(w))
            return form;
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

TForm::TForm(QWidget* parent)
    : QWidget(parent)
{
    EnsurePlatformHooks();
    // The form's Font is data for the program (a frame keeps the document
    // font in it); it is not applied to the window.
}

TForm::~TForm()
{
    if (mdi_) {
        // The children go with the client area, after this part of the frame.
        delete mdi_;
        mdi_ = nullptr;
        if (g_mdiFrame == this)
            g_mdiFrame = nullptr;
    }
    if (IsMDIChild() && g_mdiFrame && g_mdiFrame->Mdi())
        g_mdiFrame->Mdi()->RemoveChild(this);
}

std::string TForm::Caption() const
{
    return ToCp932Lossless(windowTitle());
}

void TForm::SetCaption(const std::string& caption)
{
    SetCaptionText(FromCp932(caption));
}

QString TForm::CaptionText() const
{
    return windowTitle();
}

void TForm::SetCaptionText(const QString& caption)
{
    setWindowTitle(caption);
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget()))
        window->setWindowTitle(caption);
}

QString TForm::FormStyleText() const
{
    return NameOf(kFormStyles, formStyle_);
}
void TForm::SetFormStyleText(const QString& style)
{
    formStyle_ = TFormStyle(ValueOf(kFormStyles, style));
}
QString TForm::WindowStateText() const
{
    return NameOf(kWindowStates, windowState_);
}
void TForm::SetWindowStateText(const QString& state)
{
    windowState_ = TWindowState(ValueOf(kWindowStates, state));
}
QString TForm::PositionText() const
{
    return NameOf(kPositions, position_);
}
void TForm::SetPositionText(const QString& position)
{
    position_ = TPosition(ValueOf(kPositions, position));
}
QString TForm::ColorText() const
{
    return QString::number(color_);
}
void TForm::SetColorText(const QString& color)
{
    SetColor(ColorFromText(color));
}

QString TForm::BorderStyleText() const
{
    return NameOf(kBorderStyles, borderStyle_);
}

void TForm::SetBorderStyleText(const QString& style)
{
    borderStyle_ = TFormBorderStyle(ValueOf(kBorderStyles, style));
    borderDescribed_ = true;
    ApplyBorder();
}

QString TForm::BorderIconsText() const
{
    QStringList names;
    for (const NamedValue& icon : kBorderIcons)
        if (borderIcons_ & unsigned(icon.value))
            names << QLatin1String(icon.name);
    return names.join(QLatin1Char(','));
}

void TForm::SetBorderIconsText(const QString& icons)
{
    borderIcons_ = 0;
    for (const QString& name : icons.split(QLatin1Char(','), Qt::SkipEmptyParts))
        for (const NamedValue& icon : kBorderIcons)
            if (name.trimmed() == QLatin1String(icon.name))
                borderIcons_ |= unsigned(icon.value);
    borderDescribed_ = true;
    ApplyBorder();
}

void TForm::ApplyBorder()
{
    // Forms whose description says nothing of their border keep Qt's own.
    if (!borderDescribed_ || IsMDIChild())
        return;
    Qt::WindowFlags flags = borderStyle_ == bsDialog ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint;
    if (borderStyle_ == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint;
        if (borderIcons_ & biSystemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // A dialog border has no minimize or maximize box.
        if (borderStyle_ != bsDialog && (borderIcons_ & biMinimize))
            flags |= Qt::WindowMinimizeButtonHint;
        if (borderStyle_ != bsDialog && (borderIcons_ & biMaximize))
            flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
}

void TForm::SetParent(QWidget* parent)
{
    setParent(parent, windowFlags() | Qt::Window);
}

void TForm::SetColor(TColor color)
{
    color_ = color;
    ApplyColor();
}

void TForm::ApplyColor()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(color_));
    setPalette(palette);
    setAutoFillBackground(true);
    if (mdi_)
        mdi_->Area()->setBackground(ToQColor(color_));
}

void TForm::Loaded()
{
    if (loaded_)
        return;
    loaded_ = true;
    menu_ = findChild<TMainMenu*>(QString(), Qt::FindDirectChildrenOnly);
    ApplyColor();
    if (borderStyle_ == bsDialog || borderStyle_ == bsSingle)
        setFixedSize(size());
    ApplyDescribedFonts();

    if (IsMDIForm()) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* area = new QMdiArea(this);
        layout->addWidget(area);
        mdi_ = new MdiClient(this, area);
        ApplyColor();
        g_mdiFrame = this;
    }
    if (menu_ && !IsMDIChild())
        BuildMenuBar();

    Guarded([&] { emit OnCreate(); });

    if (IsMDIChild()) {
        if (g_mdiFrame && g_mdiFrame->Mdi())
            g_mdiFrame->Mdi()->AddChild(this);
    } else if (visibleByDescription_) {
        Show();
    }
}

void TForm::ApplyDescribedFonts()
{
    // What Qt's form description has no words for: a control's character
    // height in pixels ("FontHeight", negative as described) and its font
    // colour ("FontColor", where the control has no such property itself).
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (FormOf(widget) != this && FormOf(widget->parentWidget()) != this)
            continue;
        if (const QVariant height = widget->property("FontHeight"); height.isValid()) {
            QFont font = widget->font();
            font.setPixelSize(std::max(std::abs(height.toInt()), 1));
            widget->setFont(font);
        }
        const bool ownColor = widget->metaObject()->indexOfProperty("FontColor") >= 0;
        if (const QVariant color = widget->property("FontColor"); color.isValid() && !ownColor) {
            QPalette palette = widget->palette();
            const QColor qcolor = ToQColor(ColorFromText(color.toString()));
            for (QPalette::ColorRole role :
                 {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
                palette.setColor(role, qcolor);
            widget->setPalette(palette);
        }
    }
}

void TForm::BuildMenuBar()
{
    auto* bar = new MenuBar(this);
    if (!layout()) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout()->setMenuBar(bar);
    menuView_ = new MenuBarView(bar);
    RefreshMenuBar();
}

std::vector<TMenuItem*> TForm::MenuTitles() const
{
    if (IsMDIChild()) {
        TForm* frame = MDIParent();
        return frame ? frame->MenuTitles() : std::vector<TMenuItem*> {};
    }
    TForm* child = ActiveMDIChild();
    return MergeMenus(menu_, child ? child->Menu() : nullptr);
}

void TForm::RefreshMenuBar()
{
    if (menuView_)
        menuView_->Show(MenuTitles());
}

TForm* TForm::MDIParent() const
{
    return IsMDIChild() ? g_mdiFrame.data() : nullptr;
}

int TForm::MDIChildCount() const
{
    return mdi_ ? mdi_->Count() : 0;
}
TForm* TForm::MDIChildren(int index) const
{
    return mdi_ ? mdi_->Child(index) : nullptr;
}
TForm* TForm::ActiveMDIChild() const
{
    return mdi_ ? mdi_->Active() : nullptr;
}

void TForm::Tile()
{
    if (mdi_)
        mdi_->Tile();
}

void TForm::Cascade()
{
    if (mdi_)
        mdi_->Cascade();
}

void TForm::Next()
{
    if (mdi_)
        mdi_->Next();
}

void TForm::Previous()
{
    if (mdi_)
        mdi_->Previous();
}

TWinControl* TForm::ActiveControl() const
{
    return ControlOf(activeControl_);
}

void TForm::SetActiveControl(TWinControl* control)
{
    activeControl_ = control ? control->Widget() : nullptr;
    if (control && isVisible())
        control->Widget()->setFocus(Qt::OtherFocusReason);
}

TWinControl* TForm::FocusedControl() const
{
    return ControlOf(focusedControl_);
}

void TForm::SetFocusedControl(TWinControl* control)
{
    focusedControl_ = control->Widget();
    activeControl_ = control->Widget();
}

std::vector<TWinControl*> TForm::TabOrderControls() const
{
    std::vector<TWinControl*> controls;
    std::set<TWinControl*> seen;
    QWidget* w = const_cast<TForm*>(this);
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == this)
            break;
        auto* control = dynamic_cast<TWinControl*>(w);
        if (control && control->Form() == this && w->isVisibleTo(const_cast<TForm*>(this))
            && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && seen.insert(control).second)
            controls.push_back(control);
    }
    return controls;
}

void TForm::FocusFirstControl()
{
    TWinControl* control = ActiveControl();
    if (!control) {
        const std::vector<TWinControl*> controls = TabOrderControls();
        if (!controls.empty())
            control = controls.front();
    }
    if (control)
        control->Widget()->setFocus(Qt::OtherFocusReason);
}

void TForm::SelectNext(TWinControl* from, bool forward)
{
    const std::vector<TWinControl*> controls = TabOrderControls();
    if (controls.empty())
        return;
    const int count = int(controls.size());
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (controls[size_t(i)] == from)
            index = i;
    const int next = index < 0 ? 0 : (index + (forward ? 1 : count - 1)) % count;
    controls[size_t(next)]->Widget()->setFocus(forward ? Qt::TabFocusReason
                                                       : Qt::BacktabFocusReason);
}

TWinControl* TForm::DefaultButton() const
{
    for (TWinControl* control : TabOrderControls())
        if (control->IsDefault())
            return control;
    return nullptr;
}

TWinControl* TForm::CancelButton() const
{
    for (TWinControl* control : TabOrderControls())
        if (control->IsCancel())
            return control;
    return nullptr;
}

void TForm::PlaceOnScreen()
{
    if (position_ != poScreenCenter)
        return;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TForm::Show()
{
    if (IsMDIChild()) {
        if (QWidget* window = parentWidget())
            window->show();
        show();
        // A document window shown comes to the front as the active one.
        if (TForm* frame = MDIParent(); frame && frame->Mdi())
            frame->Mdi()->Activate(this);
        return;
    }
    PlaceOnScreen();
    if (windowState_ == wsMaximized) {
        // Without a window manager nobody honours the maximised state: the
        // window takes the screen's whole work area itself.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        showMaximized();
    } else {
        show();
    }
    ReactivateWindow(this);
    // Shown for the first time: the active control, else the first in tab
    // order, takes the focus.
    if (!FocusedControl())
        FocusFirstControl();
    Guarded([&] { emit OnShow(); });
}

void TForm::Hide()
{
    if (!isVisible())
        return;
    hide();
    Guarded([&] { emit OnHide(); });
}

void TForm::SetModalResult(int result)
{
    modalResult_ = result;
    if (modalLoop_ && result != mrNone)
        modalLoop_->quit();
}

bool TForm::EndModalAllowed()
{
    bool canClose = true;
    try {
        emit OnCloseQuery(canClose);
    } catch (const std::exception& error) {
        ShowException(error);
        canClose = false;
    }
    if (!canClose)
        return false;
    TCloseAction action = caHide;
    Guarded([&] { emit OnClose(action); });
    return action != caNone;
}

int TForm::ShowModal()
{
    QPointer<QWidget> previous = QApplication::activeWindow();
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    PlaceOnScreen();

    QEventLoop loop;
    modalLoop_ = &loop;
    g_modalForms.emplace_back(this);
    show();
    ReactivateWindow(this);
    FocusFirstControl();
    Guarded([&] { emit OnActivate(); });

    for (;;) {
        if (modalResult_ == mrNone)
            loop.exec();
        if (modalResult_ != mrNone && EndModalAllowed())
            break;
        modalResult_ = mrNone;
    }
    modalLoop_ = nullptr;
    g_modalForms.pop_back();
    ++g_modalRunsEnded;

    Hide();
    setWindowModality(Qt::NonModal);
    if (previous)
        ReactivateWindow(previous);
    return modalResult_;
}

bool TForm::CloseQuery()
{
    if (mdi_) {
        for (int i = 0; i < mdi_->Count(); ++i)
            if (TForm* child = mdi_->Child(i); child && !child->CloseQuery())
                return false;
    }
    bool canClose = true;
    try {
        emit OnCloseQuery(canClose);
    } catch (const std::exception& error) {
        ShowException(error);
        return false;
    }
    return canClose;
}

void TForm::Close()
{
    if (InModalRun()) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = IsMDIChild() ? caMinimize : caHide;
    Guarded([&] { emit OnClose(action); });
    if (action == caNone)
        return;
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide:
        Hide();
        break;
    case caFree:
        Release();
        break;
    case caMinimize:
        if (QWidget* window = IsMDIChild() ? parentWidget() : this)
            window->showMinimized();
        break;
    case caNone:
        break;
    }
}

void TForm::Release()
{
    QTimer::singleShot(0, this, [this] {
        RaiseDestroy();
        if (IsMDIChild() && g_mdiFrame && g_mdiFrame->Mdi())
            g_mdiFrame->Mdi()->RemoveChild(this);
        QWidget* doomed = IsMDIChild() && parentWidget() ? parentWidget() : this;
        delete doomed;
        // Another document becomes the active one when Qt does not pick it.
        if (MdiClient* mdi = g_mdiFrame ? g_mdiFrame->Mdi() : nullptr;
            mdi && mdi->Count() > 0 && !mdi->Active())
            mdi->Activate(mdi->Child(mdi->Count() - 1));
    });
}

void TForm::RaiseDestroy()
{
    if (destroyRaised_)
        return;
    destroyRaised_ = true;
    Guarded([&] { emit OnDestroy(); });
}

void TForm::closeEvent(QCloseEvent* event)
{
    // The window system's close goes through the close request.
    event->ignore();
    Guarded([&] { Close(); });
}

}  // namespace platform
