#include "base/ascii_run.h"

#include <gtest/gtest.h>

#include <string>

namespace linkhaul {
namespace {

// Runs of every length up to a few blocks, ended by a byte above 0x7F at
// every place (or not at all), looked for from every start near the front.
TEST(AsciiRun, EndsAtTheFirstByteAboveAsciiWhereverItStands) {
  for (std::size_t length = 0; length < 80; ++length) {
    for (std::size_t at = 0; at <= length; ++at) {
      std::string text(length, 'a');
      if (at < length) text[at] = static_cast<char>(0x80 + at % 0x80);
      for (std::size_t from = 0; from <= std::min<std::size_t>(at, 3); ++from) {
        ASSERT_EQ(AsciiRunEnd(text.data(), from, text.size()), at) << "from " << from << " of " << length;
        std::string copy(length, '\0');
        ASSERT_EQ(CopyAsciiRun(text.data(), from, text.size(), &copy[from]), at);
        ASSERT_EQ(copy.substr(from, at - from), text.substr(from, at - from));
      }
    }
  }
}

}  // namespace
}  // namespace linkhaul
