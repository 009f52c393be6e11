#pragma once
// The JSON the managers' HTTP interfaces answer with (RFC 8259), read into
// values; strings are written with base/json_string.h.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace linkhaul {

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
