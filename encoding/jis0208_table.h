#pragma once
// The JIS X 0208 characters of Shift_JIS and EUC-JP as browsers read them:
// the Encoding Standard's index jis0208, by pointer. 0 stands for a pointer
// without a character.
#include <cstddef>

namespace linkhaul {

constexpr std::size_t kJis0208Size = 11104;
extern const char16_t kJis0208[kJis0208Size];

}  // namespace linkhaul
