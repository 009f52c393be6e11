// Refsweep's rewrite gives, byte for byte, what a plain character-by-character
// matcher with one candidate flag per name gives, whatever the names and
// however the input arrives in pieces.
//
// Input: one byte choosing the piece size, the prefix, a NUL, the names each
// ended by a NUL, an empty name, then the page.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "refsweep/byte_stream.h"
#include "refsweep/rewriter.h"
#include "support/literal_rewrite.h"

using namespace linkhaul;

namespace {

constexpr int kEnd = -1;

// Hands out the page in pieces of at most pieceSize bytes.
class PieceSource : public ByteSource {
 public:
  PieceSource(std::string_view text, std::size_t pieceSize) : text_(text), pieceSize_(pieceSize) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, pieceSize_, text_.size()});
    std::copy_n(text_.data(), n, buffer);
    text_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view text_;
  std::size_t pieceSize_;
};

class StringSink : public ByteSink {
 public:
  void Write(const char* data, std::size_t size) override { text.append(data, size); }
  std::string text;
};

// The rewrite step by step: candidate flags, matchPos, pending, text mode.
std::string ReferenceRewrite(std::string_view page, const std::string& prefix, const std::vector<std::string>& names) {
  std::size_t pos = 0;
  std::string out;
  LiteralRewrite([&]() -> int { return pos < page.size() ? static_cast<unsigned char>(page[pos++]) : kEnd; },
                 [&](char c) { out += c; }, prefix, names);
  return out;
}

// Cuts text at the first NUL: the part before it, text keeps the rest.
std::string TakeField(std::string_view& text) {
  const std::size_t nul = text.find('\0');
  const std::string field(text.substr(0, nul));
  text.remove_prefix(nul == std::string_view::npos ? text.size() : nul + 1);
  return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t pieceSize = 1 + data[0] % 16;
  std::string_view rest = fuzz::AsText(data + 1, size - 1);
  const std::string prefix = TakeField(rest);
  std::vector<std::string> names;
  for (std::string name = TakeField(rest); !name.empty() && names.size() < 64; name = TakeField(rest)) {
    names.push_back(name);
  }
  const std::string_view page = rest;

  PieceSource source(page, pieceSize);
  StringSink sink;
  RewriteStream(source, sink, prefix, names);
  if (sink.text != ReferenceRewrite(page, prefix, names)) fuzz::PropertyFailed("the rewrite differs from the reference");
  return 0;
}
