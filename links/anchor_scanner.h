#pragma once
// Finds whole anchors ("<a" ... "</a>", markers in any letter case) in a page
// that arrives in chunks. Between chunks it keeps only what the scan still
// needs: an unfinished anchor with the 4 characters before it, or else the
// last 5 characters, so that a marker cut by a chunk boundary is still found.
// Of an unfinished anchor it keeps only the part that decides what is read
// from it. Each search resumes where the previous one stopped, so time stays
// linear in the page size, and memory small, even when an "<a" is never
// closed.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace linkhaul {

class AnchorScanner {
 public:
  void Feed(std::string_view chunk);
  // The text at hand; indexes into it stay valid until the next Feed.
  std::string_view Buffer() const { return buffer_; }
  // The next anchor search starts at this 0-based index of Buffer().
  void ScanFrom(std::size_t index) { scan_ = index; }
  // The next whole anchor of the buffer, markers included; nullopt when the
  // buffer holds no further one (the next Feed may complete it). The view
  // lives until the next Feed.
  std::optional<std::string_view> NextAnchor();

 private:
  void DropBefore(std::size_t index);
  void TrimOpenAnchor();

  std::string buffer_;
  std::size_t scan_ = 0;
  std::optional<std::size_t> open_;  // where an unfinished anchor starts
  std::size_t endFrom_ = 0;          // where the search for its end resumes
  std::size_t trimAt_ = 0;           // its length that calls for a trim
};

}  // namespace linkhaul
