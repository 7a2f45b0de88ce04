#!/usr/bin/env bash
# Window titles are exactly the captions, as a screen reader reads them: the
# frame's, the read-all dialog's, and the error box's of a run without the
# speech engine; Qt's colour dialog is titled in Japanese.
source "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=30

# The name of the one visible window whose title contains `part`.
window_name() {
  local part=$1 ids waited=0
  until ids=$(xdotool search --onlyvisible --name "$part" 2>/dev/null); do
    kill -0 "$E2E_EDITOR_PID" 2>/dev/null || e2e_fail "the editor ended without a window titled with \"$part\""
    sleep 0.1
    waited=$((waited + 1))
    [ $waited -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "no window titled with \"$part\""
  done
  xdotool getwindowname "$(echo "$ids" | head -n 1)"
}

expect_name() {
  local part=$1 expected=$2 actual
  actual=$(window_name "$part")
  [ "$actual" = "$expected" ] || e2e_fail "window title \"$actual\", expected \"$expected\""
}

e2e_start "$1"
expect_name "inno" "視力障害者用エディタ 「Ｗinno Ｚast」　作 ウィノザスト開発チーム（視覚支援学校 情報科）"
# Qt's own colour dialog speaks Japanese too.
e2e_key ctrl+F2
e2e_wait_for "背景色の設定を行います"
expect_name "色" "色を選択"
# The dialog says the control that has the focus: its colour grid.
e2e_wait_for "基本カラー"
e2e_key Escape
e2e_wait_for "設定終了"
e2e_key ctrl+n
e2e_wait_for "クリアしました"
e2e_type "a"
e2e_key Return
e2e_type "b"
e2e_key Return
e2e_type "c"
e2e_key F5
e2e_wait_for "全文読み上げます"
expect_name "全文" "全文読み上げ"
e2e_wait_for "読み上げ終了"
sleep 0.5
e2e_exit_from_menu
e2e_expect_after_exit <<'TRANSCRIPT'
LOAD
SPEAK "ウィノザスト"
SPEAK "背景色の設定を行います"
SPEAK "基本カラー"
SPEAK "設定終了"
SPEAK "新規作成"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "クリアしました"
SPEAK "a"
SPEAK "リターン"
SPEAK "b"
SPEAK "リターン"
SPEAK "c"
SPEAK "全文読み上げます"
SPEAK "中止"
SPEAK "ボタン"
SPEAK "a"
SPEAK "b"
SPEAK "c"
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

# Without the engine beside it, the program starts with an error box.
mkdir "$E2E_WORK/alone"
cp "$1/winnozast" "$E2E_WORK/alone/winnozast"
(cd "$E2E_WORK/alone" && exec ./winnozast >>"$E2E_WORK/editor.log" 2>&1) &
E2E_EDITOR_PID=$!
expect_name "エラー" "エラー"
echo "e2e titles: ok"
