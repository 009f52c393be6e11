#include "handoff/url_list.h"

#include "platform/text_files.h"

namespace linkhaul {

// Written aside and moved into place: GetRight never reads half a list, and
// a failed write leaves the previous list.
void WriteUrlList(const std::string& fileName, const LinkList& list) {
  OpenedTextFile stream = ExistingFile(fileName).OpenReplacing();
  for (std::size_t k = 1; k <= list.LinkCount(); ++k) stream.WriteLine(list.Url(k));
  stream.Close();
}

}  // namespace linkhaul
