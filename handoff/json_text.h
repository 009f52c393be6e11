#pragma once
// The JSON the managers' HTTP interfaces speak (RFC 8259): strings written,
// answers read into values.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace linkhaul {

// text (UTF-8) as a JSON string: quotes, backslashes and control characters
// escaped, everything else as it is.
std::string JsonString(std::string_view text);

struct JsonValue {
  enum class Kind { Null, Boolean, Number, String, Array, Object };
  Kind Type = Kind::Null;
  std::string Text;  // a string's decoded text, a number's or a Boolean's spelling
  std::vector<JsonValue> Items;
  std::map<std::string, JsonValue> Members;  // of a name given twice the last counts

  // The member name of an object, or nullptr.
  const JsonValue* Member(const std::string& name) const;
};

// text as one JSON value, white space around it allowed. Throws
// linkhaul::Error for anything else, and for nesting deeper than 100.
JsonValue ParseJson(std::string_view text);

}  // namespace linkhaul
