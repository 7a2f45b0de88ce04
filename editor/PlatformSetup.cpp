#include "editor/PlatformSetup.h"

#include "editor/speech/ConversionTalk.h"
#include "editor/speech/Speech.h"
#include "platform/controls/Clipboard.h"
#include "platform/forms/Conversion.h"
#include "platform/forms/Graphics.h"
#include "platform/forms/InterfaceLook.h"
#include "platform/forms/Voice.h"
#include "platform/system/Files.h"
#include "platform/system/Literals.h"

using namespace platform;
using namespace platform::literals;

void SetUpPlatform()
{
    SetWindowsDirectorySource({"WINNOZAST_WINDIR", WINNOZAST_DEFAULT_WINDIR});
    SetSystemDirectorySource({"WINNOZAST_SYSDIR", WINNOZAST_DEFAULT_SYSDIR});
    SetClipboardFormat(QStringLiteral("application/x-winnozast-cp932"));
    // IPAGothic has the 2:1 metrics the editor's layout is designed for.
    const QString gothic = QStringLiteral("IPAGothic");
    SubstituteFont(u8"ＭＳ ゴシック"_sj, gothic);
    SubstituteFont("MS Gothic", gothic);
    SubstituteFont(u8"ＭＳ 明朝"_sj, QStringLiteral("IPAMincho"));
    // Menus and dialogs in the documents' face, large; the settings file
    // gives its size at start.
    SetInterfaceFont(u8"ＭＳ ゴシック"_sj, kDefaultInterfaceFontSize);
    // The menus say what the keyboard highlights, the message boxes their
    // texts and Qt's dialogs their controls, as every command speaks. A box's
    // text may be longer than a short string: it is said whole.
    SetVoice([](const std::string& text) { speech::SpeakText(text.c_str()); });
    // Kana-kanji conversion by the installed converter's helper, or the one
    // WINNOZAST_MOZC_HELPER names (which runs it as it needs to), heard.
    const QString helper = qEnvironmentVariable("WINNOZAST_MOZC_HELPER");
    SetConverterProgram(helper.isEmpty() ? QStringLiteral("mozc_emacs_helper") : helper,
                        helper.isEmpty());
    SetConversionListener(speech::TalkConversion);
}
