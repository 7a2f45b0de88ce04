#include "editor/speech/CharNames.h"

#include "platform/system/Cp932.h"

#include <array>

namespace speech {
namespace {

struct NamedChar
{
    unsigned char code;
    const char8_t* name;
};

constexpr NamedChar kNames[] = {
    {8, u8""},  // Backspace
    {9, u8"タブ"},
    {13, u8"リターン"},
    {27, u8""},  // Escape
    {33, u8"ビックリ"},  // !
    {34, u8"引用符"},  // "
    {39, u8"コーテーション"},  // '
    {40, u8"括弧"},  // (
    {41, u8"閉じ"},  // )
    {42, u8"アスタ"},  // *
    {43, u8"プラス"},  // +
    {44, u8"カンマ"},  // ,
    {45, u8"マイナス"},  // -
    {46, u8"ピリオド"},  // .
    {47, u8"スラッシュ"},  // /
    {58, u8"コロン"},  // :
    {59, u8"セミコロン"},  // ;
    {60, u8"ショウナリ"},  // <
    {61, u8"イコール"},  // =
    {62, u8"ダイナリ"},  // >
    {63, u8"クエスチョン"},  // ?
    {64, u8"アットマーク"},  // @
    {91, u8"角括弧開き"},  // [
    {93, u8"角括弧閉じ"},  // ]
    {94, u8"ヤマ"},  // ^
    {95, u8"アンダーバー"},  // _
    {96, u8"ナミ"},  // `
    {123, u8"中括弧開き"},  // {
    {124, u8"縦線"},  // |
    {126, u8"アップバー"},  // ~
    {161, u8"句点"},  // half-width ideographic full stop
    {162, u8"カギ括弧開き"},  // half-width left corner bracket
    {163, u8"カギ括弧閉じ"},  // half-width right corner bracket
    {164, u8"読点"},  // half-width ideographic comma
    {165, u8"なかてん"},  // half-width middle dot
    {175, u8"促音"},  // half-width small tsu
    {176, u8"長音"},  // half-width prolonged sound mark
    {222, u8"濁点"},  // half-width voiced sound mark
    {223, u8"半濁"},  // half-width semi-voiced sound mark
};

// Converted once: SpeakChar runs for every typed character.
const std::array<std::optional<std::string>, 256>& NameTable()
{
    static const auto table = [] {
        std::array<std::optional<std::string>, 256> names;
        for (const NamedChar& named : kNames)
            names[named.code] = platform::FromUtf8(std::u8string_view(named.name));
        return names;
    }();
    return table;
}

}  // namespace

std::optional<std::string> CharName(unsigned char code)
{
    return NameTable()[code];
}

}  // namespace speech
