#include "refsweep/page_encoding.h"

#include "encoding/encoding_sniff.h"

namespace linkhaul {

bool DeclaresUtf8(std::string_view head) {
  // What a page without a declaration is read in does not matter here, as
  // long as it is not UTF-8.
  constexpr Encoding kUndeclared = Encoding::kWindows1252;
  return SniffEncoding(head, kUndeclared).encoding == Encoding::kUtf8;
}

}  // namespace linkhaul
