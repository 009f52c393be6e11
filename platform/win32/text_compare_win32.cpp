#include <windows.h>

#include <climits>
#include <string>

#include "base/error.h"
#include "platform/system_error.h"
#include "platform/text_compare.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {
namespace {

int LengthOf(const std::wstring& text) {
  if (text.size() > static_cast<std::size_t>(INT_MAX)) throw Error("Cannot compare texts longer than 2 GiB");
  return static_cast<int>(text.size());
}

}  // namespace

// The user's own collation, so the order matches what Windows shows elsewhere.
int CompareTextNoCase(std::string_view a, std::string_view b) {
  // The sort compares a great deal: the wide copies keep their storage.
  thread_local std::wstring wideA, wideB;
  WidenInto(a, wideA);
  WidenInto(b, wideB);
  const int result =
      CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, wideA.c_str(), LengthOf(wideA), wideB.c_str(),
                      LengthOf(wideB), nullptr, nullptr, 0);
  if (result == 0) throw Error("Cannot compare texts: " + LastSystemErrorText());
  return result - CSTR_EQUAL;
}

}  // namespace linkhaul
