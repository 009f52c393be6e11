/*
 * Every copy request throws Error here, and the text is ignored.
 */
#include "platform/clipboard.h"

#include "base/error.h"

namespace linkhaul {

void CopyTextToClipboard(std::string_view) { throw Error("This system has no clipboard for Linkhaul"); }

}  // namespace linkhaul
