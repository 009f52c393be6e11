#pragma once
// Percent-encoding of address parts: which bytes each part writes as "%XX",
// and the decoding a host goes through.
#include <string>
#include <string_view>

namespace linkhaul {

class QueryEncoder;

namespace url_internal {

// The sets of bytes that a part of an address percent-encodes. Every set
// holds the C0 controls and all bytes beyond ASCII.
enum class EncodeSet : unsigned char {
  C0Control,     // opaque hosts and paths
  Fragment,      // + space " < > `
  Query,         // + space " # < >
  SpecialQuery,  // the query set + '
  Path,          // the query set + ? ` { }
  Userinfo,      // the path set + / : ; = @ [ \ ] ^ |
};

bool InEncodeSet(unsigned char byte, EncodeSet set);

void AppendPercentEncodedByte(std::string& out, unsigned char byte);

// Appends text to out with the bytes of set percent-encoded.
void AppendPercentEncoded(std::string& out, std::string_view text, EncodeSet set);

// Appends a query: its ASCII as it is, the rest through encoder when there is
// one (a page that is not UTF-8), else as UTF-8; then percent-encoded by set.
void AppendQuery(std::string& out, std::string_view text, EncodeSet set, const QueryEncoder* encoder);

// Every "%XX" with two hexadecimal digits replaced by its byte.
std::string PercentDecode(std::string_view text);

}  // namespace url_internal
}  // namespace linkhaul
