#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ostrelctl {

// Members keep the order in which they are added: scripts and the golden files read the fields
// in the order the tool has always printed them.
using Json = nlohmann::ordered_json;

// A UTF-16 text of the program as a JSON string value.
Json JsonText(std::u16string_view text);

// `value` on one line: ", " between members and elements, ": " after a key, strings as UTF-8
// with the escapes JSON requires. Text that is not valid UTF-8 shows U+FFFD where it breaks.
std::string JsonLine(const Json& value);

}  // namespace ostrelctl
