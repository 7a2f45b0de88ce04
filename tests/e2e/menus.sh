#!/usr/bin/env bash
# Menus opened from the keyboard give the focus back to the document on
# Escape; the MDI keys move between and close documents.
source "$(dirname "$0")/lib.sh"
e2e_start "$1"
e2e_key ctrl+n
e2e_wait_for "クリアしました"
e2e_key alt+e
sleep 0.3
e2e_key Escape Escape
e2e_type "q"
e2e_wait_for "q"
e2e_key F10
sleep 0.3
e2e_key Escape Escape
e2e_type "w"
e2e_wait_for "w"
e2e_key ctrl+n
e2e_wait_count 11 "$E2E_TIMEOUT" || e2e_fail "no second document"
e2e_key ctrl+F6
e2e_wait_count 12 "$E2E_TIMEOUT" || e2e_fail "Ctrl+F6 announced nothing"
e2e_key ctrl+F6
e2e_wait_count 13 "$E2E_TIMEOUT" || e2e_fail "the second Ctrl+F6 announced nothing"
# The new, unmodified document closes without a question.
e2e_key ctrl+F4
e2e_wait_count 14 "$E2E_TIMEOUT" || e2e_fail "Ctrl+F4 activated nothing"
e2e_key ctrl+F3
e2e_wait_for "現在 開いているウインドーの数は1"
e2e_exit_from_menu
e2e_expect_after_exit <<'TRANSCRIPT'
LOAD
SPEAK "ウィノザスト"
SPEAK "新規作成"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "クリアしました"
SPEAK "q"
SPEAK "w"
SPEAK "新規作成"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "クリアしました"
SPEAK "Untitledがアクティブになりました"
SPEAK "Untitledがアクティブになりました"
SPEAK "Untitledがアクティブになりました"
SPEAK "現在 開いているウインドーの数は1"
SPEAK "ウィノザストを閉じます"
UNLOAD
TRANSCRIPT
echo "e2e menus: ok"
