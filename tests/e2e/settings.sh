#!/usr/bin/env bash
# The document font and background colour chosen with F2 and Ctrl+F2 are
# written at exit and found again after a restart: a new document then shows
# 40-point yellow text on navy, on the green workspace. Both dialogs say
# each control that takes the focus with its value, and each new value.
source "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=30
e2e_start "$1"

e2e_key F2
e2e_wait_for "フォントの設定を行います"
e2e_wait_window_named "フォント"
e2e_wait_for "フォント名 ＭＳ ゴシック"
# Size 40; the colour list from white (its last entry) four up to yellow.
e2e_key alt+s ctrl+a
e2e_type "40"
e2e_key alt+c Up Up Up Up Return
e2e_wait_count_of "設定終了" 1

e2e_key ctrl+F2
e2e_wait_for "背景色の設定を行います"
e2e_wait_window_named "色を選択"
e2e_wait_for "基本カラー"
e2e_key alt+h ctrl+a
e2e_type "#000080"
e2e_key Return
e2e_wait_count_of "設定終了" 2
e2e_exit_from_menu

settings=$(e2e_settings_file)
for line in Size=40 Color=65535 BGColor=8388608; do
  grep -qx "$line"$'\r' "$settings" || { cat "$settings" >&2; e2e_fail "the settings file lacks $line"; }
done

e2e_launch
e2e_key ctrl+n
e2e_wait_for "クリアしました"
e2e_type "ab"
e2e_wait_for "b"
sleep 0.5
shot="$E2E_SHOTS/e2e-settings-document.png"
e2e_screenshot "$shot"
e2e_expect_colours "$shot" '#000080' 300 '#008000' 150 '#FFFF00' 0
# The text is 40 points high, not the 24 of the defaults: its yellow
# reaches over more than 32 pixels from the top of "b" to its foot.
text_height=$(convert "$shot" -fill black +opaque '#FFFF00' -trim -format '%h' info:)
[ "$text_height" -gt 32 ] || e2e_fail "the text is $text_height pixels high"
e2e_exit_from_menu

e2e_expect_after_exit <<'TRANSCRIPT'
LOAD
SPEAK "ウィノザスト"
SPEAK "フォントの設定を行います"
SPEAK "フォント名 ＭＳ ゴシック"
SPEAK "サイズ 24"
SPEAK "4"
SPEAK "40"
SPEAK "色 白"
SPEAK "水色"
SPEAK "赤紫"
SPEAK "青"
SPEAK "黄"
SPEAK "設定終了"
SPEAK "背景色の設定を行います"
SPEAK "基本カラー"
SPEAK "HTML #000000"
SPEAK "#"
SPEAK "0"
SPEAK "0"
SPEAK "0"
SPEAK "0"
SPEAK "8"
SPEAK "0"
SPEAK "設定終了"
SPEAK "ファイル"
SPEAK "新規作成 コントロール N"
SPEAK "ウィノザストを閉じます"
UNLOAD
LOAD
SPEAK "ウィノザスト"
SPEAK "新規作成"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "クリアしました"
SPEAK "a"
SPEAK "b"
SPEAK "ファイル"
SPEAK "新規作成 コントロール N"
SPEAK "Untitledを保存しますか"
SPEAK "はい"
SPEAK "いいえ"
SPEAK "保存しませんでした"
SPEAK "ウィノザストを閉じます"
UNLOAD
TRANSCRIPT
echo "e2e settings: ok"
