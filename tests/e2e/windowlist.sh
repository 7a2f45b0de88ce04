#!/usr/bin/env bash
# Three documents, each holding its number, switched with the window list
# (F3): moved through by ear and chosen with Return in the list, with Return
# on the OK button, and the list left with Escape. Ctrl+Right reads the
# line of the document that is then active. The dialog shows bright green
# captions on black on maroon.
source "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=30
e2e_start "$1"
for n in 1 2 3; do
  e2e_key ctrl+n
  e2e_wait_count_of "クリアしました" $n
  e2e_type "$n"
  e2e_wait_for "$n"
done

# The third is active and preselected (the list says it once it has the
# focus); up to the first, past its edge, the number of rows, and Return.
e2e_key F3
e2e_wait_for "ウインドー切り替えダイアログ"
e2e_wait_count_of "Untitled" 1
e2e_key Up Up Up Left
e2e_wait_for "項目数は3"
e2e_key Return
e2e_wait_count_of "Untitledがアクティブになりました" 4
e2e_key ctrl+Right
e2e_wait_count_of "1" 2

# From the first, Ctrl+Down to the last row, Tab to OK and Return there.
e2e_key F3
e2e_wait_count_of "ウインドー切り替えダイアログ" 2
e2e_wait_count_of "Untitled" 4
e2e_key ctrl+Down
e2e_wait_for "ラスト"
e2e_key Tab
e2e_wait_for "ボタン"
e2e_key Return
e2e_wait_count_of "Untitledがアクティブになりました" 5
e2e_key ctrl+Right
e2e_wait_count_of "3" 2

# Escape leaves the third active.
e2e_key F3
e2e_wait_count_of "ウインドー切り替えダイアログ" 3
e2e_wait_count_of "Untitled" 5
sleep 0.3
shot="$E2E_SHOTS/e2e-windowlist.png"
e2e_screenshot "$shot"
e2e_expect_colours "$shot" '#800000' 20 '#00FF00' 0
e2e_key Escape
e2e_wait_for "ｷｬﾝｾﾙ"
sleep 0.3
e2e_key ctrl+Right
e2e_wait_count_of "3" 3
e2e_exit_from_menu

e2e_expect_after_exit <<'TRANSCRIPT'
LOAD
SPEAK "ウィノザスト"
SPEAK "新規作成"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "クリアしました"
SPEAK "1"
SPEAK "新規作成"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "クリアしました"
SPEAK "2"
SPEAK "新規作成"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "クリアしました"
SPEAK "3"
SPEAK "ウインドー切り替えダイアログ"
SPEAK ""
SPEAK "Untitled"
SPEAK "Untitled"
SPEAK "Untitled"
SPEAK "最初の項目です"
SPEAK "項目数は3"
SPEAK "OK"
SPEAK "OK"
SPEAK "Untitledがアクティブになりました"
SPEAK "1"
SPEAK "ウインドー切り替えダイアログ"
SPEAK ""
SPEAK "Untitled"
SPEAK "ラスト"
SPEAK "OK"
SPEAK "ボタン"
SPEAK "OK"
SPEAK "Untitledがアクティブになりました"
SPEAK "3"
SPEAK "ウインドー切り替えダイアログ"
SPEAK ""
SPEAK "Untitled"
SPEAK "ｷｬﾝｾﾙ"
SPEAK "3"
SPEAK "ファイル"
SPEAK "新規作成 コントロール N"
SPEAK "Untitledを保存しますか"
SPEAK "はい"
SPEAK "いいえ"
SPEAK "保存しませんでした"
SPEAK "Untitledを保存しますか"
SPEAK "はい"
SPEAK "いいえ"
SPEAK "保存しませんでした"
SPEAK "Untitledを保存しますか"
SPEAK "はい"
SPEAK "いいえ"
SPEAK "保存しませんでした"
SPEAK "ウィノザストを閉じます"
UNLOAD
TRANSCRIPT
echo "e2e windowlist: ok"
