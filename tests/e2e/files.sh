#!/usr/bin/env bash
# A Shift-JIS file opened through the talking file dialog by typing its
# path, edited and saved (its previous version kept as .BAK), then closed
# with the save question answered Yes.
source "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=30
e2e_start "$1"
docs="$E2E_WORK/docs"
mkdir -p "$docs"
printf '\x82\xa0\x82\xa2\r\n' >"$docs/MEMO.TXT"  # あい in code page 932

e2e_key ctrl+o
e2e_wait_for "ファイラーダイアログ 起動"
sleep 0.3
e2e_type "$docs/MEMO.TXT"
e2e_key Return
e2e_wait_for "読み込みました"
sleep 0.3
e2e_type "x"
e2e_key ctrl+s
e2e_wait_for "保存しました"
[ "$(od -An -tx1 "$docs/MEMO.BAK" | tr -d ' \n')" = "82a082a20d0a" ] || e2e_fail "MEMO.BAK is not the file as it was"
[ "$(od -An -tx1 "$docs/MEMO.TXT" | tr -d ' \n')" = "7882a082a20d0a" ] || e2e_fail "MEMO.TXT is not the saved text"

e2e_type "y"
e2e_key ctrl+f
e2e_wait_for "MEMO.TXTを保存しますか"
e2e_wait_for "はい"  # the box has the keys, Yes the focus
e2e_key Return
e2e_wait_count_of "保存しました" 2
[ "$(od -An -tx1 "$docs/MEMO.BAK" | tr -d ' \n')" = "7882a082a20d0a" ] || e2e_fail "MEMO.BAK is not the first save"
[ "$(od -An -tx1 "$docs/MEMO.TXT" | tr -d ' \n')" = "787982a082a20d0a" ] || e2e_fail "MEMO.TXT is not the second save"
sleep 0.5
e2e_exit_from_menu

# What is said from the dialog's end on (the typed path is spelt out before).
expected=$(cat <<'TRANSCRIPT'
SPEAK "ファイラーダイアログ終了"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "読み込みました"
SPEAK "x"
SPEAK "保存しました"
SPEAK "y"
SPEAK "ファイルを閉じます"
SPEAK "MEMO.TXTを保存しますか"
SPEAK "はい"
SPEAK "保存しました"
SPEAK "ファイル"
SPEAK "新規作成 コントロール N"
SPEAK "ウィノザストを閉じます"
UNLOAD
TRANSCRIPT
)
actual=$(sed -n '/^SPEAK "ファイラーダイアログ終了"$/,$p' "$E2E_WORK/transcript.txt")
head -1 "$E2E_WORK/transcript.txt" | grep -qxF LOAD || e2e_fail "the engine was not loaded first"
grep -qxF 'SPEAK "ファイルを開きます"' "$E2E_WORK/transcript.txt" || e2e_fail "Open did not say so"
if [ "$expected" != "$actual" ]; then
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  e2e_fail "the transcript differs from what was expected"
fi
echo "e2e files: ok"
