#pragma once
// The extension ignore list as a run takes it from the ignore-list box.
#include <string>
#include <string_view>

#include "base/string_items.h"

namespace linkhaul {

struct IgnoreChoice {
  std::string IgnoreList;  // the box's text without outer spaces: what is saved
  Items IgnoreItems;       // its entries, each without outer spaces, lower case
};

// Splits the box's text at ";" (empty entries kept) and normalises each
// entry so that it compares equal to a lower-cased link extension.
IgnoreChoice NormaliseIgnoreList(std::string_view boxText);

}  // namespace linkhaul
