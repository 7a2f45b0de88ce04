#include "dialogs/control_voice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QPushButton>
#include <QSpinBox>

namespace vclib {

namespace {

QString OnOff(bool on)
{
    return on ? QStringLiteral("オン") : QStringLiteral("オフ");
}

int ItemCount(const QAbstractItemView* list)
{
    return list->model() ? list->model()->rowCount(list->rootIndex()) : 0;
}

QString ListItem(const QAbstractItemView* list)
{
    if (ItemCount(list) == 0)
        return QStringLiteral("項目はありません");
    if (!list->currentIndex().isValid())
        return QStringLiteral("選択されていません");
    return list->currentIndex().data().toString();
}

QString Value(const QWidget* control)
{
    if (auto* spin = qobject_cast<const QSpinBox*>(control))
        return QString::number(spin->value());
    if (auto* check = qobject_cast<const QCheckBox*>(control))
        return OnOff(check->isChecked());
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text().isEmpty() ? QStringLiteral("空白") : edit->text();
    if (auto* list = qobject_cast<const QAbstractItemView*>(control))
        return QString::number(ItemCount(list)) + QStringLiteral("件 ") + ListItem(list);
    return {};
}

// What was typed or deleted, from the text before and after an edit.
QString Changed(const QString& before, const QString& after)
{
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix
           && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const QString inserted = after.mid(prefix, after.size() - prefix - suffix);
    if (!inserted.isEmpty())
        return inserted;
    const QString removed = before.mid(prefix, before.size() - prefix - suffix);
    return removed.isEmpty() ? QString() : removed + QStringLiteral(" 削除");
}

}  // namespace

QString ControlVoice::Describe(const QWidget* control)
{
    QString name = control->accessibleName();
    if (auto* button = qobject_cast<const QPushButton*>(control))
        return (name.isEmpty() ? button->text().remove(QLatin1Char('&')) : name)
            + QStringLiteral(" ボタン");
    const QString value = Value(control);
    return value.isEmpty() ? name : name + QLatin1Char(' ') + value;
}

ControlVoice::ControlVoice(QWidget* dialog, Say say)
    : QObject(dialog)
    , dialog_(dialog)
    , say_(std::move(say))
{
    for (QWidget* control : dialog->findChildren<QWidget*>())
        Watch(control);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && dialog_->isAncestorOf(now))
            say_(Describe(now));
    });
}

void ControlVoice::Watch(QWidget* control)
{
    // Only the user's changes are spoken: the focused control's.
    auto focused = [control] { return control->hasFocus(); };
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        // The spin box signals a value again when Return re-reads its text.
        auto last = std::make_shared<int>(spin->value());
        connect(spin, &QSpinBox::valueChanged, this, [this, focused, last](int value) {
            if (value == *last)
                return;
            *last = value;
            if (focused())
                say_(QString::number(value));
        });
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        connect(check, &QCheckBox::toggled, this, [this, focused](bool on) {
            if (focused())
                say_(OnOff(on));
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, focused, combo](int) {
            if (focused())
                say_(combo->currentText());
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        auto before = std::make_shared<QString>(edit->text());
        connect(edit, &QLineEdit::textChanged, this, [this, focused, before](const QString& after) {
            const QString change = Changed(*before, after);
            *before = after;
            if (focused() && !change.isEmpty())
                say_(change);
        });
    } else if (auto* list = qobject_cast<QAbstractItemView*>(control);
               list && list->selectionModel() && list->window() == dialog_) {
        // The dialog's own lists, not the popup list of a combo box.
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, focused, list] {
                    if (focused())
                        say_(ListItem(list));
                });
    }
}

}  // namespace vclib
