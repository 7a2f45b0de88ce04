// What kana-kanji conversion shows: the composed text at the caret of the
// control composed in, underlined, its focused segment inverted, in the
// control's font, over the text and not part of it; and, while converting,
// the candidate list beside the caret in the large interface font, the
// focused candidate inverted.
#pragma once

#include <QFont>
#include <QPointer>

#include <memory>

#include "platform/system/MozcReply.h"

class QWidget;

namespace platform {

class TWinControl;
class PreeditWidget;
class CandidateWidget;

class ConversionView
{
public:
    ConversionView();
    ~ConversionView();

    void Show(TWinControl& control, const MozcReply& composing);
    void Hide();
    // Frees the windows, before the application goes.
    void Reset();

private:
    QPointer<PreeditWidget> preedit_;  // a child of the control's widget
    std::unique_ptr<CandidateWidget> candidates_;
};

// The large interface font the candidate list is drawn in.
QFont CandidateListFont();

}  // namespace platform
