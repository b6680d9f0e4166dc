/*
 * Turns JSON text or a content file into a document without throwing, and writes the log lines
 * used by the header's record readers. LoadJson gets its text through Resources, so path checks
 * and the size limit are applied before any parsing.
 */
#include "engine/resources/Json.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace eng::json {

std::optional<nlohmann::json> Parse(std::string_view text) {
    auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error yields a discarded value. That differs from null: the
    // text "null" is valid and comes back as a null document.
    if (doc.is_discarded()) {
        log::Error("resources", "JSON text is malformed");
        return std::nullopt;
    }
    return doc;
}

std::optional<nlohmann::json> LoadJson(std::string_view path) {
    auto text = Resources::LoadText(path);
    // Refused, oversized and unreadable files end here too, after Resources has logged its own
    // line; for a missing file this is the sole line.
    if (!text) {
        log::Error("resources", "JSON resource not found - " + std::string(path));
        return std::nullopt;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        log::Error("resources", "JSON resource is malformed - " + std::string(path));
        return std::nullopt;
    }
    return doc;
}

void LogWrongType(std::string_view field) {
    log::Error("resources", "JSON field has the wrong type - " + std::string(field));
}

void LogUnknownName(std::string_view name) {
    log::Error("resources", "JSON enumeration name unknown - " + std::string(name));
}

void LogNotARecord(std::string_view field) {
    log::Error("resources", "JSON value is not a record - " + std::string(field));
}

void LogNoRecordArray(std::string_view path) {
    log::Error("resources", "JSON resource has no record array - " + std::string(path));
}

}  // namespace eng::json
