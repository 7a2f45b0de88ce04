#!/usr/bin/env bash
# A Shift-JIS file opened through the talking file dialog by ear: the dialog
# opens on the file-name box, the drive box names the drive that holds the
# editor's folder, the directory list is walked down into docs/, the file
# list is counted and walked to its end, the filter box changed and changed
# back, and Return in the file list opens the last file; the document then
# reads its first line, counts its lines and says its name. The dialog is
# pictured and its colours checked.
source "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=30
e2e_prepare "$1"
mkdir -p "$E2E_WORK/docs"
printf '%s\r\n%s\r\n' "日本語のメモ①" "二行目" | iconv -f UTF-8 -t CP932 >"$E2E_WORK/docs/memo.txt"
printf 'a\r\n' >"$E2E_WORK/docs/a.txt"
printf 'b\r\n' >"$E2E_WORK/docs/b.doc"
e2e_launch
folder=$(basename "$E2E_WORK")
# The directory list: each level of the path from the root, then the
# folder's subdirectories in order.
levels=$(($(echo "$E2E_WORK" | tr -cd / | wc -c) + 1))
subdirectories=$(find "$E2E_WORK" -mindepth 1 -maxdepth 1 -type d | wc -l)

e2e_key ctrl+o
e2e_wait_for "ファイラーダイアログ 起動"
sleep 0.5
shot="$E2E_SHOTS/e2e-open-dialog.png"
e2e_screenshot "$shot"
# Silver form, lime drive and filter boxes, aqua lists.
e2e_expect_colours "$shot" '#C0C0C0' 30 '#00FF00' 0 '#00FFFF' 0

e2e_key ctrl+v
e2e_wait_for "ﾄﾞﾗｲﾌﾞﾘｽﾄ"
sleep 0.5
drive=$(e2e_utterances | tail -1)
case "$E2E_WORK/" in
  "${drive%/}/"*) ;;
  *) e2e_fail "the drive box names \"$drive\", which does not hold $E2E_WORK" ;;
esac
mountpoint -q "$drive" || e2e_fail "the drive box names \"$drive\", which is no mount point"

e2e_key ctrl+d
e2e_wait_for "ﾃﾞｨﾚｸﾄﾘﾘｽﾄ"
e2e_key Left
e2e_wait_for "項目数は$((levels + subdirectories))"
e2e_key Down
e2e_wait_for "docs"
e2e_key Return
e2e_wait_for "開きます"

e2e_key ctrl+f
e2e_wait_for "ﾌｧｲﾙﾘｽﾄ"
e2e_key Left
e2e_wait_for "項目数は2"
e2e_key Down Down Down
e2e_wait_for "最後の項目です"

e2e_key ctrl+r
e2e_wait_for "ﾌｨﾙﾀｰﾘｽﾄ"
e2e_key Down
e2e_wait_for "Doc File(*.doc)"
e2e_key Up
e2e_wait_count_of "テキストファイル(*.txt)" 2

e2e_key ctrl+f
e2e_wait_count_of "ﾌｧｲﾙﾘｽﾄ" 2
e2e_key ctrl+Down
e2e_wait_for "ラスト"
e2e_key Return
e2e_wait_for "読み込みました"
e2e_key ctrl+Right
e2e_wait_for "日本語のメモ①"
e2e_key ctrl+F5
e2e_wait_for "全部で2あります"
e2e_key shift+F3
e2e_wait_count_of "memo.txt" 2
e2e_exit_from_menu

e2e_expect_after_exit <<TRANSCRIPT
LOAD
SPEAK "ウィノザスト"
SPEAK "ファイルを開きます"
SPEAK "ﾌｧｲﾙﾒｲ"
SPEAK "*.txt"
SPEAK "ファイラーダイアログ 起動"
SPEAK "ﾄﾞﾗｲﾌﾞﾘｽﾄ"
SPEAK "$drive"
SPEAK "ﾃﾞｨﾚｸﾄﾘﾘｽﾄ"
SPEAK "$folder"
SPEAK "項目数は$((levels + subdirectories))"
SPEAK "docs"
SPEAK "開きます"
SPEAK "ﾌｧｲﾙﾘｽﾄ"
SPEAK "選択されていません"
SPEAK "項目数は2"
SPEAK "a.txt"
SPEAK "memo.txt"
SPEAK "最後の項目です"
SPEAK "ﾌｨﾙﾀｰﾘｽﾄ"
SPEAK "テキストファイル(*.txt)"
SPEAK "Doc File(*.doc)"
SPEAK "テキストファイル(*.txt)"
SPEAK "ﾌｧｲﾙﾘｽﾄ"
SPEAK "選択されていません"
SPEAK "ラスト"
SPEAK "ファイラーダイアログ終了"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "読み込みました"
SPEAK "日本語のメモ①"
SPEAK "全部で2あります"
SPEAK "memo.txt"
SPEAK "ファイル"
SPEAK "新規作成 コントロール N"
SPEAK "ウィノザストを閉じます"
UNLOAD
TRANSCRIPT
echo "e2e open: ok"
