#pragma once
// The rewrite itself: copies text and replaces every occurrence of a listed
// name with prefix + "/" + name, in double quotes unless a quote follows.
// The rules are those of a character-by-character matcher that keeps a
// candidate flag per name: a match completes only when a single name is
// left and its last character has been read, so a name that is the
// beginning of another listed name is never replaced; the character after a
// replacement is copied without being examined, and the character that
// breaks a partial match is copied and not tried as the start of a name.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "refsweep/byte_stream.h"
#include "refsweep/name_trie.h"
#include "refsweep/text_mode.h"

namespace linkhaul {

class Rewriter {
 public:
  Rewriter(std::string prefix, std::vector<std::string> names);

  // Rewrites the next piece of the input; a match may span pieces.
  void Rewrite(std::string_view text, TextModeWriter& out);
  // Ends the input: a match in progress is written as it stands, a
  // completed one gets its quotes.
  void Finish(TextModeWriter& out);

 private:
  void WriteReplacement(std::int32_t name, bool quoted, TextModeWriter& out) const;

  const std::string prefix_;
  const NameTrie trie_;
  // Bytes that end a run copied as it is: those that start a name, and LF,
  // which text mode writes as CR LF.
  std::array<bool, 256> stop_{};
  NameTrie::Node node_ = NameTrie::kRoot;
  std::int32_t replacing_ = -1;  // a completed name that waits for the next character
};

// The whole copy: text mode on both ends, the rewrite in between.
void RewriteStream(ByteSource& in, ByteSink& out, std::string prefix, std::vector<std::string> names);

}  // namespace linkhaul
