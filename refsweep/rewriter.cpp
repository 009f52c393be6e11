#include "refsweep/rewriter.h"

#include <utility>

namespace linkhaul {

Rewriter::Rewriter(std::string prefix, std::vector<std::string> names)
    : prefix_(std::move(prefix)), trie_(std::move(names)) {
  for (int byte = 0; byte < 256; ++byte) stop_[byte] = byte == '\n' || trie_.StartsName(static_cast<char>(byte));
}

void Rewriter::Rewrite(std::string_view text, TextModeWriter& out) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    if (replacing_ >= 0) {
      // The character after a name decides the quotes and is then copied as
      // it is, never taken as the start of another name.
      WriteReplacement(replacing_, *p != '"' && *p != '\'', out);
      out.Put(*p++);
      replacing_ = -1;
      continue;
    }
    if (node_ == NameTrie::kRoot) {
      const char* run = p;
      while (p < end && !stop_[static_cast<unsigned char>(*p)]) ++p;
      out.WriteWithoutLineBreaks(run, static_cast<std::size_t>(p - run));
      if (p == end) break;
      if (!trie_.StartsName(*p)) {
        out.Put(*p++);  // a line break
        continue;
      }
    }
    const NameTrie::Node next = trie_.Step(node_, *p);
    if (next == NameTrie::kNone) {
      // The match breaks: its characters go out unchanged, and so does
      // this one, which is not tried again as the start of a name.
      out.Write(trie_.Matched(node_));
      out.Put(*p);
      node_ = NameTrie::kRoot;
    } else if (trie_.Completes(next) >= 0) {
      replacing_ = trie_.Completes(next);
      node_ = NameTrie::kRoot;
    } else {
      node_ = next;
    }
    ++p;
  }
}

void Rewriter::Finish(TextModeWriter& out) {
  if (replacing_ >= 0) {
    WriteReplacement(replacing_, true, out);
  } else {
    out.Write(trie_.Matched(node_));
  }
  replacing_ = -1;
  node_ = NameTrie::kRoot;
}

void Rewriter::WriteReplacement(std::int32_t name, bool quoted, TextModeWriter& out) const {
  if (quoted) out.Put('"');
  out.Write(prefix_);
  out.Put('/');
  out.Write(trie_.Name(name));
  if (quoted) out.Put('"');
}

void RewriteStream(ByteSource& in, ByteSink& out, std::string prefix, std::vector<std::string> names) {
  Rewriter rewriter(std::move(prefix), std::move(names));
  TextModeReader reader(in);
  TextModeWriter writer(out);
  for (std::string_view text = reader.Next(); !text.empty(); text = reader.Next()) rewriter.Rewrite(text, writer);
  rewriter.Finish(writer);
  writer.Flush();
}

}  // namespace linkhaul
