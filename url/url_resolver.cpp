// Most links of a page are relative paths, queries or fragments against an
// http(s) page. For those the resolver writes the address straight into one
// string: the base's origin, then the path read by the parser's own path
// rules; a link the parser would write as it stands is copied whole after
// the base's part. Everything else (another scheme or host, text to clean
// first, a base of another kind) goes through the full parser.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "base/ascii.h"
#include "base/byte_scan.h"  // LH_HAVE_SSE2
#include "base/copy_bytes.h"
#include "base/word_at.h"
#include "url/as_written.h"
#include "url/percent_encode.h"
#include "url/url.h"
#include "url/url_input.h"
#include "url/url_path.h"
#include "url/url_scheme.h"

namespace linkhaul {
namespace {

using namespace url_internal;

constexpr PathRules kHierarchicalRules{true, false};

constexpr bool IsSchemeChar(char c) { return IsAsciiAlphanumeric(c) || c == '+' || c == '-' || c == '.'; }
constexpr bool IsPlainHostChar(char c) { return (c >= 'a' && c <= 'z') || IsAsciiDigit(c) || c == '-' || c == '.'; }

// Each byte's kind, looked up for every byte of a link's scheme and host:
// a link that begins with a letter is read for a scheme to its first other
// byte, which for a relative path may be far.
enum : unsigned char { kSchemeChar = 1, kPlainHostChar = 2 };

constexpr std::array<unsigned char, 256> MakeKinds() {
  std::array<unsigned char, 256> kinds{};
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<char>(c);
    kinds[static_cast<std::size_t>(c)] = static_cast<unsigned char>((IsSchemeChar(byte) ? kSchemeChar : 0) |
                                                                    (IsPlainHostChar(byte) ? kPlainHostChar : 0));
  }
  return kinds;
}

constexpr std::array<unsigned char, 256> kKinds = MakeKinds();

bool Is(char c, unsigned char kind) { return (kKinds[static_cast<unsigned char>(c)] & kind) != 0; }

// Text the parser would read unchanged: nothing to trim, nothing to remove.
bool IsClean(std::string_view href) {
  if (href.empty()) return true;
  return !IsC0ControlOrSpace(href.front()) && !IsC0ControlOrSpace(href.back()) && !HasTabOrNewline(href);
}

// The length of href's scheme when href begins with one and ":", which
// makes it absolute (or, as "http:x", a path with the base's scheme).
std::size_t SchemeLength(std::string_view href) {
  if (href.empty() || !IsAsciiLetter(href[0])) return 0;
  std::size_t end = 1;
  while (end < href.size() && Is(href[end], kSchemeChar)) ++end;
  return end < href.size() && href[end] == ':' ? end : 0;
}

// "http:" or "https:", as nearly every absolute link begins: the scheme's
// length, told at once; 0 for any other beginning.
std::size_t HttpSchemeLength(std::string_view href) {
  if (href.size() < 6 || WordAt<std::uint32_t>(href.data()) != WordAt<std::uint32_t>("http")) return 0;
  if (href[4] == ':') return 4;
  return href[4] == 's' && href[5] == ':' ? 5 : 0;
}

bool IsSlash(char c) { return c == '/' || c == '\\'; }

// The host that begins at href[hostStart] when the parser would write it as
// it stands: a lower-case ASCII domain without Punycode or a final number,
// ended by the address's end, "/", "?" or "#". Gives where it ends, 0 for
// any other host. Byte by byte; see PlainHostEndInBlock.
std::size_t PlainHostEnd(std::string_view href, std::size_t hostStart) {
  // One pass over the host, looking at where each label begins.
  const auto isPunycode = [href](std::size_t label) {
    return label < href.size() && href[label] == 'x' && href.substr(label, 4) == "xn--";
  };
  std::size_t end = hostStart;
  std::size_t label = hostStart;      // where the label read begins
  std::size_t lastLabel = hostStart;  // the one before it
  for (; end < href.size() && Is(href[end], kPlainHostChar); ++end) {
    if (href[end] != '.') continue;
    if (isPunycode(label)) return 0;
    lastLabel = label;
    label = end + 1;
  }
  if (end < href.size() && href[end] != '/' && href[end] != '?' && href[end] != '#') return 0;
  if (end == hostStart || isPunycode(label)) return 0;
  // A final "." ends the host without a label: the one before it is last.
  const std::size_t last = label < end ? label : lastLabel;
  if (last < end && IsAsciiDigit(href[last])) return 0;  // maybe an IPv4 address
  return end;
}

#ifdef LH_HAVE_SSE2
constexpr std::size_t kUntold = std::string_view::npos;

// PlainHostEnd for a host of fewer than sixteen bytes, read as the block of
// sixteen that begins with it (href holds them): its labels found from the
// block's dots, not byte by byte. kUntold for a longer host, or one with a
// label that begins with "x", which may be Punycode: those go byte by byte.
std::size_t PlainHostEndInBlock(std::string_view href, std::size_t hostStart) {
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(href.data() + hostStart));
  const auto inRange = [block](char low, int n) {  // as in OtherBits (url/plain_run.h)
    const __m128i moved = _mm_add_epi8(block, _mm_set1_epi8(static_cast<char>(0x80 - low)));
    return _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(-128 + n)));
  };
  const __m128i host = _mm_or_si128(_mm_or_si128(inRange('a', 26), inRange('0', 10)), inRange('-', 2));
  const auto hostBits = static_cast<unsigned>(_mm_movemask_epi8(host));
  if (hostBits == 0xFFFFu) return kUntold;
  const auto length = static_cast<unsigned>(__builtin_ctz(~hostBits));
  const unsigned inHost = (1u << length) - 1;
  const unsigned dots = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('.')))) & inHost;
  const unsigned xs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('x')))) & inHost;
  if ((xs & ((dots << 1) | 1u)) != 0) return kUntold;
  const std::size_t end = hostStart + length;
  if (end < href.size() && href[end] != '/' && href[end] != '?' && href[end] != '#') return 0;
  if (length == 0) return 0;
  // The last label begins after the last dot but one when a dot ends the
  // host, otherwise after the last.
  const unsigned finalDot = dots & (1u << (length - 1));
  const unsigned labelDots = dots ^ finalDot;
  const std::size_t last =
      labelDots == 0 ? hostStart : hostStart + 32 - static_cast<std::size_t>(__builtin_clz(labelDots));
  if (last < end && IsAsciiDigit(href[last])) return 0;  // maybe an IPv4 address
  return end;
}
#endif

