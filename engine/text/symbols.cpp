/*
 * Finds the spoken name of a single character. SymbolName tries the fixed table first, then works
 * out circled numbers and Roman numerals from their place in Unicode and has ReadNumber read the
 * value. SetsOff answers a separate question from its own list, so a symbol added to the table
 * counts as a mark that sets off only if it is added there too.
 */
#include "text/symbols.h"

#include "text/numbers.h"

#include <string>
#include <string_view>

namespace vclib {

namespace {

struct NamedSymbol
{
    char32_t symbol;
    const char* name;
};

// Searched from the top for an exact code point, so each width needs its own entry. '#', '=' and
// '+' stand only in ASCII, the form NormaliseWidth gives them; U+FFE5 (￥) lies outside the range
// it converts and is listed beside U+00A5.
constexpr NamedSymbol kSymbolNames[] = {
    {U'※', "コメジルシ"},
    {U'\\', "エンマーク"},
    {U'￥', "エン"},
    {U'¥', "エン"},
    {U'○', "マル"},
    {U'●', "クロマル"},
    {U'◎', "ニジューマル"},
    {U'×', "バツ"},  // カケル between numbers
    {U'△', "サンカク"},
    {U'▲', "クロサンカク"},
    {U'▽', "ギャクサンカク"},
    {U'▼', "クロギャクサンカク"},
    {U'□', "シカク"},
    {U'■', "クロシカク"},
    {U'◇', "ヒシガタ"},
    {U'◆', "クロヒシガタ"},
    {U'☆', "シロボシ"},
    {U'★', "クロボシ"},
    {U'→', "ミギヤジルシ"},
    {U'←', "ヒダリヤジルシ"},
    {U'↑', "ウエヤジルシ"},
    {U'↓', "シタヤジルシ"},
    {U'⇒', "ナラバ"},
    {U'⇔', "ドーチ"},
    {U'♪', "オンプ"},
    {U'♯', "シャープ"},
    {U'#', "シャープ"},
    {U'=', "イコール"},
    {U'+', "プラス"},
    {U'♭', "フラット"},
    {U'〃', "オナジク"},
    {U'°', "ド"},
    {U'′', "フン"},
    {U'″', "ビョー"},
    {U'℃', "ド"},
    {U'±', "プラスマイナス"},
    {U'÷', "ワル"},
    {U'≠', "ノットイコール"},
    {U'≒', "ニアリーイコール"},
    {U'≦', "ショーナリイコール"},
    {U'≧', "ダイナリイコール"},
    {U'∞', "ムゲンダイ"},
    {U'√', "ルート"},
    {U'♂', "オス"},
    {U'♀', "メス"},
    {U'§', "セクション"},
    {U'¶', "ダンラク"},
    {U'†', "ダガー"},
    {U'∴', "ユエニ"},
    {U'∵', "ナゼナラバ"},
    {U'〆', "シメ"},
    {U'©', "コピーライト"},
    {U'®', "トーロクショーヒョー"},
    {U'™', "トレードマーク"},
    {U'№', "ナンバー"},
    {U'℡', "テル"},
    {U'㈱', "カブシキガイシャ"},
    {U'㍿', "カブシキガイシャ"},
    {U'㈲', "ユーゲンガイシャ"},
    {U'㈹', "ダイヒョー"},
    {U'㊤', "ジョー"},
    {U'㊥', "チュー"},
    {U'㊦', "ゲ"},
    {U'㊧', "ヒダリ"},
    {U'㊨', "ミギ"},
    {U'㍾', "メイジ"},
    {U'㍽', "タイショー"},
    {U'㍼', "ショーワ"},
    {U'㍻', "ヘイセイ"},
    {U'㋿', "レイワ"},
    {U'㍉', "ミリ"},
    {U'㌔', "キロ"},
    {U'㌢', "センチ"},
    {U'㍍', "メートル"},
    {U'㌘', "グラム"},
    {U'㌧', "トン"},
    {U'㌃', "アール"},
    {U'㌶', "ヘクタール"},
    {U'㍑', "リットル"},
    {U'㍗', "ワット"},
    {U'㌍', "カロリー"},
    {U'㌦', "ドル"},
    {U'㌣', "セント"},
    {U'㌫', "パーセント"},
    {U'㍊', "ミリバール"},
    {U'㌻', "ページ"},
    {U'㎜', "ミリメートル"},
    {U'㎝', "センチメートル"},
    {U'㎞', "キロメートル"},
    {U'㎎', "ミリグラム"},
    {U'㎏', "キログラム"},
    {U'㏄', "シーシー"},
    {U'㎡', "ヘーホーメートル"},
};

std::string Circled(int number)
{
    return "マル" + ReadNumber(std::to_string(number));
}

}  // namespace

std::optional<std::string> SymbolName(char32_t c)
{
    for (const NamedSymbol& name : kSymbolNames)
        if (name.symbol == c)
            return name.name;
    // ① to ⑳ are consecutive code points: ③ is two past ①, so it gives 3 and is read as マル and the
    // reading of "3".
    if (c >= U'①' && c <= U'⑳')
        return Circled(static_cast<int>(c - U'①') + 1);
    // Zero means no Roman numeral and fails the test, so the character falls through to nullopt.
    if (const int value = RomanNumeralValue(c))
        return ReadNumber(std::to_string(value));
    return std::nullopt;
}

bool SetsOff(char32_t c)
{
    return std::u32string_view(U"※○●◎×△▲▽▼□■◇◆☆★→←↑↓⇒⇔♪♯♭〃∴∵§¶†〆").find(c)
        != std::u32string_view::npos;
}

int RomanNumeralValue(char32_t c)
{
    // Ⅳ is U+2163, three past Ⅰ at U+2160, which gives 4. The small numerals are a second run in
    // the same order.
    if (c >= U'Ⅰ' && c <= U'Ⅻ')
        return static_cast<int>(c - U'Ⅰ') + 1;
    if (c >= U'ⅰ' && c <= U'ⅻ')
        return static_cast<int>(c - U'ⅰ') + 1;
    return 0;
}

}  // namespace vclib
