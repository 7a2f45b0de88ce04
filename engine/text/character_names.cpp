#include "text/character_names.h"

#include "text/char_classes.h"
#include "text/numbers.h"
#include "text/symbols.h"
#include "text/utf8.h"
#include "text/width.h"

#include <string>

namespace vclib {

namespace {

struct Name
{
    char32_t character;
    const char* name;
};

// The words the editor itself uses for the characters it names, so that a
// character sounds the same whether it is typed or passed by the caret, and
// names for the rest; symbols read inside a text too are named by
// SymbolName.
constexpr Name kNames[] = {
    {U'\b', "バックスペース"},
    {U'\t', "タブ"},
    {U'\n', "カイギョー"},
    {U'\r', "リターン"},
    {U'\x1B', "エスケープ"},
    {U'\x7F', "デリート"},
    {U' ', "スペース"},
    {U'\u3000', "ゼンカクスペース"},
    {U'!', "ビックリ"},
    {U'"', "インヨーフ"},
    {U'#', "シャープ"},
    {U'$', "ドル"},
    {U'%', "パーセント"},
    {U'&', "アンド"},
    {U'\'', "コーテーション"},
    {U'(', "カッコ"},
    {U')', "トジ"},
    {U'*', "アスタ"},
    {U'+', "プラス"},
    {U',', "カンマ"},
    {U'-', "マイナス"},
    {U'.', "ピリオド"},
    {U'/', "スラッシュ"},
    {U':', "コロン"},
    {U';', "セミコロン"},
    {U'<', "ショーナリ"},
    {U'=', "イコール"},
    {U'>', "ダイナリ"},
    {U'?', "クエスチョン"},
    {U'@', "アットマーク"},
    {U'[', "カクカッコヒラキ"},
    {U']', "カクカッコトジ"},
    {U'^', "ヤマ"},
    {U'_', "アンダーバー"},
    {U'`', "ナミ"},
    {U'{', "チューカッコヒラキ"},
    {U'|', "タテセン"},
    {U'}', "チューカッコトジ"},
    {U'~', "アップバー"},
    {U'、', "トーテン"},
    {U'。', "クテン"},
    {U'「', "カギカッコヒラキ"},
    {U'」', "カギカッコトジ"},
    {U'『', "ニジューカギカッコヒラキ"},
    {U'』', "ニジューカギカッコトジ"},
    {U'・', "ナカテン"},
    {U'ー', "チョーオン"},
    {U'゛', "ダクテン"},
    {U'゜', "ハンダク"},
    {U'ッ', "ソクオン"},
    {U'っ', "ソクオン"},
    {U'〜', "ナミセン"},
    {U'～', "ナミセン"},
    // Inside a text MeCab and Open JTalk read it ユービンバンゴー themselves.
    {U'〒', "ユービンマーク"},
    {U'…', "テンテン"},
    {U'‥', "ニテンリーダー"},
    {U'【', "スミツキカッコヒラキ"},
    {U'】', "スミツキカッコトジ"},
    {U'〈', "ヤマカッコヒラキ"},
    {U'〉', "ヤマカッコトジ"},
    {U'《', "ニジューヤマカッコヒラキ"},
    {U'》', "ニジューヤマカッコトジ"},
    {U'〔', "キッコーカッコヒラキ"},
    {U'〕', "キッコーカッコトジ"},
    {U'々', "ノマ"},
    {U'ゝ', "クリカエシ"},
    {U'ヽ', "クリカエシ"},
    {U'‐', "ハイフン"},
    {U'—', "ダッシュ"},
    {U'―', "ダッシュ"},
};

// Small kana read as "small" and the full-size kana.
constexpr Name kSmallKana[] = {
    {U'ぁ', "あ"}, {U'ぃ', "い"}, {U'ぅ', "う"}, {U'ぇ', "え"}, {U'ぉ', "お"},
    {U'ゃ', "や"}, {U'ゅ', "ゆ"}, {U'ょ', "よ"}, {U'ゎ', "わ"}, {U'ァ', "ア"},
    {U'ィ', "イ"}, {U'ゥ', "ウ"}, {U'ェ', "エ"}, {U'ォ', "オ"}, {U'ャ', "ヤ"},
    {U'ュ', "ユ"}, {U'ョ', "ヨ"}, {U'ヮ', "ワ"}, {U'ヵ', "カ"}, {U'ヶ', "ケ"},
};

const char* Lookup(const Name* table, size_t size, char32_t c)
{
    for (size_t i = 0; i < size; ++i)
        if (table[i].character == c)
            return table[i].name;
    return nullptr;
}

// Letters the English voice names ("alpha", "be").
bool IsOtherLetter(char32_t c)
{
    return (c >= 0x0391 && c <= 0x03C9) || (c >= 0x0401 && c <= 0x0451);
}

Segments Japanese(std::string text)
{
    return {{Segment::Kind::Japanese, std::move(text)}};
}

}  // namespace

std::optional<Segments> NameSingleCharacter(std::u32string_view text, const KanjiReading& readKanji)
{
    if (text.size() != 1)
        return std::nullopt;
    // Names that the width rule would lose (the ideographic space).
    if (const char* name = Lookup(kNames, std::size(kNames), text[0]))
        return Japanese(name);
    const char32_t c = NormaliseWidth(text)[0];
    if (const char* name = Lookup(kNames, std::size(kNames), c))
        return Japanese(name);
    if (auto name = SymbolName(c))
        return Japanese(std::move(*name));
    if (c >= 1 && c <= 26)  // Ctrl with a letter
        return Segments {{Segment::Kind::Japanese, "コントロール"},
                         {Segment::Kind::Spelled, std::string(1, static_cast<char>('A' + c - 1))}};
    if (c < 0x20)
        return Japanese("セイギョモジ");
    if (IsAsciiLetter(c) || IsOtherLetter(c))
        return Segments {{Segment::Kind::Spelled, ToUtf8(std::u32string(1, c))}};
    if (IsAsciiDigit(c))
        return Japanese(ReadNumber(std::string(1, static_cast<char>(c))));
    if (const char* big = Lookup(kSmallKana, std::size(kSmallKana), c))
        return Japanese(std::string("チーサイ") + big);
    // As katakana: a lone hiragana は, へ or を is read by its sound, not as
    // the particle (ワ, エ) that a voice's own analysis would make of it.
    if (IsKana(c))
        return Japanese(ToUtf8(std::u32string(1, c >= 0x3041 && c <= 0x3096 ? c + 0x60 : c)));
    if (IsKanji(c)) {
        const std::string reading =
            readKanji ? readKanji(ToUtf8(std::u32string(1, c))) : std::string();
        return Japanese(reading.empty() ? "カンジ" : reading);
    }
    return Japanese("キゴー");
}

}  // namespace vclib
