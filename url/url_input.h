#pragma once
// An address as the parser reads it: without the control characters and
// spaces around it, and without tabs and line breaks anywhere (an address
// split over lines in a page's source is one address).
#include <string>
#include <string_view>

namespace linkhaul::url_internal {

inline bool IsTabOrNewline(char c) { return c == '\t' || c == '\n' || c == '\r'; }
inline bool IsC0ControlOrSpace(char c) { return static_cast<unsigned char>(c) <= 0x20; }
// Looked for eight bytes at a time: every address is checked for them.
bool HasTabOrNewline(std::string_view text);

// Whether text holds a control character or a space anywhere.
bool HasControlOrSpace(std::string_view text);

class CleanInput {
 public:
  // Every link is tidied, and nearly none holds a control character or
  // space: such input is taken as it is, in line.
  explicit CleanInput(std::string_view input) : text_(input) {
    if (HasControlOrSpace(input)) Clean(input);
  }
  CleanInput(const CleanInput&) = delete;  // text_ may view storage_
  CleanInput& operator=(const CleanInput&) = delete;

  std::string_view Text() const { return text_; }
  // Whether Text() lives in this object, not in the input (trimmed at most).
  bool IsCopy() const { return text_.data() == storage_.data(); }

 private:
  void Clean(std::string_view input);

  std::string storage_;  // only when something inside had to go
  std::string_view text_;
};

}  // namespace linkhaul::url_internal
