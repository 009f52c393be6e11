#include "handoff/url_list.h"

#include "platform/text_files.h"

namespace linkhaul {

void WriteUrlList(const std::string& fileName, const LinkList& list) {
  TextStream stream = GetFile(fileName).OpenAsTextStream(IoMode::ForWriting);
  for (std::size_t k = 1; k <= list.LinkCount(); ++k) stream.WriteLine(list.Url(k));
  stream.Close();
}

}  // namespace linkhaul
