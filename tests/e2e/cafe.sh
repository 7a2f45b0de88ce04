#!/usr/bin/env bash
# The program in a folder whose name code page 932 cannot hold ("café"),
# started from there with the engine beside it: the engine in the current
# directory is loaded, the settings file beside the program is written at
# exit, and what it holds is read at the next start and written back as it
# was (a settings file not found would give the defaults back instead).
source "$(dirname "$0")/lib.sh"
E2E_FOLDER="café"
e2e_start "$1"
e2e_exit_from_menu

settings=$(e2e_settings_file)
[ -f "$settings" ] || e2e_fail "no settings file beside the program in $E2E_FOLDER"
grep -qx $'Size=24\r' "$settings" || { cat "$settings" >&2; e2e_fail "the defaults were not written"; }
sed -i -e 's/^Size=24/Size=30/' -e 's/^BGColor=0/BGColor=128/' "$settings"

e2e_launch
e2e_exit_from_menu
for line in Size=30 BGColor=128; do
  grep -qx "$line"$'\r' "$settings" || { cat "$settings" >&2; e2e_fail "the settings read lacked $line"; }
done
# Nothing went to the folder's code page 932 name ("caf?").
[ ! -e "$E2E_WORK/caf?" ] || e2e_fail "a folder named caf? appeared"

e2e_expect_after_exit <<'TRANSCRIPT'
LOAD
SPEAK "ウィノザスト"
SPEAK "ファイル"
SPEAK "新規作成 コントロール N"
SPEAK "ウィノザストを閉じます"
UNLOAD
LOAD
SPEAK "ウィノザスト"
SPEAK "ファイル"
SPEAK "新規作成 コントロール N"
SPEAK "ウィノザストを閉じます"
UNLOAD
TRANSCRIPT
echo "e2e cafe: ok"
