#pragma once
// Refsweep's one job: copy the input to the output, every listed file name
// replaced with the prefix, "/" and the name.
#include <functional>
#include <string>

namespace linkhaul {

// Told the name (UTF-8) of each listed file that is not looked for because
// the page's encoding, named for the user, cannot spell it.
using NameNotSpelled = std::function<void(const std::string& name, const std::string& encoding)>;

// Lists the files that match pattern, then rewrites inputPath into
// outputPath. The names, and the prefix, are spelled as the page is
// written: in UTF-8 when its beginning says so (see page_encoding.h), in the
// system's code page otherwise. Throws linkhaul::Error, naming the path and
// the reason, when the input cannot be read or the output cannot be
// written, or when the prefix cannot be spelled in the page's encoding; the
// output file is then left as it was.
void RewriteReferences(const std::string& prefix, const std::string& inputPath, const std::string& outputPath,
                       const std::string& pattern, const NameNotSpelled& notSpelled);

}  // namespace linkhaul
