/*
 * Writes a parsed Url back to text by joining its stored parts in order, without escaping or
 * checking them, and compares two Urls part by part.
 */
#include <string>

#include "url/url.h"

namespace linkhaul {

// An absent query or fragment differs from an empty one, just as "a:b" and "a:b?" serialize
// differently.
bool operator==(const Url& a, const Url& b) {
  return a.Scheme == b.Scheme && a.Username == b.Username && a.Password == b.Password && a.Host == b.Host &&
         a.Port == b.Port && a.Path == b.Path && a.HasOpaquePath == b.HasOpaquePath && a.Query == b.Query &&
         a.Fragment == b.Fragment;
}

std::string Serialize(const Url& url, bool excludeFragment) {
  std::string out;
  // The 16 covers the separators and a five-digit port, 13 characters at most.
  out.reserve(url.Scheme.size() + url.Username.size() + url.Password.size() + url.Path.size() + 16 +
              (url.Host ? url.Host->size() : 0) + (url.Query ? url.Query->size() : 0) +
              (url.Fragment ? url.Fragment->size() : 0));
  out += url.Scheme;
  out += ':';
  if (url.Host) {
    out += "//";
    // A password without a user name still needs its colon, giving ":pw@".
    if (!url.Username.empty() || !url.Password.empty()) {
      out += url.Username;
      if (!url.Password.empty()) {
        out += ':';
        out += url.Password;
      }
      out += '@';
    }
    out += *url.Host;
    if (url.Port) {
      out += ':';
      out += std::to_string(*url.Port);
    }
  } else if (!url.HasOpaquePath && url.Path.compare(0, 2, "//") == 0) {
    // Without the "/." a path beginning with an empty segment would read
    // as a host when parsed again.
    out += "/.";
  }
  out += url.Path;
  if (url.Query) {
    out += '?';
    out += *url.Query;
  }
  if (url.Fragment && !excludeFragment) {
    out += '#';
    out += *url.Fragment;
  }
  return out;
}

}  // namespace linkhaul
