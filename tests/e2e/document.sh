#!/usr/bin/env bash
# A new document: typing, Return, Japanese text, the caret position, the line
# count, read-all to its end, and Exit.
source "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=30
e2e_start "$1"
e2e_key ctrl+n
e2e_wait_for "クリアしました"
sleep 0.3
e2e_screenshot "$E2E_SHOTS/e2e-document-menu.png"
# A black document on the green workspace.
e2e_expect_colours "$E2E_SHOTS/e2e-document-menu.png" '#000000' 300 '#008000' 150
e2e_type "ab"
e2e_key Return
e2e_type_spoken "漢字"
sleep 0.3
# The typed text is white.
e2e_screenshot "$E2E_SHOTS/e2e-document.png"
white_before=$(e2e_colour_count "$E2E_SHOTS/e2e-document-menu.png" '#FFFFFF')
white_after=$(e2e_colour_count "$E2E_SHOTS/e2e-document.png" '#FFFFFF')
[ "$white_after" -gt $((white_before + 100)) ] || e2e_fail "no white text ($white_before, then $white_after white pixels)"
e2e_key ctrl+d
e2e_wait_for "2 5"
e2e_key ctrl+F5
e2e_wait_for "全部で2あります"
e2e_key F5
e2e_wait_for "読み上げ終了"
sleep 0.5
e2e_exit_from_menu
e2e_expect_after_exit <<'TRANSCRIPT'
LOAD
SPEAK "ウィノザスト"
SPEAK "新規作成"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "クリアしました"
SPEAK "a"
SPEAK "b"
SPEAK "リターン"
SPEAK "漢"
SPEAK "字"
SPEAK "2 5"
SPEAK "全部で2あります"
SPEAK "全文読み上げます"
SPEAK "中止"
SPEAK "ボタン"
SPEAK "ab"
SPEAK "漢字"
SPEAK ""
SPEAK "読み上げ終了"
SPEAK "ファイル"
SPEAK "新規作成 コントロール N"
SPEAK "Untitledを保存しますか"
SPEAK "はい"
SPEAK "いいえ"
SPEAK "保存しませんでした"
SPEAK "ウィノザストを閉じます"
UNLOAD
TRANSCRIPT
echo "e2e document: ok"
