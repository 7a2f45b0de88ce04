#!/usr/bin/env bash
# Menus by keyboard and by ear: Alt and a letter opens a menu with its first
# enabled item said and highlighted; F10 and Alt alone select the bar; the
# arrows move and say each title and item; Return runs the highlighted item;
# Escape from a menu says the bar's title, Escape off the bar says that the
# menus are closed and the focus is back in the document; a shortcut pressed
# in a menu runs nothing. Then the MDI keys move between and
# close documents.
source "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=30
e2e_start "$1"

# Waits until `more` utterances have come after the `before` there were.
said_more() {
  e2e_wait_count $(($1 + $2)) "$E2E_TIMEOUT" || e2e_fail "$3"
}

e2e_key ctrl+n
e2e_wait_for "クリアしました"
e2e_key alt+e
e2e_wait_for "全てを選択 コントロール A"
e2e_key Escape Escape
e2e_type "q"
e2e_wait_for "q"
e2e_key F10
e2e_wait_for "ファイル"
e2e_key Right
e2e_wait_for "編集"
e2e_key Escape
e2e_type "w"
e2e_wait_for "w"
# Alt alone, then down the File menu; Ctrl+F3 in the menu counts nothing.
before=$(e2e_utterances | wc -l)
e2e_key alt
said_more "$before" 1 "Alt alone selected nothing"
e2e_key Down Down
said_more "$before" 3 "Down in the File menu said nothing"
e2e_key ctrl+F3
e2e_key Escape Escape
e2e_type "e"
said_more "$before" 6 "the document took no key after the menu"
# Alt+S, Return: read-all of the document's one line.
e2e_key alt+s
e2e_wait_for "全文読み上げ F5"
e2e_key Return
e2e_wait_for "読み上げ終了"
sleep 0.5
e2e_key ctrl+n
e2e_wait_count 30 "$E2E_TIMEOUT" || e2e_fail "no second document"
e2e_key ctrl+F6
e2e_wait_count 31 "$E2E_TIMEOUT" || e2e_fail "Ctrl+F6 announced nothing"
e2e_key ctrl+F6
e2e_wait_count 32 "$E2E_TIMEOUT" || e2e_fail "the second Ctrl+F6 announced nothing"
# The new, unmodified document closes without a question.
e2e_key ctrl+F4
e2e_wait_count 33 "$E2E_TIMEOUT" || e2e_fail "Ctrl+F4 activated nothing"
e2e_key alt+j Down Return
e2e_wait_for "現在 開いているウインドーの数は1"
e2e_exit_from_menu
e2e_expect_after_exit <<'TRANSCRIPT'
LOAD
SPEAK "ウィノザスト"
SPEAK "新規作成"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "クリアしました"
SPEAK "編集"
SPEAK "全てを選択 コントロール A"
SPEAK "編集"
SPEAK "メニューを閉じました"
SPEAK "q"
SPEAK "ファイル"
SPEAK "編集"
SPEAK "メニューを閉じました"
SPEAK "w"
SPEAK "ファイル"
SPEAK "新規作成 コントロール N"
SPEAK "開く コントロール O"
SPEAK "ファイル"
SPEAK "メニューを閉じました"
SPEAK "e"
SPEAK "読み上げ"
SPEAK "全文読み上げ F5"
SPEAK "全文読み上げます"
SPEAK "中止"
SPEAK "ボタン"
SPEAK "qwe"
SPEAK ""
SPEAK "読み上げ終了"
SPEAK "新規作成"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "クリアしました"
SPEAK "Untitledがアクティブになりました"
SPEAK "Untitledがアクティブになりました"
SPEAK "Untitledがアクティブになりました"
SPEAK "Window情報"
SPEAK "現在のウインドーの名前 シフト F3"
SPEAK "ウインドーの数 コントロール F3"
SPEAK "現在 開いているウインドーの数は1"
SPEAK "ファイル"
SPEAK "新規作成 コントロール N"
SPEAK "Untitledを保存しますか"
SPEAK "はい"
SPEAK "いいえ"
SPEAK "保存しませんでした"
SPEAK "ウィノザストを閉じます"
UNLOAD
TRANSCRIPT
echo "e2e menus: ok"
