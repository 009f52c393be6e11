// The basic URL parser: a state machine over the input's bytes, read from
// left to right, that fills a Url; a state may step back a character to
// hand it to the next state.
#include <utility>

#include "base/ascii.h"
#include "url/percent_encode.h"
#include "url/url.h"
#include "url/url_host.h"
#include "url/url_input.h"
#include "url/url_path.h"
#include "url/url_scheme.h"

namespace linkhaul {
namespace {

using namespace url_internal;

enum class State {
  SchemeStart,
  NoScheme,
  SpecialRelativeOrAuthority,
  PathOrAuthority,
  Relative,
  RelativeSlash,
  SpecialAuthoritySlashes,
  SpecialAuthorityIgnoreSlashes,
  Authority,
  Host,
  Port,
  File,
  FileSlash,
  FileHost,
  PathStart,
  Path,
  OpaquePath,
  Query,
  Fragment,
  Done,
  Failure,
};

bool IsSchemeChar(char c) { return IsAsciiAlphanumeric(c) || c == '+' || c == '-' || c == '.'; }

// Holds one parse: pos_ moves through input_ while url_ fills up. Each state method consumes its
// whole part of the address in one call and returns the state that reads on from pos_. Since url_
// is moved out at the end, a Parser serves for one Run().
class Parser {
 public:
  Parser(std::string_view input, const Url* base, const QueryEncoder* encoder)
      : input_(input),
        base_(base),
        baseScheme_(base != nullptr ? KindOfScheme(base->Scheme) : SchemeKind::kOther),
        encoder_(encoder) {}

  std::optional<Url> Run() {
    // No state leads back to one already passed, so the loop ends even where a state consumes
    // nothing.
    State state = State::SchemeStart;
    while (state != State::Done && state != State::Failure) state = Step(state);
    if (state == State::Failure) return std::nullopt;
    return std::move(url_);
  }

 private:
  State Step(State state) {
    switch (state) {
      case State::SchemeStart:
        return SchemeStart();
      case State::NoScheme:
        return NoScheme();
      case State::SpecialRelativeOrAuthority:
        return SpecialRelativeOrAuthority();
      case State::PathOrAuthority:
        return PathOrAuthority();
      case State::Relative:
        return Relative();
      case State::RelativeSlash:
        return RelativeSlash();
      case State::SpecialAuthoritySlashes:
        return SpecialAuthoritySlashes();
      case State::SpecialAuthorityIgnoreSlashes:
        return SpecialAuthorityIgnoreSlashes();
      case State::Authority:
        return Authority();
      case State::Host:
        return Host();
      case State::Port:
        return Port();
      case State::File:
        return File();
      case State::FileSlash:
        return FileSlash();
      case State::FileHost:
        return FileHost();
      case State::PathStart:
        return PathStart();
      case State::Path:
        return Path();
      case State::OpaquePath:
        return OpaquePath();
      case State::Query:
        return Query();
      case State::Fragment:
        return Fragment();
      default:
        return State::Failure;
    }
  }

  bool AtEnd() const { return pos_ >= input_.size(); }
  // The character at the position, or NUL past the end (NUL is no character
  // that any state compares with).
  char At(std::size_t offset = 0) const { return pos_ + offset < input_.size() ? input_[pos_ + offset] : '\0'; }
  // The clamp keeps substr from throwing for a position past the end.
  std::string_view Rest() const { return input_.substr(std::min(pos_, input_.size())); }

  bool Special() const { return IsSpecial(scheme_); }
  bool IsSlash(char c) const { return c == '/' || (Special() && c == '\\'); }
  // Where the authority, a host or a port ends.
  bool EndsAuthority(std::size_t at) const {
    if (at >= input_.size()) return true;
    const char c = input_[at];
    return c == '/' || c == '?' || c == '#' || (Special() && c == '\\');
  }

  // Sets the text and the kind of the scheme together: Special() and Rules() read only scheme_, so
  // a scheme stored in url_ alone would leave backslashes and paths read by the wrong rules.
  void SetScheme(std::string scheme, SchemeKind kind) {
    url_.Scheme = std::move(scheme);
    scheme_ = kind;
  }
  void SetSchemeFromBase() { SetScheme(base_->Scheme, baseScheme_); }

