/*
 * Shows a Qt message box with the platform's own button texts and maps the pressed button back to
 * a modal result. MessageDlg adds the buttons, remembers each with its result, picks the Escape
 * and default buttons, then blocks in the box's event loop until it is answered. KeepCentred
 * watches the box during that time. The window that was active before is handed to
 * ReactivateWindow afterwards.
 */
#include "platform/forms/MessageDlg.h"

#include "platform/forms/Activation.h"
#include "platform/forms/PlatformHooks.h"
#include "platform/forms/Voice.h"
#include "platform/system/Cp932.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <vector>

namespace platform {
namespace {

QString Title(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QString::fromUtf8(u8"警告");
    case mtError:
        return QString::fromUtf8(u8"エラー");
    case mtInformation:
        return QString::fromUtf8(u8"情報");
    case mtConfirmation:
        return QString::fromUtf8(u8"確認");
    }
    return QString();
}

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// What one button needs: its caption, the role by which Qt places it in the row, and the value
// MessageDlg returns when it is pressed.
struct ButtonKind
{
    QString text;
    QMessageBox::ButtonRole role;
    int result;
};

ButtonKind KindOf(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes:
        return {QString::fromUtf8(u8"はい"), QMessageBox::YesRole, mrYes};
    case mbNo:
        return {QString::fromUtf8(u8"いいえ"), QMessageBox::NoRole, mrNo};
    case mbOK:
        return {QStringLiteral("OK"), QMessageBox::AcceptRole, mrOk};
    case mbCancel:
        return {QString::fromUtf8(u8"キャンセル"), QMessageBox::RejectRole, mrCancel};
    }
    return {QStringLiteral("OK"), QMessageBox::AcceptRole, mrOk};
}

void CentreOnScreen(QWidget& box)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect area = screen->availableGeometry();
    // The frame geometry counts the title bar and borders, and move() places the frame's corner
    // too. In a free area of 1920 by 1040 at the origin, a frame of 400 by 200 goes to (760, 420).
    QRect frame = box.frameGeometry();
    frame.moveCenter(area.center());
    box.move(frame.topLeft());
}

// The box takes its final size as it is shown (its texts laid out in the
// interface font): it is centred again whenever its size changes.
class KeepCentred : public QObject
{
public:
    using QObject::QObject;

protected:
    // Moving the box sends no resize, so this does not call itself again. The cast holds because
    // the filter is installed on the message box only.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            CentreOnScreen(*static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, BoxSpeech speech)
{
    // Its buttons speak through the platform's dialog speech.
    EnsurePlatformHooks();
    // Guarded, because that window may be destroyed while the box runs its event loop.
    QPointer<QWidget> previous = QApplication::activeWindow();

    QMessageBox box(IconOf(type), Title(type), FromCp932(text), QMessageBox::NoButton, nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    std::vector<std::pair<QPushButton*, int>> results;
    QPushButton* escape = nullptr;
    QPushButton* no = nullptr;
    // This fixed order also decides the default button: {mbNo, mbYes} still gives Yes first, and
    // Yes is the default.
    for (TMsgDlgBtn button : {mbYes, mbNo, mbOK, mbCancel}) {
        if (!buttons.Contains(button))
            continue;
        ButtonKind kind = KindOf(button);
        QPushButton* push = box.addButton(kind.text, kind.role);
        // Kept as pairs because buttons added by text have no standard button value to tell them
        // apart by.
        results.emplace_back(push, kind.result);
        if (button == mbCancel)
            escape = push;
        if (button == mbNo)
            no = push;
    }
    if (results.empty()) {  // a box must be answerable
        QPushButton* push = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        results.emplace_back(push, mrOk);
    }
    if (!escape)
        escape = no;
    // Reached with neither Cancel nor No. A set such as {mbYes, mbOK} gets no Escape button here,
    // since neither answer stands for refusal.
    if (!escape && results.size() == 1)
        escape = results.front().first;
    if (escape)
        box.setEscapeButton(escape);
    box.setDefaultButton(results.front().first);
    box.adjustSize();
    CentreOnScreen(box);
    // Declared after the box, so it is destroyed first, and QObject then drops it as a filter
    // before the box goes.
    KeepCentred centred;
    box.installEventFilter(&centred);

    // Said before the box takes the focus, so that its button follows.
    if (speech == BoxSpeech::SayText)
        Say(text);
    box.exec();

    // Stands when the box ends without one of its listed buttons having been clicked.
    int result = mrCancel;
    for (const auto& [push, value] : results)
        if (box.clickedButton() == push)
            result = value;
    ReactivateWindow(previous);
    return result;
}

}  // namespace platform
