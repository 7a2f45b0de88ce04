/*
 * Builds the sentences spoken for menus, as code page 932 text, from an item's caption, shortcut
 * and states. The caption is cleaned as a QString and converted at the end, while the other words
 * are appended already converted. Parts that have nothing to say are left out together with their
 * leading blank.
 */
#include "platform/forms/MenuSpeech.h"

#include <QRegularExpression>

#include "platform/forms/Menu.h"
#include "platform/system/Cp932.h"
#include "platform/system/Literals.h"

namespace platform {

using namespace literals;

namespace {

// The bracketed mnemonic must go first, as the loop alone would turn "(&F)" into "(F)". The
// pattern does not match "(&&)", which is said as "(&)".
std::string CaptionWithoutMnemonic(const TMenuItem& item)
{
    QString caption = item.CaptionText();
    // A Japanese caption carries its mnemonic in brackets after the words:
    // "ファイル(&F)" says ファイル.
    static const QRegularExpression bracketed(QStringLiteral("\\(&[^&]\\)"));
    caption.remove(bracketed);
    QString spoken;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // "&&" stands for one "&"; a single one marks the mnemonic.
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                spoken += caption[++i];
            continue;
        }
        spoken += caption[i];
    }
    return ToCp932Lossless(spoken);
}

std::string KeyName(WORD key)
{
    if (key >= VK_F1 && key <= VK_F12)
        return "F" + std::to_string(key - VK_F1 + 1);
    if (key == VK_DELETE)
        return u8"デリート"_sj;
    if (key == VK_INSERT)
        return u8"インサート"_sj;
    // Letter and digit codes are their own characters, so the code is the name.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, char(key));
    return {};
}

}  // namespace

// The low 16 bits hold the key and the bits above them the modifiers. A shortcut of 0, or a key
// without a name in KeyName, gives an empty string even if modifiers are set.
std::string ShortCutUtterance(TShortCut shortCut)
{
    const std::string key = KeyName(WORD(shortCut & 0xFFFF));
    if (key.empty())
        return {};
    const TShiftState shift = shortCut >> 16;
    std::string spoken;
    if (shift & ssCtrl)
        spoken += u8"コントロール "_sj;
    if (shift & ssShift)
        spoken += u8"シフト "_sj;
    if (shift & ssAlt)
        spoken += u8"アルト "_sj;
    return spoken + key;
}

// A disabled "コピー(&C)" with Ctrl+C gives "コピー コントロール C 利用不可".
std::string MenuItemUtterance(const TMenuItem& item)
{
    std::string spoken = CaptionWithoutMnemonic(item);
    if (const std::string keys = ShortCutUtterance(item.ShortCut()); !keys.empty())
        spoken += " " + keys;
    if (!item.Enabled())
        spoken += u8" 利用不可"_sj;
    if (item.Checked())
        spoken += u8" チェック"_sj;
    return spoken;
}

std::string MenusClosedUtterance()
{
    return u8"メニューを閉じました"_sj;
}

std::string MenuTitleUtterance(const TMenuItem& title)
{
    std::string spoken = CaptionWithoutMnemonic(title);
    if (!title.Enabled())
        spoken += u8" 利用不可"_sj;
    return spoken;
}

}  // namespace platform
