/*
 * Builds both command lines from one template: program, page address, then a page file or a link,
 * each quoted. Addresses are percent-encoded before quoting; the program and the page file are
 * paths, which encoding could turn into other names.
 */
#include "native_host/linkhaul_command.h"

#include <cstddef>

#include "base/command_line.h"

namespace linkhaul::host {
namespace {

void AppendPercent(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// second is quoted but not encoded, so a caller passing an address must encode it first.
std::string CommandLine(std::string_view program, std::string_view page, std::string_view second) {
  return QuoteArgument(program) + " " + QuoteArgument(ArgumentAddress(page)) + " " + QuoteArgument(second);
}

}  // namespace

std::string ArgumentAddress(std::string_view address) {
  std::size_t end = address.size();
  while (end > 0 && address[end - 1] == '\\') --end;  // before a closing quote the two readings differ
  std::string out;
  out.reserve(address.size());
  for (std::size_t i = 0; i < address.size(); ++i) {
    const auto byte = static_cast<unsigned char>(address[i]);
    if (byte <= 0x20 || byte == 0x7F || byte == '"' || i >= end) {
      AppendPercent(out, byte);
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

std::string PageCommandLine(std::string_view program, std::string_view page, std::string_view pageFile) {
  return CommandLine(program, page, pageFile);
}

std::string LinkCommandLine(std::string_view program, std::string_view page, std::string_view link) {
  return CommandLine(program, page, ArgumentAddress(link));
}

}  // namespace linkhaul::host
