#pragma once
// The names by which pages declare their encoding ("utf-8", "latin1",
// "sjis", ...): the labels browsers accept, and nothing else.
#include <optional>
#include <string_view>

#include "encoding/encoding.h"

namespace linkhaul {

// The encoding that label names, ASCII white space around it ignored and
// ASCII letters of either case; none for a label browsers do not know.
std::optional<Encoding> GetEncodingByLabel(std::string_view label);

}  // namespace linkhaul
