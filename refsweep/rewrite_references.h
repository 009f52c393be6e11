#pragma once
// Refsweep's one job: copy the input to the output, every listed file name
// replaced with the prefix, "/" and the name.
#include <string>

namespace linkhaul {

// Lists the files that match pattern, then rewrites inputPath into
// outputPath. Throws linkhaul::Error, naming the path and the reason, when
// the input cannot be read or the output cannot be written; the output file
// is then left as it was.
void RewriteReferences(const std::string& prefix, const std::string& inputPath, const std::string& outputPath,
                       const std::string& pattern);

}  // namespace linkhaul
