#!/usr/bin/env bash
# A new document saved: Ctrl+S names it through the talking file dialog
# (new.txt typed into the file-name box), a second save keeps the first as
# new.BAK. Then Exit with two modified documents, the save question
# answered each way: Yes saves the first and Cancel on the second keeps the
# editor running; the next Exit asks only about the second, answered No.
# The Save As dialog is pictured and its colours checked.
source "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=30
e2e_start "$1"
e2e_key ctrl+n
e2e_wait_for "クリアしました"
e2e_type "abc"
e2e_wait_for "c"
e2e_key ctrl+s
e2e_wait_for "ファイラーダイアログ 起動"
sleep 0.3
# The Save As dialog, silver, over the black document on green.
shot="$E2E_SHOTS/e2e-save-dialog.png"
e2e_screenshot "$shot"
e2e_expect_colours "$shot" '#C0C0C0' 30 '#000000' 100 '#008000' 100
e2e_type "new.txt"
e2e_key Return
e2e_wait_for "保存しました"
[ "$(cat "$E2E_WORK/new.txt")" = "abc" ] || e2e_fail "new.txt does not hold the text"
[ -e "$E2E_WORK/new.BAK" ] && e2e_fail "a backup of a file that was not there"
e2e_type "d"
e2e_wait_for "d"
e2e_key ctrl+s
e2e_wait_count_of "保存しました" 2
[ "$(cat "$E2E_WORK/new.txt")" = "abcd" ] || e2e_fail "the second save did not write new.txt"
[ "$(cat "$E2E_WORK/new.BAK")" = "abc" ] || e2e_fail "new.BAK does not hold the first save"

e2e_key ctrl+n
e2e_wait_count_of "クリアしました" 2
e2e_type "x"
e2e_wait_count_of "x" 2
e2e_key ctrl+F6
e2e_wait_for "new.txtがアクティブになりました"
e2e_type "e"
e2e_wait_count_of "e" 2

# Exit: Yes (the focused button) for new.txt, Cancel (Escape) for Untitled.
e2e_key alt+f
e2e_key x
e2e_wait_for "new.txtを保存しますか"
e2e_wait_count_of "はい" 1  # the box has the keys, Yes the focus
e2e_key Return
e2e_wait_for "Untitledを保存しますか"
e2e_wait_count_of "はい" 2
e2e_key Escape
e2e_wait_for "ｷｬﾝｾﾙ"
sleep 0.3
kill -0 "$E2E_EDITOR_PID" 2>/dev/null || e2e_fail "Cancel did not stop the exit"
[ "$(cat "$E2E_WORK/new.txt")" = "abcde" ] || e2e_fail "Yes did not save new.txt"
[ "$(cat "$E2E_WORK/new.BAK")" = "abcd" ] || e2e_fail "Yes did not keep the backup"
# Exit again: only Untitled is asked about, answered No.
e2e_exit_from_menu
[ "$(cat "$E2E_WORK/new.txt")" = "abcde" ] || e2e_fail "new.txt changed after the last save"

e2e_expect_after_exit <<'TRANSCRIPT'
LOAD
SPEAK "ウィノザスト"
SPEAK "新規作成"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "クリアしました"
SPEAK "a"
SPEAK "b"
SPEAK "c"
SPEAK "ファイルに名前を付けます"
SPEAK "ﾌｧｲﾙﾒｲ"
SPEAK "*.txt"
SPEAK "ファイラーダイアログ 起動"
SPEAK "n"
SPEAK "e"
SPEAK "w"
SPEAK "ピリオド"
SPEAK "t"
SPEAK "x"
SPEAK "t"
SPEAK "リターン"
SPEAK "ファイラーダイアログ終了"
SPEAK "保存しました"
SPEAK "d"
SPEAK "保存しました"
SPEAK "新規作成"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "クリアしました"
SPEAK "x"
SPEAK "new.txtがアクティブになりました"
SPEAK "e"
SPEAK "ファイル"
SPEAK "新規作成 コントロール N"
SPEAK "new.txtを保存しますか"
SPEAK "はい"
SPEAK "保存しました"
SPEAK "Untitledを保存しますか"
SPEAK "はい"
SPEAK "ｷｬﾝｾﾙ"
SPEAK "ファイル"
SPEAK "新規作成 コントロール N"
SPEAK "Untitledを保存しますか"
SPEAK "はい"
SPEAK "いいえ"
SPEAK "保存しませんでした"
SPEAK "ウィノザストを閉じます"
UNLOAD
TRANSCRIPT
echo "e2e save: ok"
