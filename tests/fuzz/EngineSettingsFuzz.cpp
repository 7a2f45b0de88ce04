// The engine's voice settings on any file: every value read is within its
// range, what is saved reads back, and a good value on a later line wins.
#include "FuzzInput.h"
#include "TemporaryFile.h"

#include "files/settings_file.h"
#include "voices/settings.h"

using vclib::ReadSettingsFile;
using vclib::Settings;
using vclib::WriteSettingsFile;

namespace {

void CheckRanges(const Settings& s, const std::string& what)
{
    FUZZ_CHECK(s.rate >= Settings::kMinRate && s.rate <= Settings::kMaxRate, what);
    FUZZ_CHECK(s.pitch >= Settings::kMinPitch && s.pitch <= Settings::kMaxPitch, what);
    FUZZ_CHECK(s.volume >= Settings::kMinVolume && s.volume <= Settings::kMaxVolume, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const int rate = Settings::kMinRate + input.Below(Settings::kMaxRate - Settings::kMinRate + 1);
    const std::string file = input.Rest();
    const std::string what = "file " + fuzz::Escaped(file);
    const std::string path = fuzz::TemporaryFile("vclib.ini");
    fuzz::WriteFile(path, file);
    const Settings settings = ReadSettingsFile(path);
    CheckRanges(settings, what);

    FUZZ_CHECK(WriteSettingsFile(settings, path), what);
    FUZZ_CHECK(ReadSettingsFile(path) == settings, what);

    fuzz::WriteFile(path, file + "\nrate=" + std::to_string(rate) + "\n");
    const Settings later = ReadSettingsFile(path);
    FUZZ_CHECK(later.rate == rate, what + "\nthen rate=" + std::to_string(rate));
    return 0;
}