// "http://example.org" and its like in the form the parser would write
// them: a lower-case special scheme other than file, and a lower-case ASCII
// domain without port, credentials, Punycode or a final number. Gives the
// length of href read, 0 for any other form.
std::size_t PlainOrigin(std::string_view href, std::size_t schemeLength, SchemeKind scheme) {
  if (!IsSpecial(scheme) || scheme == SchemeKind::kFile) return 0;
  if (href.substr(schemeLength, 3) != "://") return 0;
  const std::size_t hostStart = schemeLength + 3;
#ifdef LH_HAVE_SSE2
  if (href.size() - hostStart >= 16) {
    const std::size_t end = PlainHostEndInBlock(href, hostStart);
    if (end != kUntold) return end;
  }
#endif
  return PlainHostEnd(href, hostStart);
}

bool IsHierarchical(const Url& base) {
  const SchemeKind scheme = KindOfScheme(base.Scheme);
  return IsSpecial(scheme) && scheme != SchemeKind::kFile && base.Host.has_value();
}

}  // namespace

std::optional<Url> ParsePlainAddress(std::string_view input) {
  const std::size_t http = HttpSchemeLength(input);
  const std::size_t schemeLength = http != 0 ? http : SchemeLength(input);
  if (schemeLength == 0) return std::nullopt;
  // The reading of the path (with its query and fragment) stops at any
  // byte that tidying would take out, a control character or a space.
  const std::size_t origin = PlainOrigin(input, schemeLength, KindOfScheme(input.substr(0, schemeLength)));
  if (origin == 0 || origin == input.size() || input[origin] != '/' ||
      !IsPathWrittenAsItStands(input.substr(origin + 1))) {
    return std::nullopt;
  }
  Url url;
  url.Scheme = std::string(input.data(), schemeLength);
  const std::size_t hostStart = schemeLength + 3;
  url.Host.emplace(input.substr(hostStart, origin - hostStart));
  // The path ends at the first "?" or "#", the query at the first "#" after
  // it: each found with a search of its own, faster than a byte's test of both.
  std::string_view rest = input.substr(origin);
  const std::size_t pathEnd = std::min(rest.find('#'), rest.substr(0, rest.find('?')).size());
  url.Path = std::string(rest.data(), pathEnd);
  rest.remove_prefix(pathEnd);
  if (!rest.empty() && rest[0] == '?') {
    const std::size_t queryEnd = std::min(rest.find('#'), rest.size());
    url.Query.emplace(rest.substr(1, queryEnd - 1));
    rest.remove_prefix(queryEnd);
  }
  if (!rest.empty()) url.Fragment.emplace(rest.substr(1));
  return url;
}

