#!/usr/bin/env bash
# Read-all stopped after its first line: Escape on the stop button jumps to
# the last line, which is read, then the empty text past the end and the end
# message. The dialog shows its gauge in red and green on green.
source "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=30
e2e_start "$1"
e2e_key ctrl+n
e2e_wait_for "クリアしました"
e2e_type "a"
e2e_key Return
e2e_type "b"
e2e_key Return
e2e_type "c"
e2e_key Return
e2e_type "d"
e2e_wait_for "d"
e2e_key F5
e2e_wait_for "ボタン"
# The first tick reads line 1 ("a" said a second time); stop before the next.
e2e_wait_count_of "a" 2
e2e_key Escape
e2e_wait_count_of "中止" 2
shot="$E2E_SHOTS/e2e-readall.png"
e2e_screenshot "$shot"
e2e_wait_for "読み上げ終了"
e2e_expect_colours "$shot" '#008000' 300 '#FF0000' 0 '#FFFFFF' 0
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
SPEAK "リターン"
SPEAK "b"
SPEAK "リターン"
SPEAK "c"
SPEAK "リターン"
SPEAK "d"
SPEAK "全文読み上げます"
SPEAK "中止"
SPEAK "ボタン"
SPEAK "a"
SPEAK "中止"
SPEAK "d"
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
echo "e2e readall: ok"
