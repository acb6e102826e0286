#include "ostrelctl/json_writer.h"

#include "base/utf.h"

namespace ostrelctl {

Json JsonText(std::u16string_view text) {
    return Json(ostrel::Utf16ToUtf8(text));
}

std::string JsonLine(const Json& value) {
    // The library writes scalars and strings; the separators with their spaces are ours, as
    // its own compact form has none and its indented form breaks every member onto a line.
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            out += first ? "" : ", ";
            out += JsonLine(Json(key)) + ": " + JsonLine(member);
            first = false;
        }
        return out + "}";
    }
    if (value.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < value.size(); ++i)
            out += (i == 0 ? "" : ", ") + JsonLine(value[i]);
        return out + "]";
    }
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace ostrelctl
