#include "links/bounded_text.h"

namespace linkhaul {
namespace {

constexpr bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
constexpr bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void BoundedText::Append(std::string_view text) {
  if (cut_ || text.empty()) return;
  if (collapse_) {
    AppendCollapsed(text);
  } else {
    AppendCapped(text);
  }
}

void BoundedText::Append(const BoundedText& other) {
  if (collapse_ && other.leadingSpace_) SawSpace();
  Append(other.View());
  if (collapse_ && other.pendingSpace_) SawSpace();
  // What other left out cannot be put back after it.
  cut_ = cut_ || other.cut_;
}

void BoundedText::Clear() {
  text_.clear();
  leadingSpace_ = false;
  pendingSpace_ = false;
  cut_ = false;
}

void BoundedText::SawSpace() {
  if (text_.empty()) {
    leadingSpace_ = true;
  } else {
    pendingSpace_ = true;
  }
}

void BoundedText::AppendCollapsed(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && !cut_) {
    if (IsAsciiSpace(text[i])) {
      SawSpace();
      ++i;
      continue;
    }
    std::size_t wordEnd = i + 1;
    while (wordEnd < text.size() && !IsAsciiSpace(text[wordEnd])) ++wordEnd;
    if (pendingSpace_) {
      pendingSpace_ = false;
      AppendCapped(" ");
    }
    AppendCapped(text.substr(i, wordEnd - i));
    i = wordEnd;
  }
}

void BoundedText::AppendCapped(std::string_view text) {
  const std::size_t room = capacity_ - text_.size();
  if (text.size() <= room) {
    text_.append(text);
    return;
  }
  // Never keep part of a character: step back over continuation bytes to
  // the start of the character that does not fit.
  std::size_t keep = room;
  while (keep > 0 && IsContinuationByte(text[keep])) --keep;
  text_.append(text.substr(0, keep));
  cut_ = true;
  // A collapsed text keeps no space at its end, even where it is cut.
  if (collapse_ && !text_.empty() && text_.back() == ' ') text_.pop_back();
}

}  // namespace linkhaul
