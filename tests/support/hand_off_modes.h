#pragma once
// The three ways a capture hands links over, for tests that run one manager
// through all of them: the list whole (two links or more), the page's only
// link, or the link address the command line named.
#include <string>
#include <string_view>

#include "handoff/hand_off.h"

namespace linkhaul::test {

enum class HandOffMode { List, Single, Direct };

// As the capture calls it in that mode; in list mode the list goes with
// referrer as its referrer.
inline void HandOffIn(HandOffMode mode, const std::string& referrer, std::string_view url, std::string_view text,
                      const LinkList& list, HandOffContext& context) {
  if (mode == HandOffMode::List) {
    LinkList withReferrer = list;
    withReferrer.SetReferrer(referrer);
    HandOffList(withReferrer, context);
  } else {
    HandOffLink(referrer, url, text, context);
  }
}

}  // namespace linkhaul::test