  // For references without an authority of their own. The states that find "//" go on without
  // calling this, so the base's credentials and port never end up beside a new host.
  void CopyAuthorityFromBase() {
    url_.Username = base_->Username;
    url_.Password = base_->Password;
    url_.Host = base_->Host;
    url_.Port = base_->Port;
  }

  PathRules Rules() const { return PathRules{Special(), scheme_ == SchemeKind::kFile}; }

  State SchemeStart() {
    if (!IsAsciiLetter(At())) return State::NoScheme;
    std::size_t end = pos_;
    while (end < input_.size() && IsSchemeChar(input_[end])) ++end;
    // "a/b:c" stops at "/" and so has no scheme. pos_ has not moved yet, which lets the next state
    // see the whole reference.
    if (end >= input_.size() || input_[end] != ':') return State::NoScheme;  // read from the start again
    std::string scheme(input_.substr(pos_, end - pos_));
    for (char& c : scheme) c = AsciiLower(c);
    // Looked up before the string is moved away on the next line.
    const SchemeKind kind = KindOfScheme(scheme);
    SetScheme(std::move(scheme), kind);
    pos_ = end + 1;
    // Tested before the comparison with the base, because file addresses have their own states
    // whether or not the base is a file too.
    if (kind == SchemeKind::kFile) return State::File;
    // "https:x" against an https base is a relative reference; against an http base it goes on to
    // the authority, and x becomes the host.
    if (Special() && baseScheme_ == kind) return State::SpecialRelativeOrAuthority;
    if (Special()) return State::SpecialAuthoritySlashes;
    if (At() == '/') {
      ++pos_;
      return State::PathOrAuthority;
    }
    url_.HasOpaquePath = true;
    return State::OpaquePath;
  }

  State NoScheme() {
    // Without a base, a reference needs a scheme. A base with an opaque path has no segments to
    // resolve against, so it takes nothing but a fragment.
    if (base_ == nullptr || (base_->HasOpaquePath && At() != '#')) return State::Failure;
    if (base_->HasOpaquePath) {
      SetSchemeFromBase();
      url_.Path = base_->Path;
      url_.HasOpaquePath = true;
      url_.Query = base_->Query;
      url_.Fragment.emplace();
      ++pos_;
      return State::Fragment;
    }
    return baseScheme_ == SchemeKind::kFile ? State::File : State::Relative;
  }

  State SpecialRelativeOrAuthority() {
    if (At() == '/' && At(1) == '/') {
      pos_ += 2;
      return State::SpecialAuthorityIgnoreSlashes;
    }
    return State::Relative;
  }

  State PathOrAuthority() {
    if (At() == '/') {
      ++pos_;
      return State::Authority;
    }
    return State::Path;
  }

  State Relative() {
    // Must come first: IsSlash depends on the scheme, and "\x" begins with a slash only once a
    // special scheme is set.
    SetSchemeFromBase();
    if (IsSlash(At())) {
      ++pos_;
      return State::RelativeSlash;
    }
    CopyAuthorityFromBase();
    url_.Path = base_->Path;
    url_.Query = base_->Query;
    // An empty reference keeps the base's path and query, "#f" keeps both and adds a fragment, and
    // "?q" keeps the path but starts an empty query in place of the base's.
    if (const std::optional<State> next = QueryFragmentOrEnd()) return *next;
    // The reference has a path of its own, so the base's query no longer applies.
    url_.Query.reset();
    ShortenPath(url_.Path, 0, Rules());
    return State::Path;
  }

  State RelativeSlash() {
    if (Special() && IsSlash(At())) {
      ++pos_;
      return State::SpecialAuthorityIgnoreSlashes;
    }
    if (At() == '/') {
      ++pos_;
      return State::Authority;
    }
    // A single slash: url_.Path is still empty here, so "/x" replaces the base's whole path.
    CopyAuthorityFromBase();
    return State::Path;
  }

  State SpecialAuthoritySlashes() {
    if (At() == '/' && At(1) == '/') pos_ += 2;
    return State::SpecialAuthorityIgnoreSlashes;
  }

  State SpecialAuthorityIgnoreSlashes() {
    while (At() == '/' || At() == '\\') ++pos_;
    return State::Authority;
  }

