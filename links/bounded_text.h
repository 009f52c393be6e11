#pragma once
// Text kept up to a number of bytes, cut on a UTF-8 character boundary, so
// that a huge attribute value or an anchor that never ends costs no more
// than that. Optionally it collapses runs of ASCII white space to one space
// and keeps none at either end, as a link's text is shown.
#include <cstddef>
#include <string>
#include <string_view>

namespace linkhaul {

class BoundedText {
 public:
  BoundedText(std::size_t capacity, bool collapseSpace) : capacity_(capacity), collapse_(collapseSpace) {}

  void Append(std::string_view text);
  // Appends all that other was given, as if given here (collapsing texts
  // both).
  void Append(const BoundedText& other);
  void Clear();

  std::string_view View() const { return text_; }
  bool Empty() const { return text_.empty(); }
  // Some of the text was left out to stay within the capacity.
  bool Cut() const { return cut_; }

 private:
  void AppendCollapsed(std::string_view text);
  void SawSpace();
  void AppendCapped(std::string_view text);

  std::string text_;
  std::size_t capacity_;
  bool collapse_;
  bool leadingSpace_ = false;  // white space seen before the first character kept
  bool pendingSpace_ = false;  // white space seen after the last character kept
  bool cut_ = false;
};

}  // namespace linkhaul
