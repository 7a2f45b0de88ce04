// A process whose sound goes to ALSA's null device: an ALSA configuration of
// its own (ALSA_CONFIG_PATH) whose default device is "null", and no
// PulseAudio server to find, so that pcaudiolib plays through its ALSA back
// end whatever the machine has.
#pragma once

#include "support.h"

namespace vclib::test {

class AlsaNullDevice
{
public:
    AlsaNullDevice();

private:
    TemporaryDirectory config_;
};

}  // namespace vclib::test
