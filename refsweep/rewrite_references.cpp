/*
 * Runs the whole job: lists the names, reads the page's beginning to settle its encoding, respells
 * the prefix and the names in it, and streams the page through the rewriter into the output.
 * Commit comes last, after the input is closed.
 */
#include "refsweep/rewrite_references.h"

#include <memory>
#include <optional>

#include "base/error.h"
#include "encoding/encoding_sniff.h"
#include "platform/system_code_page.h"
#include "refsweep/input_file.h"
#include "refsweep/page_encoding.h"
#include "refsweep/read_ahead.h"
#include "refsweep/replaceable_names.h"
#include "refsweep/replacing_file.h"
#include "refsweep/rewriter.h"

namespace linkhaul {
namespace {

// Text as the page spells it; nothing when the page's encoding cannot.
std::optional<std::string> AsThePageSpellsIt(const std::string& text, bool utf8Page) {
  if (utf8Page) return text;
  return ToSystemCodePage(text);
}

std::string EncodingName(bool utf8Page) { return utf8Page ? "UTF-8" : SystemCodePageName(); }

}  // namespace

void RewriteReferences(const std::string& prefix, const std::string& inputPath, const std::string& outputPath,
                       const std::string& pattern, const NameNotSpelled& notSpelled) {
  // Listed before the output is created, so that its new file cannot turn up among the names.
  const std::vector<std::string> listed = ListReplaceableNames(pattern);
  auto input = std::make_unique<InputFile>(inputPath);
  ReadAhead page(*input, kPrescanBytes);
  const bool utf8Page = DeclaresUtf8(page.Head());

  const std::optional<std::string> pagePrefix = AsThePageSpellsIt(prefix, utf8Page);
  // A prefix that cannot be spelled stops the run before any output is created, while such a name
  // is only reported and skipped.
  if (!pagePrefix) {
    throw Error("the prefix '" + prefix + "' cannot be spelled in the page's encoding (" + EncodingName(utf8Page) +
                ")");
  }
  std::vector<std::string> names;
  for (const std::string& name : listed) {
    if (std::optional<std::string> spelled = AsThePageSpellsIt(name, utf8Page)) {
      names.push_back(std::move(*spelled));
    } else {
      notSpelled(name, EncodingName(utf8Page));
    }
  }

  ReplacingFile output(outputPath);
  RewriteStream(page, output, *pagePrefix, std::move(names));
  // page keeps a reference to this object, so nothing may read from page after this line.
  input.reset();  // the output may be the input: read to its end and closed first
  output.Commit();
}

}  // namespace linkhaul
