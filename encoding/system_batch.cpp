#include "encoding/system_batch.h"

#include <algorithm>

#include "base/utf8.h"
#include "encoding/byte_range.h"

namespace linkhaul {
namespace {

// Large enough that a page costs few system calls, small enough that a
// refused batch is soon split down to its bad characters.
constexpr std::size_t kBatchBytes = 32 * 1024;


}  // namespace

SystemBatch::SystemBatch(Encoding table, bool restoreAsciiTrail)
    : codec_(table), table_(table), restoreAsciiTrail_(restoreAsciiTrail) {}

void SystemBatch::Add(std::string_view characters, std::string& out) {
  if (pending_.empty() && characters.size() >= kBatchBytes) {
    DecodeOrSplit(characters, out);  // no need to copy a long run
    return;
  }
  pending_.append(characters);
  if (pending_.size() >= kBatchBytes) Flush(out);
}

void SystemBatch::Flush(std::string& out) {
  if (pending_.empty()) return;
  DecodeOrSplit(pending_, out);
  pending_.clear();
}

void SystemBatch::DecodeOrSplit(std::string_view run, std::string& out) {
  if (codec_.Decode(run, out)) return;
  const std::size_t first = CharacterLength(run, 0);
  if (first >= run.size()) {
    out += kReplacementUtf8;
    if (restoreAsciiTrail_ && run.size() == 2 && static_cast<unsigned char>(run[1]) < 0x80) out += run[1];
    return;
  }
  // Split at the character boundary nearest past the middle (but never at the end).
  std::size_t middle = first;
  while (middle < run.size() / 2) {
    const std::size_t next = middle + CharacterLength(run, middle);
    if (next >= run.size()) break;
    middle = next;
  }
  DecodeOrSplit(run.substr(0, middle), out);
  DecodeOrSplit(run.substr(middle), out);
}

// The length of the character at run[at], by the encoding's lead bytes
// (the decoders put only well-formed characters into a batch).
std::size_t SystemBatch::CharacterLength(std::string_view run, std::size_t at) const {
  const auto lead = static_cast<unsigned char>(run[at]);
  std::size_t length = 1;
  switch (table_) {
    case Encoding::kShiftJis:
      length = InRange(lead, 0x81, 0x9F) || InRange(lead, 0xE0, 0xFC) ? 2 : 1;
      break;
    case Encoding::kEucJp:
      length = lead == 0x8F ? 3 : lead == 0x8E || lead >= 0xA1 ? 2 : 1;
      break;
    case Encoding::kGbk:
    case Encoding::kGb18030:
      if (lead >= 0x81) {
        length = at + 1 < run.size() && InRange(static_cast<unsigned char>(run[at + 1]), 0x30, 0x39) ? 4 : 2;
      }
      break;
    default:
      length = lead >= 0x81 ? 2 : 1;
      break;
  }
  return std::min(length, run.size() - at);
}

}  // namespace linkhaul
