#pragma once
// Text kept up to a number of bytes, cut on a UTF-8 character boundary, so
// that a huge attribute value or an anchor that never ends costs no more
// than that. Optionally it collapses runs of ASCII white space to one space
// and keeps none at either end, as a link's text is shown.
//
// Its room grows as text comes and is kept when it is cleared, so that one
// text reused for many tags or links allocates only a few times.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace linkhaul {

class BoundedText {
 public:
  BoundedText(std::size_t capacity, bool collapseSpace) : capacity_(capacity), collapse_(collapseSpace) {}

  void Append(std::string_view text) {
    if (cut_ || text.empty()) return;
    if (collapse_) {
      // Most link words come as short pieces that need no collapsing.
      if (text.size() >= 4 && text.size() < kLongText && text.size() < capacity_ - size_) {
        AppendShortWords(text);
      } else {
        AppendText(text);
      }
    } else if (text.size() <= capacity_ - size_ && size_ + text.size() <= room_.size()) {
      // The size first, so that the copy is a last call (a caller that
      // ends with Append then keeps no registers for after it).
      char* const to = &room_[size_];
      size_ += text.size();
      std::memcpy(to, text.data(), text.size());
    } else {
      AppendCapped(text);
    }
  }
  // Appends all that other was given, as if given here (collapsing texts
  // both).
  void Append(const BoundedText& other);
  // Becomes a copy of other: byte for byte when both keep the same bytes
  // and collapse alike (an attribute's value taken by an anchor).
  void Assign(const BoundedText& other) {
    if (capacity_ != other.capacity_ || collapse_ != other.collapse_) {
      Clear();
      Append(other);
      return;
    }
    Reserve(other.size_);
    if (other.size_ != 0) std::memcpy(&room_[0], other.room_.data(), other.size_);
    size_ = other.size_;
    leadingSpace_ = other.leadingSpace_;
    pendingSpace_ = other.pendingSpace_;
    cut_ = other.cut_;
  }
  void Clear() {
    size_ = 0;
    leadingSpace_ = pendingSpace_ = cut_ = false;
  }
  // Gives back room beyond bytes (the text must be shorter).
  void Shrink(std::size_t bytes) {
    if (room_.size() > bytes && size_ <= bytes) ShrinkRoom(bytes);
  }

  std::string_view View() const { return {room_.data(), size_}; }
  bool Empty() const { return size_ == 0; }
  // Some of the text was left out to stay within the capacity.
  bool Cut() const { return cut_; }

 private:
  static constexpr std::size_t kLongText = 16;  // bytes and more: looked through sixteen at a time
  // text (not empty) holds no white space but single spaces between
  // other characters.
  static bool IsCollapsed(std::string_view text);
  // Shrink's rare work, in a call of its own so that a caller's usual path
  // saves no registers for it.
  [[gnu::noinline]] void ShrinkRoom(std::size_t bytes);
  void AppendText(std::string_view text);
  void AppendLongText(std::string_view text);
  // A text of 4 to 15 bytes that fits with a space before it.
  void AppendShortWords(std::string_view text);
  void AppendCollapsed(std::string_view text);
  void AppendWords(std::string_view words);
  // Words that fit whole, after space (0 or 1) spaces.
  void PutWords(std::string_view words, std::size_t space);
  void AppendCapped(std::string_view text);
  // Room for bytes in all; it seldom grows.
  void Reserve(std::size_t bytes) {
    if (bytes > room_.size()) Grow(bytes);
  }
  void Grow(std::size_t bytes);
  void SawSpace();

  std::string room_;  // its size is the room; the text is its first size_ bytes
  std::size_t size_ = 0;
  std::size_t capacity_;
  bool collapse_;
  bool leadingSpace_ = false;  // white space seen before the first character kept
  bool pendingSpace_ = false;  // white space seen after the last character kept
  bool cut_ = false;
};

}  // namespace linkhaul
