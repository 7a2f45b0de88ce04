#!/usr/bin/env bash
# A folder named like the settings file beside the program: it starts with
# the defaults and no message (white 24-point text on black), and at the end
# only the box saying the file cannot be written comes before the goodbye,
# and says so.
source "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=30
e2e_prepare "$1"
settings=$(e2e_settings_file)
mkdir "$settings"
e2e_launch
if xdotool search --onlyvisible --name "エラー" >/dev/null 2>&1; then
  e2e_fail "a message box came up at the start"
fi
e2e_key ctrl+n
e2e_wait_for "クリアしました"
e2e_type "ab"
e2e_wait_for "b"
sleep 0.5
shot="$E2E_SHOTS/e2e-inifolder.png"
e2e_screenshot "$shot"
e2e_expect_colours "$shot" '#000000' 300 '#FFFFFF' 0
# The text is 24 points high, not a 13-pixel system font: inside the
# document, its white (and the caret's) reaches over more than 20 pixels.
text_height=$(convert "$shot" -crop 400x150+8+46 +repage -fill black +opaque '#FFFFFF' -trim -format '%h' info:)
[ "$text_height" -gt 20 ] || e2e_fail "the text is $text_height pixels high"

e2e_key alt+f x
# The document was typed in: the save question comes first, answered No.
e2e_wait_for "Untitledを保存しますか"
e2e_wait_for "はい"
e2e_key Tab space
e2e_wait_for "OK"  # the error box has the keys
e2e_key Return
e2e_wait_exit
[ -d "$settings" ] || e2e_fail "the folder in the settings file's place is gone"

e2e_expect_after_exit <<TRANSCRIPT
LOAD
SPEAK "ウィノザスト"
SPEAK "新規作成"
SPEAK "Untitledがアクティブになりました"
SPEAK ""
SPEAK "クリアしました"
SPEAK "a"
SPEAK "b"
SPEAK "ファイル"
SPEAK "新規作成 コントロール N"
SPEAK "Untitledを保存しますか"
SPEAK "はい"
SPEAK "いいえ"
SPEAK "保存しませんでした"
SPEAK "$settings に書き込めません"
SPEAK "OK"
SPEAK "ウィノザストを閉じます"
UNLOAD
TRANSCRIPT
echo "e2e inifolder: ok"
