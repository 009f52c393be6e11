#include <windows.h>

#include <climits>
#include <string>

#include "platform/error.h"
#include "platform/text_compare.h"

namespace linkhaul {
namespace {

// The system rejects a null pointer even for an empty text.
const char* DataOf(std::string_view text) { return text.empty() ? "" : text.data(); }

int LengthOf(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) throw Error("Cannot compare texts longer than 2 GiB");
  return static_cast<int>(text.size());
}

}  // namespace

// The user's own collation, so the order matches what Windows shows elsewhere.
int CompareTextNoCase(std::string_view a, std::string_view b) {
  const int result = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, DataOf(a), LengthOf(a), DataOf(b), LengthOf(b));
  if (result == 0) throw Error("Cannot compare texts: system error " + std::to_string(GetLastError()));
  return result - CSTR_EQUAL;
}

}  // namespace linkhaul