  // Userinfo is everything before the authority's last "@"; its first ":"
  // separates the password.
  State Authority() {
    std::size_t end = pos_;
    while (!EndsAuthority(end)) ++end;
    // The last "@" counts: "a@b@c" has the userinfo "a@b" and the host "c". The first ":" counts
    // for the password, so "u:p:q@h" has the password "p:q".
    const std::size_t at = input_.substr(pos_, end - pos_).rfind('@');
    if (at == std::string_view::npos) return State::Host;
    // Catches "u@/x"; "u@:80" passes here and fails in Host() for its empty text before a port.
    if (pos_ + at + 1 == end) return State::Failure;  // credentials without a host
    const std::string_view userinfo = input_.substr(pos_, at);
    const std::size_t colon = userinfo.find(':');
    AppendPercentEncoded(url_.Username, userinfo.substr(0, colon), EncodeSet::Userinfo);
    if (colon != std::string_view::npos) {
      AppendPercentEncoded(url_.Password, userinfo.substr(colon + 1), EncodeSet::Userinfo);
    }
    pos_ += at + 1;
    return State::Host;
  }

  State Host() {
    std::size_t end = pos_;
    // Colons inside brackets belong to an IPv6 address: "[::1]:80" stops at the colon after "]".
    bool insideBrackets = false;
    while (!EndsAuthority(end) && (input_[end] != ':' || insideBrackets)) {
      if (input_[end] == '[') insideBrackets = true;
      if (input_[end] == ']') insideBrackets = false;
      ++end;
    }
    const std::string_view text = input_.substr(pos_, end - pos_);
    // The loop stops at the end of the authority or at a ":" outside brackets, so if it is not the
    // former, a port follows.
    const bool portFollows = !EndsAuthority(end);
    if (text.empty() && (portFollows || Special())) return State::Failure;
    std::optional<std::string> host = ParseHost(text, !Special());
    if (!host) return State::Failure;
    url_.Host = std::move(host);
    pos_ = end + (portFollows ? 1 : 0);
    return portFollows ? State::Port : State::PathStart;
  }

  State Port() {
    std::size_t end = pos_;
    std::uint32_t port = 0;
    while (end < input_.size() && IsAsciiDigit(input_[end])) {
      port = port * 10 + static_cast<std::uint32_t>(input_[end] - '0');
      // Tested after each digit, so port stays below 655360 and cannot wrap however many digits
      // follow.
      if (port > 65535) return State::Failure;
      ++end;
    }
    if (!EndsAuthority(end)) return State::Failure;
    // An empty port ("h:/") and the scheme's default port (443 for https) both leave url_.Port
    // unset, so such addresses come out the same as those without a port.
    if (end > pos_) {
      const std::optional<std::uint16_t> defaultPort = DefaultPort(scheme_);
      if (!defaultPort || *defaultPort != port) url_.Port = static_cast<std::uint16_t>(port);
    }
    pos_ = end;
    return State::PathStart;
  }

  State File() {
    SetScheme("file", SchemeKind::kFile);
    // A file address has an empty host rather than none, unless a base or the address itself
    // supplies one below.
    url_.Host.emplace();
    if (At() == '/' || At() == '\\') {
      ++pos_;
      return State::FileSlash;
    }
    // Past this line there is a base: baseScheme_ is kFile only when base_ is not null.
    if (baseScheme_ != SchemeKind::kFile) return State::Path;
    url_.Host = base_->Host;
    url_.Path = base_->Path;
    url_.Query = base_->Query;
    if (const std::optional<State> next = QueryFragmentOrEnd()) return *next;
    url_.Query.reset();
    // A reference that names a drive, such as "file:D:/b", starts afresh instead of continuing in
    // the base's folder.
    if (StartsWithWindowsDriveLetter(Rest())) {
      url_.Path.clear();
    } else {
      ShortenPath(url_.Path, 0, Rules());
    }
    return State::Path;
  }

