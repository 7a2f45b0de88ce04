// How a form's description is read: its properties as text, and what Loaded
// binds once setupUi has run (main menu, MDI client area, described fonts).
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <algorithm>
#include <QVBoxLayout>
#include <cstdlib>

#include "platform/forms/ErrorReport.h"
#include "platform/forms/Form.h"
#include "platform/forms/MdiClient.h"
#include "platform/forms/MdiFrame.h"
#include "platform/forms/Menu.h"

namespace platform {

namespace {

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
        SetMdiFrame(this);
    }
    if (menu_ && !IsMDIChild())
        BuildMenuBar();

    Guarded([&] { emit OnCreate(); });

    if (IsMDIChild()) {
        if (MdiClient* mdi = MdiFrameClient())
            mdi->AddChild(this);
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

}  // namespace platform