UrlResolver::UrlResolver(Url base, const QueryEncoder* encoder)
    : base_(std::move(base)),
      encoder_(encoder),
      baseQueryEncoder_(QueryTakesPageEncoding(KindOfScheme(base_.Scheme)) ? encoder : nullptr),
      hierarchical_(IsHierarchical(base_)) {
  originPathAndQuery_ = Serialize(base_, /*excludeFragment=*/true);
  ReadAddress();
}

UrlResolver::UrlResolver(Url base, std::string_view address, const QueryEncoder* encoder)
    : base_(std::move(base)),
      encoder_(encoder),
      baseQueryEncoder_(QueryTakesPageEncoding(KindOfScheme(base_.Scheme)) ? encoder : nullptr),
      hierarchical_(IsHierarchical(base_)),
      originPathAndQuery_(address) {
  ReadAddress();
}

void UrlResolver::ReadAddress() {
  if (!hierarchical_) return;
  // With a host, the address is its origin, then its path and query. Two
  // pieces take their head from it, which needs a path that begins with
  // "/", as every path the parser gives a host does: a base put together
  // otherwise is read in full.
  const std::string_view path = base_.Path;
  if (path.empty() || path[0] != '/') {
    hierarchical_ = false;
    return;
  }
  queryAt_ = originPathAndQuery_.size() - (base_.Query ? base_.Query->size() + 1 : 0);
  originSize_ = queryAt_ - path.size();
  // Each "../" takes the directory back to the "/" before: those are the
  // path's own, from its last to its first, which ends the origin. Room
  // for one a byte is more than they need, and lets the path be read once.
  climbedSizes_.reserve(path.size());
  for (std::size_t at = path.size(); at-- > 0;) {
    if (path[at] == '/') climbedSizes_.push_back(originSize_ + at);
  }
  mostClimbs_ = climbedSizes_.size() - 1;
}

std::optional<std::string> UrlResolver::Resolve(std::string_view href) const {
  std::string out;
  if (!ResolveInto(href, out)) return std::nullopt;
  return out;
}

bool UrlResolver::ResolveInto(std::string_view href, std::string& out) const {
  if (!hierarchical_ || !IsClean(href)) return ResolveInFull(href, out);
  return ResolveClean(href, out);
}

bool UrlResolver::ResolveInto(const CleanInput& href, std::string& out) const {
  if (!hierarchical_) return ResolveInFull(href.Text(), out);
  return ResolveClean(href.Text(), out);
}

// The forms ResolveClean reads, as far as they are written as they stand.
// Every byte of href is looked at on the way, and a control character or
// space anywhere is none that a link written as it stands holds: text that
// needs tidying gives nothing.
UrlResolver::JoinedAt UrlResolver::JoinedClean(std::string_view href) const {
  constexpr JoinedAt kNot{kNotJoined, 0};
  const std::size_t all = originPathAndQuery_.size();
  if (href.empty()) return {all, 0};
  if (IsAsciiLetter(href[0])) {
    // An absolute "http:" or "https:" link is told at once: its ":" is the
    // first byte the reading below would stop at.
    if (const std::size_t http = HttpSchemeLength(href)) return JoinedWithColon(href, http);
    // Most other such links are relative paths, read as one at once: only
    // a ":" in the first segment asks whether a scheme ends there.
    const PathReading reading = ReadPathAsWritten(href);
    if (reading == PathReading::kColon) return JoinedWithColon(href, 0);
    if (reading == PathReading::kChanged) return kNot;
    return {ClimbedSize(0) + 1, 0};
  }
  // Most other links climb with "../". Each test below rules out a first
  // "." before its own, which it does not need: that is meant, as the
  // compiler then sends those links on to the climb at once.
  if (href[0] != '.' && IsSlash(href[0])) {
    if (href[0] != '/' || (href.size() > 1 && IsSlash(href[1])) || !IsPathWrittenAsItStands(href.substr(1))) {
      return kNot;
    }
    return {originSize_, 0};
  }
  if (href[0] != '.' && (href[0] == '?' || href[0] == '#')) {
    // The base's path, with the base's query unless href has its own.
    const bool query = href[0] == '?';
    if (!IsWrittenAsItStands(href.substr(1), query ? LinkPart::kQuery : LinkPart::kFragment)) return kNot;
    return {query ? queryAt_ : all, 0};
  }
  // Most relative paths climb out of the base's directory first: only
  // what is left of it is written.
  const LeadingDotSegments dots = TakeLeadingDotSegments(href);
  if (!IsPathWrittenAsItStands(href.substr(dots.length))) return kNot;
  return {ClimbedSize(dots.climbs) + 1, dots.length};
}

