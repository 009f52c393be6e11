#pragma once
// The URL list file handed to GetRight: one URL per line, CR LF.
#include <string>

#include "links/link_list.h"

namespace linkhaul {

// Writes the URLs of list, in list order. The file must already exist; a
// write that fails leaves it as it was.
void WriteUrlList(const std::string& fileName, const LinkList& list);

}  // namespace linkhaul
