// GetAttributeValue, FindDelimited and GetFileExtension never fail on any text.
#include "fuzz_input.h"
#include "links/markup.h"

using namespace linkhaul;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  if (const auto anchor = GetAttributeValue(text)) {
    if (anchor->Href.empty() && !anchor->Text.empty()) fuzz::PropertyFailed("text without an address");
    (void)GetFileExtension(anchor->Href);
  }
  // The second argument runs from 0 to 6 but never exceeds the text's length: 3 bytes give 3, 7
  // give 0 and 10 give 3, so short inputs pass the very end of the text.
  const DelimitedMatch match = FindDelimited(text, size % 7, "<a", "</a>", true);
  if (match.EndFound && !match.StartFound) fuzz::PropertyFailed("end without start");
  if (match.Position > size + 1) fuzz::PropertyFailed("position past the end");
  return 0;
}
