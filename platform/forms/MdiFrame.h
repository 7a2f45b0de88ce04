// The program's MDI frame, the one form whose client area holds the
// documents; set while that frame lives.
#pragma once

namespace platform {

class MdiClient;
class TForm;

TForm* MdiFrame();
void SetMdiFrame(TForm* frame);
// The frame's client area; nullptr without a frame.
MdiClient* MdiFrameClient();

}  // namespace platform
