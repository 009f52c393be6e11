// Any settings file loads without failing, and the values it gives, saved
// and loaded again, come back the same.
#include "fuzz_input.h"
#include "settings/settings.h"

using namespace linkhaul;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile file("linkhaul.ini");
  const std::string_view text = fuzz::AsText(data, size);
  (void)ParseSettingLine(text);
  file.Write(text);

  Settings loaded;
  LoadSettings(file.Path(), loaded);
  SaveSettings(file.Path(), loaded);
  Settings again;
  LoadSettings(file.Path(), again);
  if (again.DLManager != loaded.DLManager || again.PathGetRight != loaded.PathGetRight ||
      again.IgnoreList != loaded.IgnoreList) {
    fuzz::PropertyFailed("settings changed on a round trip");
  }
  return 0;
}
