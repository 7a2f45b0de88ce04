#include "platform/forms/DialogSpeech.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QWidget>

#include "platform/forms/Form.h"
#include "platform/forms/Voice.h"
#include "platform/forms/WinControl.h"
#include "platform/system/Cp932.h"
#include "platform/system/Literals.h"

namespace platform {

using namespace literals;

namespace {

int g_pauses = 0;

std::string Joined(const std::string& first, const std::string& second)
{
    if (first.empty() || second.empty())
        return first + second;
    return first + " " + second;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// A label as said: without its mnemonic in brackets, which Qt's name keeps
// once the "&" is gone ("サイズ(S)" says サイズ), and without a closing colon.
std::string SpokenName(QString name)
{
    static const QRegularExpression mnemonic(QStringLiteral("\\([A-Za-z0-9]\\)"));
    name.remove(mnemonic);
    name = name.trimmed();
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A)))
        name.chop(1);
    return ToCp932Lossless(name.trimmed());
}

// The label that names a widget (a buddy label, a group box's title), else
// its own name. On Linux Qt gives a combo box's label only this way, and its
// text as its name.
// The generic interface of any widget, whose relations find its buddy label.
class GenericWidget : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;
    ~GenericWidget() override = default;
};

QString LabelIn(const QList<QPair<QAccessibleInterface*, QAccessible::Relation>>& relations)
{
    for (const auto& [label, relation] : relations)
        if (label && label->isValid() && !label->text(QAccessible::Name).isEmpty())
            return label->text(QAccessible::Name);
    return {};
}

QString LabelOf(QAccessibleInterface* accessible, QWidget* widget)
{
    QString label = LabelIn(accessible->relations(QAccessible::Label));
    if (label.isEmpty())
        label = accessible->text(QAccessible::Name);
    // An item view's interface knows no buddy label: the generic widget's does.
    if (label.isEmpty() && accessible->object() == widget)
        label = LabelIn(GenericWidget(widget).relations(QAccessible::Label));
    return label;
}

// The value an interface shows: its state when it can be checked, its
// value text, its current number, else the name of its current item (a
// list's focused row, a tab bar's current tab).
std::string AccessibleValue(QAccessibleInterface* widget)
{
    const QAccessible::State state = widget->state();
    if (state.checkable)
        return state.checked ? u8"チェック"_sj : u8"チェックなし"_sj;
    if (state.passwordEdit)
        return {};
    QString value = widget->text(QAccessible::Value);
    if (value.isEmpty())
        if (QAccessibleValueInterface* number = widget->valueInterface())
            value = number->currentValue().toString();
    if (value.isEmpty())
        if (QAccessibleInterface* item = widget->focusChild(); item && item != widget)
            value = item->text(QAccessible::Name);
    return ToCp932Lossless(value);
}

}  // namespace

bool SpokenByDialogSpeech(const QWidget* widget)
{
    for (const QWidget* w = widget; w;) {
        if (dynamic_cast<const TWinControl*>(w) || qobject_cast<const TForm*>(w)
            || qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w))
            return false;
        if (w->isWindow()) {
            if (qobject_cast<const QDialog*>(w))
                return true;
            // A combo box's list belongs to the combo box.
            if (w->windowType() != Qt::Popup)
                return false;
        }
        w = w->parentWidget();
    }
    return false;
}

DialogSpeech::DialogSpeech(QObject* parent)
    : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &DialogSpeech::OnFocusChanged);
    qApp->installEventFilter(this);
}

DialogSpeech::Reading DialogSpeech::Read(QWidget* widget)
{
    Reading reading;
    reading.widget = widget;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible || !accessible->isValid())
        return reading;
    // Qt's combo box interface does not say that it can be typed in.
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    reading.editable = accessible->role() == QAccessible::EditableText
        || accessible->state().editable || (combo && combo->isEditable());
    // An editable combo box has the focus in its edit; it is the box that
    // has a label and a value.
    if (QAccessibleInterface* parent = accessible->parent();
        parent && parent->role() == QAccessible::ComboBox)
        accessible = parent;
    reading.name = SpokenName(LabelOf(accessible, widget));
    reading.value = AccessibleValue(accessible);
    // A combo box without a label is named by its current item: no label.
    if (reading.name == reading.value)
        reading.name.clear();
    return reading;
}

void DialogSpeech::OnFocusChanged(QWidget*, QWidget* now)
{
    if (!now)
        return;  // the window lost the keys; coming back is no new control
    if (g_pauses > 0 || !SpokenByDialogSpeech(now)) {
        said_ = Reading();
        return;
    }
    Reading reading = Read(now);
    if (reading.widget == said_.widget && reading.name == said_.name
        && reading.value == said_.value)
        return;  // the same control again after its window was re-activated
    said_ = reading;
    if (const std::string text = Joined(reading.name, reading.value); !text.empty())
        Say(text);
}

bool DialogSpeech::eventFilter(QObject*, QEvent* event)
{
    // A key changes a value once its widget has handled it (a check box
    // toggles as Space is released): looked at when the key is done.
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && !checkQueued_ && said_.widget
        && said_.widget == QApplication::focusWidget()) {
        checkQueued_ = true;
        QMetaObject::invokeMethod(this, &DialogSpeech::CheckForChange, Qt::QueuedConnection);
    }
    return false;
}

void DialogSpeech::CheckForChange()
{
    checkQueued_ = false;
    if (g_pauses > 0 || !said_.widget || said_.widget != QApplication::focusWidget())
        return;
    const Reading now = Read(said_.widget);
    const std::string before = said_.value;
    said_ = now;
    if (now.value == before)
        return;
    std::string change = now.value;
    if (now.editable && StartsWith(now.value, before)) {
        change = now.value.substr(before.size());  // typed at the end
    } else if (now.editable && StartsWith(before, now.value)) {
        // One character erased says that character; more (a selection
        // typed over) says what is there now.
        const std::string erased = before.substr(now.value.size());
        if (FromCp932(erased).size() == 1)
            change = erased;
    }
    if (!change.empty())
        Say(change);
}

DialogSpeechPause::DialogSpeechPause()
{
    ++g_pauses;
}

DialogSpeechPause::~DialogSpeechPause()
{
    --g_pauses;
}

}  // namespace platform
