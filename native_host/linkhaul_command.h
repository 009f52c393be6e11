#pragma once
// The command line that starts Linkhaul as a browser's command does:
//   "<linkhaul.exe>" "<page address>" "<page file>"
//   "<linkhaul.exe>" "<page address>" "<link address>"
#include <string>
#include <string_view>

namespace linkhaul::host {

// program, the page address and the page file, each as one argument.
std::string PageCommandLine(std::string_view program, std::string_view page, std::string_view pageFile);

// program, the page address and the link, each as one argument.
std::string LinkCommandLine(std::string_view program, std::string_view page, std::string_view link);

// An address as an argument's text that both Linkhaul's own reading (double
// quotes group, no escapes) and the C run-time's give back unchanged:
// double quotes, spaces, control characters and trailing backslashes
// percent-encoded, as a browser's address serializer would have done.
std::string ArgumentAddress(std::string_view address);

}  // namespace linkhaul::host
