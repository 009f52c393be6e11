#pragma once
// Making a page's relative links absolute, by RFC 3986 sections 5.2 to 5.4.
#include <optional>
#include <string>
#include <string_view>

namespace linkhaul {

// The target of link against baseUrl; the empty string when baseUrl has no
// scheme. Never fails.
std::string ResolveRelative(std::string_view baseUrl, std::string_view link);

// The same against one base for many links: the base is taken apart once.
class RelativeResolver {
 public:
  explicit RelativeResolver(std::string baseUrl);
  RelativeResolver(const RelativeResolver&) = delete;  // the parts view baseUrl_
  RelativeResolver& operator=(const RelativeResolver&) = delete;

  std::string Resolve(std::string_view link) const;

 private:
  std::string baseUrl_;
  bool hasScheme_ = false;
  std::string_view scheme_;
  std::optional<std::string_view> authority_;
  std::string_view path_;
  std::optional<std::string_view> query_;
};

}  // namespace linkhaul