  State FileSlash() {
    if (At() == '/' || At() == '\\') {
      ++pos_;
      return State::FileHost;
    }
    if (baseScheme_ == SchemeKind::kFile) {
      url_.Host = base_->Host;
      const std::string_view basePath = base_->Path;
      // For the base path "/C:/dir/x" this is "/C:", slash included. Keeping it makes "/y" stay on
      // drive C: unless the reference names a drive itself.
      const std::string_view first = basePath.substr(0, basePath.find('/', 1));
      if (!StartsWithWindowsDriveLetter(Rest()) && first.size() == 3 && IsWindowsDriveLetter(first.substr(1)) &&
          first[2] == ':') {
        url_.Path = first;
      }
    }
    return State::Path;
  }

  State FileHost() {
    std::size_t end = pos_;
    while (end < input_.size() && !IsSlash(input_[end]) && input_[end] != '?' && input_[end] != '#') ++end;
    const std::string_view text = input_.substr(pos_, end - pos_);
    // "file://C:/x" names no host: the drive letter begins the path.
    if (IsWindowsDriveLetter(text)) return State::Path;
    // Handled apart, since ParseHost refuses an empty domain.
    if (text.empty()) {
      url_.Host.emplace();
    } else {
      std::optional<std::string> host = ParseHost(text, false);
      if (!host) return State::Failure;
      // ParseHost has lower-cased the name by now, so "LOCALHOST" matches too.
      if (*host == "localhost") host->clear();
      url_.Host = std::move(host);
    }
    pos_ = end;
    return State::PathStart;
  }

  State PathStart() {
    if (Special()) {
      if (IsSlash(At())) ++pos_;
      return State::Path;
    }
    if (const std::optional<State> next = QueryFragmentOrEnd()) return *next;
    if (At() == '/') ++pos_;
    return State::Path;
  }

  State Path() {
    // Any slash that begins the path has been consumed by an earlier state, and url_.Path may
    // already hold what is kept of the base's path.
    pos_ += AppendPath(url_.Path, 0, Rest(), Rules());
    return AfterPath();
  }

  State OpaquePath() {
    std::size_t end = pos_;
    while (end < input_.size() && input_[end] != '?' && input_[end] != '#') ++end;
    AppendPercentEncoded(url_.Path, input_.substr(pos_, end - pos_), EncodeSet::C0Control);
    pos_ = end;
    return AfterPath();
  }

  // A path ends only at "?", "#" or the end.
  State AfterPath() { return *QueryFragmentOrEnd(); }

  // "?" begins the query, "#" the fragment, and the end of the input ends
  // the address; nullopt for anything else, which the path goes on with.
  std::optional<State> QueryFragmentOrEnd() {
    if (AtEnd()) return State::Done;
    if (At() == '?') {
      url_.Query.emplace();
      ++pos_;
      return State::Query;
    }
    if (At() == '#') {
      url_.Fragment.emplace();
      ++pos_;
      return State::Fragment;
    }
    return std::nullopt;
  }

  State Query() {
    // Only "#" ends a query; a further "?" is part of it.
    std::size_t end = input_.find('#', pos_);
    if (end == std::string_view::npos) end = input_.size();
    AppendQuery(*url_.Query, input_.substr(pos_, end - pos_), Special() ? EncodeSet::SpecialQuery : EncodeSet::Query,
                QueryTakesPageEncoding(scheme_) ? encoder_ : nullptr);
    pos_ = end;
    return *QueryFragmentOrEnd();
  }

  State Fragment() {
    AppendPercentEncoded(*url_.Fragment, Rest(), EncodeSet::Fragment);
    pos_ = input_.size();
    return State::Done;
  }

  std::string_view input_;
  // May be null. It is read only after NoScheme() has checked it, or after baseScheme_ has matched
  // a special scheme, which relies on kOther not being special.
  const Url* base_;
  SchemeKind baseScheme_;  // kOther without a base
  const QueryEncoder* encoder_;
  std::size_t pos_ = 0;
  SchemeKind scheme_ = SchemeKind::kOther;
  Url url_;
};

}  // namespace

bool IsSpecialScheme(std::string_view scheme) { return IsSpecial(KindOfScheme(scheme)); }

std::optional<Url> ParseUrl(std::string_view input, const Url* base, const QueryEncoder* encoder) {
  const CleanInput clean(input);
  return Parser(clean.Text(), base, encoder).Run();
}

}  // namespace linkhaul
