#include "refsweep/rewrite_references.h"

#include <memory>

#include "refsweep/input_file.h"
#include "refsweep/replaceable_names.h"
#include "refsweep/replacing_file.h"
#include "refsweep/rewriter.h"

namespace linkhaul {

void RewriteReferences(const std::string& prefix, const std::string& inputPath, const std::string& outputPath,
                       const std::string& pattern) {
  std::vector<std::string> names = ListReplaceableNames(pattern);
  auto input = std::make_unique<InputFile>(inputPath);
  ReplacingFile output(outputPath);
  RewriteStream(*input, output, prefix, std::move(names));
  input.reset();  // the output may be the input: read to its end and closed first
  output.Commit();
}

}  // namespace linkhaul
