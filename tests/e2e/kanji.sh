#!/usr/bin/env bash
# Writing kanji by ear: in a new document Ctrl+Space switches conversion on,
# "kanjinohenkan" composes かんじのへんかん kana by kana, Space converts it
# (感じの, then 漢字の with its kanji described and its place), Right moves to
# the second segment (変換), Return commits 漢字の変換, Ctrl+Right reads the
# line; Ctrl+Space again is direct input, and the document is saved as
# kanji.txt in code page 932. The converter runs with a fresh home, as
# nobody when the test runs as root (which its server refuses).
source "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=30
e2e_prepare "$1"

home="$E2E_WORK/mozc-home"
mkdir -p "$home/.config"
as_nobody=
if [ "$(id -u)" = 0 ]; then
  chown -R 65534:65534 "$home"
  chmod 755 "$E2E_WORK"
  as_nobody="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
cat >"$E2E_WORK/mozc-helper" <<HELPER
#!/bin/sh
exec $as_nobody env HOME='$home' mozc_emacs_helper
HELPER
chmod 755 "$E2E_WORK/mozc-helper"
export WINNOZAST_MOZC_HELPER="$E2E_WORK/mozc-helper"
# The server the helper starts lives on its own: it is ended by its id, the
# process holding its lock in this home.
stop_server() {
  local fd
  for fd in /proc/[0-9]*/fd/*; do
    if [ "$(readlink "$fd" 2>/dev/null)" = "$home/.config/mozc/.server.lock" ]; then
      fd=${fd#/proc/}
      kill -9 "${fd%%/*}" 2>/dev/null || true
    fi
  done
}
trap 'stop_server; e2e_cleanup' EXIT

e2e_launch
# Presses a key and waits until it has said one thing more.
key_said() {
  local before
  before=$(e2e_utterances | wc -l)
  e2e_key "$1"
  e2e_wait_count $((before + 1)) "$E2E_TIMEOUT" || e2e_fail "$1 said nothing"
}

e2e_key ctrl+n
e2e_wait_for "クリアしました"
key_said ctrl+space
e2e_type "kanjinohenkan"
e2e_wait_count_of "か" 2
key_said space
key_said space
key_said Right
key_said Return
e2e_wait_for "漢字の変換"
key_said ctrl+Right
key_said ctrl+space
e2e_key ctrl+s
e2e_wait_for "ファイラーダイアログ 起動"
e2e_type "kanji.txt"
e2e_key Return
e2e_wait_for "保存しました"
[ "$(iconv -f CP932 -t UTF-8 "$E2E_WORK/kanji.txt")" = "漢字の変換" ] ||
  e2e_fail "kanji.txt does not hold 漢字の変換"
e2e_exit_from_menu
stop_server

e2e_expect_after_exit <<'TRANSCRIPT'
LOAD
SPEAK "ウィノザスト"
SPEAK "新規作成"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "クリアしました"
SPEAK "かな漢字変換"
SPEAK "か"
SPEAK "ん"
SPEAK "じ"
SPEAK "の"
SPEAK "へ"
SPEAK "ん"
SPEAK "か"
SPEAKDESCRIBED "感じの" "1の48"
SPEAKDESCRIBED "漢字の" "2の48"
SPEAKDESCRIBED "へんかん 変換" "1の12"
SPEAK "漢字の変換"
SPEAK "漢字の変換"
SPEAK "直接入力"
SPEAK "ファイルに名前を付けます"
SPEAK "ﾌｧｲﾙﾒｲ"
SPEAK "*.txt"
SPEAK "ファイラーダイアログ 起動"
SPEAK "k"
SPEAK "a"
SPEAK "n"
SPEAK "j"
SPEAK "i"
SPEAK "ピリオド"
SPEAK "t"
SPEAK "x"
SPEAK "t"
SPEAK "リターン"
SPEAK "ファイラーダイアログ終了"
SPEAK "保存しました"
SPEAK "ファイル"
SPEAK "新規作成 コントロール N"
SPEAK "ウィノザストを閉じます"
UNLOAD
TRANSCRIPT
