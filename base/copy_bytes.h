#pragma once
// Copying bytes into room the caller has made, past any string's end.
#include <cstring>
#include <string_view>

namespace linkhaul {

// Copies bytes to to; gives the end of the copy.
inline char* CopyBytes(char* to, std::string_view bytes) {
  if (!bytes.empty()) std::memcpy(to, bytes.data(), bytes.size());  // an empty view may have no data
  return to + bytes.size();
}

}  // namespace linkhaul