// href begins with a letter and has a ":" in its first segment: an
// absolute address when a scheme ends there, otherwise a relative path.
// http: the length of its scheme when it is "http" or "https", else 0.
UrlResolver::JoinedAt UrlResolver::JoinedWithColon(std::string_view href, std::size_t http) const {
  constexpr JoinedAt kNot{kNotJoined, 0};
  if (const std::size_t schemeLength = http != 0 ? http : SchemeLength(href)) {
    const SchemeKind scheme = http == 4   ? SchemeKind::kHttp
                              : http == 5 ? SchemeKind::kHttps
                                          : KindOfScheme(href.substr(0, schemeLength));
    const std::size_t origin = PlainOrigin(href, schemeLength, scheme);
    if (origin == 0 || origin == href.size() || href[origin] != '/' ||
        !IsPathWrittenAsItStands(href.substr(origin + 1))) {
      return kNot;
    }
    return {0, 0};
  }
  if (!IsWrittenAsItStands(href, LinkPart::kPath)) return kNot;
  return {ClimbedSize(0) + 1, 0};
}

// The same forms as JoinedClean reads, their path's bytes to encode
// allowed; text that needs tidying gives nothing.
std::optional<UrlResolver::Encoded> UrlResolver::EncodedClean(std::string_view href) const {
  if (href.empty() || IsC0ControlOrSpace(href.front()) || IsC0ControlOrSpace(href.back())) return std::nullopt;
  const auto encoded = [](std::string_view head, std::string_view tail, std::size_t pathStart,
                          const std::optional<PathToEncode>& path) -> std::optional<Encoded> {
    if (!path) return std::nullopt;
    return Encoded{head, tail, pathStart + path->firstEncoded, pathStart + path->encodedEnd};
  };
  if (IsAsciiLetter(href[0])) return encoded(ClimbedDirectory(0), href, 0, ReadPathToEncode(href, true));
  if (href[0] == '/') {
    if (href.size() > 1 && IsSlash(href[1])) return std::nullopt;
    return encoded(std::string_view(originPathAndQuery_).substr(0, originSize_), href, 1,
                   ReadPathToEncode(href.substr(1), false));
  }
  if (href[0] == '\\' || href[0] == '?' || href[0] == '#') return std::nullopt;
  const LeadingDotSegments dots = TakeLeadingDotSegments(href);
  const std::string_view rest = href.substr(dots.length);
  return encoded(ClimbedDirectory(dots.climbs), rest, 0, ReadPathToEncode(rest, false));
}

char* UrlResolver::Encoded::WriteTo(char* to) const {
  to = CopyShortBytes(CopyShortBytes(to, head), tail.substr(0, encodeFrom));
  to = WritePercentEncoded(to, tail.substr(encodeFrom, encodeTo - encodeFrom), EncodeSet::Path);
  return CopyShortBytes(to, tail.substr(encodeTo));
}

bool UrlResolver::ResolveUnjoinedInto(std::string_view href, std::string& out) const {
  if (!hierarchical_) return ResolveInFull(href, out);
  return ResolveWritten(href, out);
}

