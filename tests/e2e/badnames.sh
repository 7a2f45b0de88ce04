#!/usr/bin/env bash
# Names typed into the Open dialog as a new user types them: A.TXT, then
# B.TXT over what the edit offers (the second window is B.TXT's); a name
# that does not exist (a new file, no error box); a FIFO (its read error,
# and the editor answers at once). Then Exit with a modified new document:
# Yes, then Escape in Save As keeps the editor running with the document.
source "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=30
e2e_prepare "$1"
printf 'a\r\n' >"$E2E_WORK/A.TXT"
printf 'b\r\n' >"$E2E_WORK/B.TXT"
mkfifo "$E2E_WORK/fifo"
e2e_launch

open_typed() {
  local opened
  opened=$(e2e_utterances | grep -cxF "ファイラーダイアログ 起動" || true)
  e2e_key ctrl+o
  e2e_wait_count_of "ファイラーダイアログ 起動" $((opened + 1))
  e2e_wait_window_named "FilerDialog"
  e2e_type "$1"
  e2e_key Return
}

open_typed "A.TXT"
e2e_wait_for "読み込みました"
open_typed "B.TXT"
e2e_wait_count_of "読み込みました" 2
e2e_key shift+F3
e2e_wait_for "B.TXT"

open_typed "NEW.TXT"
e2e_wait_for "新しいファイルです"
e2e_key ctrl+F3
e2e_wait_for "現在 開いているウインドーの数は3"

open_typed "fifo"
e2e_wait_for "$E2E_WORK/fifo を読み込めません"
e2e_wait_for "OK"  # the box has the keys; it does not say the error again
e2e_key Return
e2e_key ctrl+F3
e2e_wait_for "現在 開いているウインドーの数は4"
e2e_utterances | grep -qF "32K" && e2e_fail "a name that is no long text was called one"
[ "$(e2e_utterances | grep -cxF "$E2E_WORK/fifo を読み込めません")" = 1 ] || e2e_fail "the read error was said twice"

e2e_key ctrl+n
e2e_wait_for "クリアしました"
e2e_type "x"
e2e_wait_for "x"
e2e_key alt+f
e2e_key x
e2e_wait_for "Untitledを保存しますか"
e2e_wait_for "はい"  # the box has the keys, Yes the focus
e2e_key Return
e2e_wait_for "ファイルに名前を付けます"
e2e_wait_window_named "FilerDialog"
e2e_key Escape
e2e_wait_for "保存しませんでした"
e2e_key ctrl+F3
e2e_wait_for "現在 開いているウインドーの数は5"
kill -0 "$E2E_EDITOR_PID" 2>/dev/null || e2e_fail "Escape in Save As ended the program"
e2e_utterances | grep -qxF "ウィノザストを閉じます" && e2e_fail "the goodbye was said"
# The document is still modified: the next Exit asks again, answered No.
e2e_exit_from_menu
[ "$(e2e_utterances | grep -cxF "Untitledを保存しますか")" = 2 ] || e2e_fail "the second Exit did not ask"
[ -e "$E2E_WORK/NEW.TXT" ] && e2e_fail "a new name was written without a save"
echo "e2e badnames: ok"
