#pragma once
// The numbers the options window keeps in the settings file (its place and
// size, its columns' widths): integers separated by commas.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linkhaul {

std::string JoinNumbers(const std::vector<int>& numbers);

// Exactly count integers, or none when the text is anything else (a value
// edited by hand falls back to the defaults).
std::optional<std::vector<int>> SplitNumbers(std::string_view text, std::size_t count);

}  // namespace linkhaul
