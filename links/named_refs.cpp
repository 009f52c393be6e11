#include "links/named_refs.h"

#include <algorithm>

namespace linkhaul {
namespace {

using named_refs::kRefs;

std::string_view NameOf(std::size_t index) {
  const named_refs::NamedRef& ref = kRefs[index];
  return {named_refs::kNames + ref.nameOffset, ref.nameLength};
}

// The character of a name at a depth, or -1 past its end: a name sorts
// before the longer names that it begins.
int CharAt(std::size_t index, std::size_t depth) {
  const std::string_view name = NameOf(index);
  return depth < name.size() ? static_cast<unsigned char>(name[depth]) : -1;
}

}  // namespace

bool NamedRefMatcher::Advance(char c) {
  const int wanted = static_cast<unsigned char>(c);
  // Every name in [lo_, hi_) shares the first depth_ characters, so the
  // names continuing with c form one run within it.
  std::size_t lo = lo_;
  std::size_t hi = hi_;
  std::size_t first = lo;
  for (std::size_t count = hi - lo; count > 0;) {
    const std::size_t half = count / 2;
    if (CharAt(first + half, depth_) < wanted) {
      first += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  if (first == hi || CharAt(first, depth_) != wanted) return false;
  std::size_t last = first;
  for (std::size_t count = hi - first; count > 0;) {
    const std::size_t half = count / 2;
    if (CharAt(last + half, depth_) <= wanted) {
      last += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  lo_ = static_cast<std::uint16_t>(first);
  hi_ = static_cast<std::uint16_t>(last);
  ++depth_;
  return true;
}

bool NamedRefMatcher::AtName() const { return depth_ > 0 && NameOf(lo_).size() == depth_; }

std::string_view NamedRefMatcher::Value() const {
  const named_refs::NamedRef& ref = kRefs[lo_];
  return {named_refs::kValues + ref.valueOffset, ref.valueLength};
}

}  // namespace linkhaul
