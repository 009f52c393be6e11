#include "url/url_input.h"

#include <algorithm>
#include <iterator>

#include "base/byte_scan.h"

namespace linkhaul::url_internal {
namespace {

constexpr ByteSet kTabOrNewline{"\t\n\r"};

}  // namespace

CleanInput::CleanInput(std::string_view input) {
  while (!input.empty() && IsC0ControlOrSpace(input.front())) input.remove_prefix(1);
  while (!input.empty() && IsC0ControlOrSpace(input.back())) input.remove_suffix(1);
  if (kTabOrNewline.Find(input.data(), input.data() + input.size()) == input.data() + input.size()) {
    text_ = input;
    return;
  }
  storage_.reserve(input.size());
  std::remove_copy_if(input.begin(), input.end(), std::back_inserter(storage_), IsTabOrNewline);
  text_ = storage_;
}

}  // namespace linkhaul::url_internal
