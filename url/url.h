#pragma once
// Web addresses as browsers read them: the WHATWG URL Standard's basic URL
// parser and its serializer. Text in and out is UTF-8; a serialized address
// is ASCII throughout.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linkhaul {

namespace url_internal {
class CleanInput;
}

// A parsed address. Every part is kept in the form the serializer writes it:
// percent-encoded, the host lower-cased and converted to ASCII.
struct Url {
  std::string Scheme;  // lower case, without ":"
  std::string Username;
  std::string Password;
  // A domain, "1.2.3.4", "[1::2]", an opaque host, or "" (the empty host of
  // "file:///x" or "foo://"); none for addresses without "//".
  std::optional<std::string> Host;
  std::optional<std::uint16_t> Port;  // none when it is the scheme's default
  // Segments each preceded by "/" ("/a/b", "/" for a single empty segment,
  // "" for none), or an opaque path ("mailto:" addresses) taken as it is.
  std::string Path;
  bool HasOpaquePath = false;
  std::optional<std::string> Query;     // without "?"
  std::optional<std::string> Fragment;  // without "#"
};

bool operator==(const Url& a, const Url& b);
inline bool operator!=(const Url& a, const Url& b) { return !(a == b); }

// Whether scheme is one of http, https, ftp, ws, wss and file, whose
// addresses follow the stricter rules ("\" as "/", a host required).
bool IsSpecialScheme(std::string_view scheme);

// The encoding of the page a query comes from, when that is not UTF-8 (nor
// UTF-16, whose pages encode their queries in UTF-8 too): the query of an
// http(s) or ftp address is percent-encoded from the page's bytes.
class QueryEncoder {
 public:
  virtual ~QueryEncoder() = default;
  // The bytes of utf8 (whole characters, none of them ASCII) in the page's
  // encoding; a character the encoding lacks as "&#N;" with N its decimal
  // code point, as forms write it, or already as the query carries that,
  // "%26%23N%3B". Each call stands alone: a stateful encoding (ISO-2022-JP)
  // ends it back in ASCII.
  virtual std::string Encode(std::string_view utf8) const = 0;
};

// The address that input names, read against base when it is relative;
// nullopt when it is no valid address. Bytes that are not UTF-8 are
// percent-encoded as they are (in a domain they make it invalid).
std::optional<Url> ParseUrl(std::string_view input, const Url* base = nullptr, const QueryEncoder* encoder = nullptr);

std::string Serialize(const Url& url, bool excludeFragment = false);

// ParseUrl(input) for an address written as the parser would write it
// again, as most pages' addresses are: a lower-case http(s), ws(s) or ftp
// scheme, a plain lower-case domain without port or credentials, then a
// path, query and fragment with nothing to tidy, encode or take out. Read
// by splitting it; nullopt for any other, which ParseUrl reads in full.
std::optional<Url> ParsePlainAddress(std::string_view input);

// Resolves a page's links against the page's base address: the extraction
// calls it once per link, so the common forms of relative link take a short
// path that gives what ParseUrl and Serialize give.
class UrlResolver {
 public:
  explicit UrlResolver(Url base, const QueryEncoder* encoder = nullptr);
  // The same when base's serialization without its fragment is known
  // already, as address: that of an address ParsePlainAddress splits is
  // its text up to its fragment.
  UrlResolver(Url base, std::string_view address, const QueryEncoder* encoder);

  // The serialized absolute address of href, or nullopt when it is invalid.
  std::optional<std::string> Resolve(std::string_view href) const;
  // The same appended to out, so that a list can take it without a string
  // of its own; false, out unchanged, when href is invalid.
  bool ResolveInto(std::string_view href, std::string& out) const;
  // The same for an href tidied already, which is not looked through again.
  bool ResolveInto(const url_internal::CleanInput& href, std::string& out) const;

