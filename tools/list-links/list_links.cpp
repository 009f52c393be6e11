// list_links PAGE_URL PAGE_FILE: the links Linkhaul reads from a page file
// saved from PAGE_URL, unfiltered, one JSON line each ({"href":...,"text":...},
// in ASCII), in page order.
#include <cstdio>
#include <exception>
#include <string>

#include "base/error.h"
#include "base/json_string.h"
#include "links/extract_links.h"
#include "links/link_list.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: list_links PAGE_URL PAGE_FILE\n");
    return 2;
  }
  const std::string pageUrl = argv[1];
  const std::string pageFile = argv[2];
  if (std::FILE* f = std::fopen(pageFile.c_str(), "rb")) {
    std::fclose(f);
  } else {
    std::fprintf(stderr, "list_links: cannot open %s\n", pageFile.c_str());
    return 1;
  }
  try {
    linkhaul::LinkList list;
    linkhaul::ExtractLinks(pageUrl, pageFile, linkhaul::LinkFilter{}, list);
    std::string out;
    for (std::size_t k = 1; k <= list.LinkCount(); ++k) {
      out += "{\"href\":" + linkhaul::JsonString(list.Url(k)) + ",\"text\":" + linkhaul::JsonString(list.Text(k)) +
             "}\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "list_links: %s\n", e.what());
    return 1;
  }
}