bool UrlResolver::ResolveClean(std::string_view href, std::string& out) const {
  if (const std::optional<Joined> joined = JoinedAddress(href)) {
    out.append(joined->head);
    out.append(joined->tail);
    return true;
  }
  if (const std::optional<Encoded> encoded = EncodedClean(href)) {
    const std::size_t start = out.size();
    out.resize(start + encoded->MostSize());
    out.resize(static_cast<std::size_t>(encoded->WriteTo(out.data() + start) - out.data()));
    return true;
  }
  return ResolveWritten(href, out);
}

// href is clean, and not two pieces (so not empty either).
bool UrlResolver::ResolveWritten(std::string_view href, std::string& out) const {
  if (const std::size_t schemeLength = SchemeLength(href)) return ResolveAbsolute(href, schemeLength, out);
  const bool fromRoot = IsSlash(href[0]);
  if (fromRoot && href.size() > 1 && IsSlash(href[1])) return ResolveInFull(href, out);  // another host
  if (fromRoot) return ResolveFromRoot(href, out);
  if (href[0] == '?' || href[0] == '#') return ResolveQueryOrFragment(href, out);
  return ResolveRelativePath(href, out);
}

// The Resolve functions below write what JoinedClean leaves.

bool UrlResolver::ResolveAbsolute(std::string_view href, std::size_t schemeLength, std::string& out) const {
  const SchemeKind scheme = KindOfScheme(href.substr(0, schemeLength));
  const std::size_t origin = PlainOrigin(href, schemeLength, scheme);
  if (origin == 0) return ResolveInFull(href, out);
  std::string_view rest = href.substr(origin);
  const std::size_t slash = !rest.empty() && rest[0] == '/' ? 1 : 0;
  out.append(href.substr(0, origin));
  rest.remove_prefix(slash + AppendPath(out, out.size(), rest.substr(slash), kHierarchicalRules));
  AppendQueryAndFragment(out, rest, QueryTakesPageEncoding(scheme) ? encoder_ : nullptr);
  return true;
}

bool UrlResolver::ResolveFromRoot(std::string_view href, std::string& out) const {
  out.append(originPathAndQuery_.data(), originSize_);
  const std::size_t pathEnd = 1 + AppendPath(out, out.size(), href.substr(1), kHierarchicalRules);
  AppendQueryAndFragment(out, href.substr(pathEnd), baseQueryEncoder_);
  return true;
}

// href begins with "?" or "#".
bool UrlResolver::ResolveQueryOrFragment(std::string_view href, std::string& out) const {
  const bool query = href[0] == '?';
  out.append(originPathAndQuery_.data(), query ? queryAt_ : originPathAndQuery_.size());
  AppendQueryAndFragment(out, href, baseQueryEncoder_);
  return true;
}

bool UrlResolver::ResolveRelativePath(std::string_view href, std::string& out) const {
  const LeadingDotSegments dots = TakeLeadingDotSegments(href);
  const std::size_t directory = ClimbedSize(dots.climbs);
  const std::size_t pathStart = out.size() + originSize_;
  out.append(originPathAndQuery_.data(), directory);
  const std::size_t pathEnd = dots.length + AppendPath(out, pathStart, href.substr(dots.length), kHierarchicalRules);
  AppendQueryAndFragment(out, href.substr(pathEnd), baseQueryEncoder_);
  return true;
}

// rest is empty or begins with the "?" or "#" that ended the path; the
// query is percent-encoded from queryEncoder's bytes, UTF-8's without one.
void UrlResolver::AppendQueryAndFragment(std::string& out, std::string_view rest, const QueryEncoder* queryEncoder) {
  if (!rest.empty() && rest[0] == '?') {
    const std::size_t hash = rest.find('#');
    const std::string_view query = rest.substr(1, hash == std::string_view::npos ? hash : hash - 1);
    out += '?';
    AppendQuery(out, query, EncodeSet::SpecialQuery, queryEncoder);
    rest.remove_prefix(hash == std::string_view::npos ? rest.size() : hash);
  }
  if (!rest.empty()) {  // at "#"
    out += '#';
    AppendPercentEncoded(out, rest.substr(1), EncodeSet::Fragment);
  }
}

bool UrlResolver::ResolveInFull(std::string_view href, std::string& out) const {
  const std::optional<Url> url = ParseUrl(href, &base_, encoder_);
  if (!url) return false;
  out += Serialize(*url);
  return true;
}

}  // namespace linkhaul
