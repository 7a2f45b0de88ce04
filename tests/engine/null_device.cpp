/*
 * Points ALSA at a generated configuration through the environment, so it must be constructed
 * before sound is first opened.
 */
#include "null_device.h"

#include <cstdlib>

namespace vclib::test {

AlsaNullDevice::AlsaNullDevice()
{
    const std::string path = config_.Path() + "/asound.conf";
    WriteFile(path, "pcm.!default { type null }\n");
    setenv("ALSA_CONFIG_PATH", path.c_str(), 1);
    setenv("PULSE_SERVER", "unix:/nonexistent/pulse", 1);
}

}  // namespace vclib::test
