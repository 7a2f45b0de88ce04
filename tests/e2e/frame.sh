#!/usr/bin/env bash
# Start, voice off and on, the window count and name, Exit from the File
# menu with the keyboard.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_key shift+F7
e2e_wait_for "音声を使用しません"
e2e_key shift+F7
e2e_wait_for "音声を使用します"
e2e_key ctrl+F3
e2e_wait_for "現在 開いているウインドーの数は0"
e2e_key shift+F3
e2e_wait_for "現在 ウインドーは開いていません"
e2e_exit_from_menu
e2e_expect_after_exit <<'TRANSCRIPT'
LOAD
SPEAK "ウィノザスト"
SPEAK "音声を使用しません"
SPEAK "音声を使用します"
SPEAK "現在 開いているウインドーの数は0"
SPEAK "現在 ウインドーは開いていません"
SPEAK "ファイル"
SPEAK "新規作成 コントロール N"
SPEAK "ウィノザストを閉じます"
UNLOAD
TRANSCRIPT

# The first run's settings: section Font with the four keys in order, the
# face in code page 932, then the menus' and dialogs' font size.
settings=$(e2e_settings_file)
expected=$(printf '[Font]\r\nSize=24\r\nColor=16777215\r\nName=\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e\r\nBGColor=0\r\n\r\n[Interface]\r\nFontSize=20\r\n')
[ "$(cat "$settings")" = "$expected" ] || { od -c "$settings" >&2; e2e_fail "the settings file is not the first run's"; }
echo "e2e frame: ok"
