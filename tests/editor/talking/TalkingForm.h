// A small form for the talking controls' tests: a ZEdit, a ZMemo and two
// ZButtons (OK, the default, and Cancel), shown and active, with the
// transcript engine loaded by the real LoadSpeechEngine and voice on. The
// fixture records what OnEnter, OnKeyDown and OnClick saw, and sends real
// key events.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/speech/Speech.h"
#include "editor/talking/Zbuttonc.h"
#include "editor/talking/Zeditc.h"
#include "editor/talking/Zmemoc.h"
#include "platform/forms/Form.h"
#include "platform/system/Cp932.h"
#include "platform/system/ModalResult.h"
#include "tests/support/Scoped.h"
#include "tests/support/Transcript.h"

class TalkingForm : public platform::TForm
{
public:
    TalkingForm()
    {
        Edit1 = new ZEdit(this);
        Edit1->setGeometry(8, 8, 300, 24);
        Edit1->SetMyNameText(QString::fromUtf8(u8"ﾌｧｲﾙﾒｲ"));
        Memo1 = new ZMemo(this);
        Memo1->setGeometry(8, 40, 300, 120);
        Memo1->SetMyNameText(QString::fromUtf8(u8"ほんぶん"));
        Memo1->SetWantTabs(true);
        OkButton = new ZButton(this);
        OkButton->setGeometry(8, 170, 80, 28);
        OkButton->SetCaptionText(QStringLiteral("OK"));
        OkButton->SetModalResult(platform::mrOk);
        OkButton->SetDefault(true);
        CancelButton = new ZButton(this);
        CancelButton->setGeometry(100, 170, 80, 28);
        CancelButton->SetCaptionText(QString::fromUtf8(u8"キャンセル"));
        CancelButton->SetModalResult(platform::mrCancel);
        CancelButton->SetCancel(true);
        resize(320, 210);
        Loaded();
    }

    ZEdit* Edit1;
    ZMemo* Memo1;
    ZButton* OkButton;
    ZButton* CancelButton;
};

// How OnKeyDown saw a key: not raised, raised with the key, or raised with
// the key swallowed (0).
enum class Raised { No, WithKey, Swallowed };

class TalkingFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(speech::LoadSpeechEngine());
        speech::SetVoiceEnabled(true);
        form = std::make_unique<TalkingForm>();
        QObject::connect(form->Edit1, &ZEdit::OnKeyDown,
                         [this](platform::WORD& key, platform::TShiftState) { Seen(key); });
        QObject::connect(form->Memo1, &ZMemo::OnKeyDown,
                         [this](platform::WORD& key, platform::TShiftState) { Seen(key); });
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override
    {
        form.reset();
        speech::UnloadSpeechEngine();
        speech::SetVoiceEnabled(false);
    }

    // Gives the control the focus and forgets what that said.
    void Focus(QWidget* control)
    {
        control->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(control->hasFocus());
        transcript.clear();
        keyDown.reset();
    }

    void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        keyDown.reset();
        QTest::keyClick(target, key, modifiers);
    }

    // Text as a keyboard with an input method types it: key events with
    // text, one character each.
    void Type(QWidget* target, std::u8string_view utf8)
    {
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), qsizetype(utf8.size()));
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
        }
    }

    Raised KeyDownSeen() const
    {
        if (!keyDown)
            return Raised::No;
        return *keyDown == 0 ? Raised::Swallowed : Raised::WithKey;
    }

    testsupport::Transcript transcript;  // first: points the engine's record at a fresh file
    std::unique_ptr<TalkingForm> form;
    std::optional<platform::WORD> keyDown;  // the last non-modifier key OnKeyDown saw

private:
    void Seen(platform::WORD key)
    {
        if (key != platform::VK_SHIFT && key != platform::VK_CONTROL && key != platform::VK_MENU)
            keyDown = key;
    }
};

inline std::string Sj(std::u8string_view utf8)
{
    return platform::FromUtf8(utf8);
}
