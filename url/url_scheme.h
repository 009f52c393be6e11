#pragma once
// The schemes the URL rules single out, read once from the scheme's text so
// that the parser's states and the resolver ask a kind, not a string.
#include <cstdint>
#include <optional>
#include <string_view>

namespace linkhaul::url_internal {

enum class SchemeKind { kHttp, kHttps, kWs, kWss, kFtp, kFile, kOther };

// The kind of a lower-case scheme ("HTTP" is kOther: the parser lowers the
// scheme before it asks).
constexpr SchemeKind KindOfScheme(std::string_view scheme) {
  if (scheme == "http") return SchemeKind::kHttp;
  if (scheme == "https") return SchemeKind::kHttps;
  if (scheme == "ws") return SchemeKind::kWs;
  if (scheme == "wss") return SchemeKind::kWss;
  if (scheme == "ftp") return SchemeKind::kFtp;
  if (scheme == "file") return SchemeKind::kFile;
  return SchemeKind::kOther;
}

// http, https, ws, wss, ftp and file: "\" as "/", a host required.
constexpr bool IsSpecial(SchemeKind kind) { return kind != SchemeKind::kOther; }

// The port the scheme implies, which the serialized address leaves out.
constexpr std::optional<std::uint16_t> DefaultPort(SchemeKind kind) {
  switch (kind) {
    case SchemeKind::kHttp:
    case SchemeKind::kWs:
      return 80;
    case SchemeKind::kHttps:
    case SchemeKind::kWss:
      return 443;
    case SchemeKind::kFtp:
      return 21;
    default:
      return std::nullopt;
  }
}

// Whether a query takes the page's encoding: the special schemes that forms
// submit to do; ws and wss, like the rest, are UTF-8 always.
constexpr bool QueryTakesPageEncoding(SchemeKind kind) {
  return IsSpecial(kind) && kind != SchemeKind::kWs && kind != SchemeKind::kWss;
}

}  // namespace linkhaul::url_internal