  // Most links' addresses are a piece of the base's address followed by
  // the end of the link as it stands: those two pieces (views of the
  // resolver and of href), so that the address is copied once, where it
  // goes. Nothing for the others, which ResolveInto writes. href may be
  // text not tidied yet: pieces come only for text that needs no tidying.
  struct Joined {
    std::string_view head;
    std::string_view tail;
  };
  std::optional<Joined> JoinedAddress(std::string_view href) const {
    if (!hierarchical_) return std::nullopt;
    const JoinedAt at = JoinedClean(href);
    if (at.headSize == kNotJoined) return std::nullopt;
    return Joined{{originPathAndQuery_.data(), at.headSize}, {href.data() + at.tailStart, href.size() - at.tailStart}};
  }
  // Many other links differ from those only by their path's bytes to
  // percent-encode: their address is head, then tail with its bytes from
  // encodeFrom to encodeTo (the first and the last to encode, in its path)
  // percent-encoded as a path's, written straight where it goes. Nothing
  // for the others; href may be text not tidied yet.
  struct Encoded {
    std::string_view head;
    std::string_view tail;
    std::size_t encodeFrom;
    std::size_t encodeTo;
    // Each byte encoded takes three.
    std::size_t MostSize() const { return head.size() + tail.size() + 2 * (encodeTo - encodeFrom); }
    // Writes the address from to on, into MostSize() bytes; gives its end.
    char* WriteTo(char* to) const;
  };
  std::optional<Encoded> EncodedAddress(std::string_view href) const {
    if (!hierarchical_) return std::nullopt;
    return EncodedClean(href);
  }
  // ResolveInto for tidied text that JoinedAddress gave nothing for: it is
  // not looked through for pieces again.
  bool ResolveUnjoinedInto(std::string_view href, std::string& out) const;

  const Url& Base() const { return base_; }
  // The base's serialization without its fragment.
  std::string_view Address() const { return originPathAndQuery_; }

 private:
  // Where the two pieces lie: every head is the start of
  // originPathAndQuery_, every tail the end of href. Two words, which a
  // call gives back in registers: asked for nearly every link.
  struct JoinedAt {
    std::size_t headSize;  // kNotJoined when href is no two pieces
    std::size_t tailStart;
  };
  static constexpr std::size_t kNotJoined = std::string_view::npos;
  // The rest of a constructor's work, once originPathAndQuery_ is written.
  void ReadAddress();
  JoinedAt JoinedClean(std::string_view href) const;
  JoinedAt JoinedWithColon(std::string_view href, std::size_t http) const;
  std::optional<Encoded> EncodedClean(std::string_view href) const;
  // The base's origin and directory after climbs "../", with the "/" after
  // it: the length of it without that "/" is ClimbedSize(climbs).
  std::size_t ClimbedSize(std::size_t climbs) const { return climbedSizes_.data()[std::min(climbs, mostClimbs_)]; }
  std::string_view ClimbedDirectory(std::size_t climbs) const {
    return {originPathAndQuery_.data(), ClimbedSize(climbs) + 1};
  }
  bool ResolveInFull(std::string_view href, std::string& out) const;
  bool ResolveClean(std::string_view href, std::string& out) const;
  bool ResolveWritten(std::string_view href, std::string& out) const;
  bool ResolveAbsolute(std::string_view href, std::size_t schemeLength, std::string& out) const;
  bool ResolveFromRoot(std::string_view href, std::string& out) const;
  bool ResolveQueryOrFragment(std::string_view href, std::string& out) const;
  bool ResolveRelativePath(std::string_view href, std::string& out) const;
  static void AppendQueryAndFragment(std::string& out, std::string_view rest, const QueryEncoder* queryEncoder);

  Url base_;
  const QueryEncoder* encoder_;
  const QueryEncoder* baseQueryEncoder_;  // encoder_ when the base's queries take the page's encoding
  bool hierarchical_;         // the short path applies to the base
  // Each begins with the origin, "scheme://user:pass@host:port", so that
  // a resolved address's start is written in one piece.
  std::size_t originSize_ = 0;
  // Then the base's path and "?query": the base's serialization without
  // its fragment, kept for every base.
  std::string originPathAndQuery_;
  std::size_t queryAt_ = 0;  // where "?query" begins in originPathAndQuery_
  // The length of the base's directory after k "../", without the "/"
  // that ends it: [0] the path without its last segment, [k], the last
  // entry the origin alone, where any further "../" stays. The byte of
  // originPathAndQuery_ at each is one of its path's "/".
  std::vector<std::size_t> climbedSizes_;
  std::size_t mostClimbs_ = 0;  // climbedSizes_.size() - 1, kept apart: asked for nearly every link
};

}  // namespace linkhaul
