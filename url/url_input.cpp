#include "url/url_input.h"

#include <algorithm>
#include <iterator>

#include "base/byte_scan.h"

namespace linkhaul::url_internal {
namespace {

constexpr ByteSet kTabOrNewline{"\t\n\r"};

}  // namespace

bool HasTabOrNewline(std::string_view text) {
  const char* const end = text.data() + text.size();
  return kTabOrNewline.Find(text.data(), end) != end;
}

CleanInput::CleanInput(std::string_view input) {
  while (!input.empty() && IsC0ControlOrSpace(input.front())) input.remove_prefix(1);
  while (!input.empty() && IsC0ControlOrSpace(input.back())) input.remove_suffix(1);
  if (!HasTabOrNewline(input)) {
    text_ = input;
    return;
  }
  storage_.reserve(input.size());
  std::remove_copy_if(input.begin(), input.end(), std::back_inserter(storage_), IsTabOrNewline);
  text_ = storage_;
}

}  // namespace linkhaul::url_internal
