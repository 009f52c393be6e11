#include "native_host/page_request.h"

#include "native_host/json_reader.h"
#include "url/url.h"
#include "base/error.h"

namespace linkhaul::host {
namespace {

// A member that must be a string when it is there.
JsonMember* Field(JsonObject& object, const std::string& name, const char* meaning) {
  const auto found = object.find(name);
  if (found == object.end()) return nullptr;
  if (!found->second.isString) throw Error(std::string(meaning) + " (\"" + name + "\") is not a string");
  return &found->second;
}

// An address for an error message: long ones shortened.
std::string Shown(const std::string& address) {
  constexpr std::size_t kShown = 200;
  return "\"" + (address.size() <= kShown ? address : address.substr(0, kShown) + "...") + "\"";
}

std::string AbsoluteAddress(const JsonMember& member, const char* meaning) {
  // Valid without a base, as Linkhaul reads addresses.
  if (!ParseUrl(member.text)) throw Error(std::string(meaning) + " is not absolute: " + Shown(member.text));
  return member.text;
}

}  // namespace

PageRequest ReadPageRequest(std::string_view json) {
  JsonObject object = ParseJsonObject(json);
  PageRequest request;
  const JsonMember* url = Field(object, "url", "The page address");
  if (!url) throw Error("The message has no page address (\"url\")");
  request.page = AbsoluteAddress(*url, "The page address");
  if (const JsonMember* link = Field(object, "link", "The link")) {
    request.link = AbsoluteAddress(*link, "The link");
    return request;
  }
  JsonMember* html = Field(object, "html", "The page's HTML");
  if (!html) throw Error("The message holds neither the page's HTML (\"html\") nor a link (\"link\")");
  request.html = std::move(html->text);  // the page can be large: moved, not copied
  return request;
}

}  // namespace linkhaul::host
