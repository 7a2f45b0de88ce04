#include "editor/talking/Zeditc.h"

#include <algorithm>

#include "editor/speech/Speech.h"
#include "platform/forms/Conversion.h"
#include "platform/system/Cp932.h"
#include "platform/system/Dbcs.h"
#include "platform/system/Strings.h"

using namespace platform;

namespace {

const std::string kLeftEnd = FromUtf8(u8"左端");
const std::string kLast = FromUtf8(u8"ラスト");

}  // namespace

ZEdit::ZEdit(QWidget* parent)
    : TEdit(parent)
{ }

QString ZEdit::MyNameText() const
{
    return FromCp932(MyName);
}

void ZEdit::SetMyNameText(const QString& name)
{
    MyName = ShortString(ToCp932(name));
}

void ZEdit::DoEnter()
{
    TEdit::DoEnter();
    speech::Speak(MyName);
    speech::Speak(Text());
}

// The characters are taken from the whole text, so that a caret past the
// first 255 bytes still speaks what it is at, and never anything outside
// the text.
void ZEdit::SpeakCharAt()
{
    const std::string text = Text();
    const char* at = text.c_str() + std::clamp(SelStart(), 0, int(text.size()));
    speech::SpeakRange(at, AnsiNext(at));
}

void ZEdit::SpeakCharBefore()
{
    const std::string text = Text();
    const char* at = text.c_str() + std::clamp(SelStart(), 0, int(text.size()));
    speech::SpeakRange(AnsiPrev(text.c_str(), at), at);
}

void ZEdit::KeyDown(WORD& Key, TShiftState Shift)
{
    switch (Key) {
    case VK_BACK:
        SpeakCharBefore();
        break;
    case VK_LEFT:
        if (SelStart() == 0)
            speech::SpeakText(kLeftEnd.c_str());
        SpeakCharBefore();
        break;
    case VK_UP:
        SpeakCharAt();
        Key = 0;
        break;
    case VK_RIGHT:
        if (SelStart() == int(Text().size()))
            speech::SpeakText(kLast.c_str());
        else
            SpeakCharAt();
        break;
    case VK_DOWN:
        speech::Speak(Text());
        Key = 0;
        break;
    case VK_DELETE:
        SpeakCharAt();
        break;
    default:
        break;
    }
    TEdit::KeyDown(Key, Shift);
}

void ZEdit::KeyPress(TChar& Key)
{
    // A converted text's characters are heard as the commit, not one by one.
    if (!InConversionCommit())
        speech::SpeakChar(Key);
    TEdit::KeyPress(Key);
}
