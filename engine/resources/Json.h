#pragma once
// Reading records from JSON content by field name. A field that is missing (or
// null) leaves the record's default; a field the record does not read is
// ignored; a field of the wrong type is logged and leaves the default. Nothing
// here throws.
//
// A record type takes part by offering, in its own namespace,
//     void ReadJson(const nlohmann::json& j, Record& r);
// which calls Get / GetEnum for each of its fields. Fields may be bool, any
// integer type (range-checked), float or double, std::string, another record,
// or a std::vector of any of these (elements of the wrong type are logged and
// skipped). Enumerations are read by exact name through a name table:
//     constexpr eng::json::EnumName<Kind> cKindNames[] = {{"None", Kind::None}, {"Life", Kind::Life}};
//     eng::json::GetEnum(j, "aType", r.type, cKindNames, Kind::None);
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng::json {

// One row of an enumeration's name table.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// The document in `text`, or nothing (logged) when it is not valid JSON.
std::optional<nlohmann::json> Parse(std::string_view text);
// The JSON resource at `path` (see Resources), or nothing (logged) when it is
// missing or malformed.
std::optional<nlohmann::json> LoadJson(std::string_view path);

// Fixed log lines, shared by the templates below.
void LogWrongType(std::string_view field);
void LogUnknownName(std::string_view name);
void LogNotARecord(std::string_view field);
void LogNoRecordArray(std::string_view path);

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class T>
concept Record = requires(const nlohmann::json& j, T& r) {
    ReadJson(j, r);
};

// Reads `v` into `out`; false (out untouched) when `v` has the wrong type.
template <class T>
bool ReadValue(const nlohmann::json& v, T& out, std::string_view field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(!std::is_enum_v<T>, "read enumerations with GetEnum and a name table");
        return false;
    } else if constexpr (std::is_integral_v<T>) {
        if (v.is_number_unsigned()) {
            auto x = v.get<std::uint64_t>();
            if (!std::in_range<T>(x)) return false;
            out = static_cast<T>(x);
            return true;
        }
        if (!v.is_number_integer()) return false;
        auto x = v.get<std::int64_t>();
        if (!std::in_range<T>(x)) return false;
        out = static_cast<T>(x);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return false;
        double d = v.get<double>();
        // Out of a float's range the conversion is undefined.
        if constexpr (std::is_same_v<T, float>) {
            if (std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
        }
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!v.is_array()) return false;
        T items;
        items.reserve(v.size());
        for (const auto& element : v) {
            typename T::value_type item{};
            if (ReadValue(element, item, field)) {
                items.push_back(std::move(item));
            } else {
                LogWrongType(field);
            }
        }
        out = std::move(items);
        return true;
    } else {
        static_assert(Record<T>, "a record needs ReadJson(const nlohmann::json&, T&) in its namespace");
        if (!v.is_object()) return false;
        ReadJson(v, out);
        return true;
    }
}
}  // namespace detail

// Fills `out` from j[field]. True when the field was present and read; false
// when it is missing (silent) or of the wrong type (logged); `out` keeps its
// value in both cases.
template <class T>
bool Get(const nlohmann::json& j, std::string_view field, T& out) {
    if (!j.is_object()) {
        LogNotARecord(field);
        return false;
    }
    auto it = j.find(std::string(field));
    if (it == j.end() || it->is_null()) return false;
    if (detail::ReadValue(*it, out, field)) return true;
    LogWrongType(field);
    return false;
}

// The value whose name equals `name` exactly; `fallback` (logged) for any other name.
template <class E>
E ParseEnum(std::string_view name, std::type_identity_t<std::span<const EnumName<E>>> table, E fallback) {
    for (const auto& row : table) {
        if (row.name == name) return row.value;
    }
    LogUnknownName(name);
    return fallback;
}

// The name of `value` in `table`, "" when it has none.
template <class E>
std::string_view NameOf(E value, std::type_identity_t<std::span<const EnumName<E>>> table) {
    for (const auto& row : table) {
        if (row.value == value) return row.name;
    }
    return {};
}

// Reads j[field] as an enumeration name. A missing field leaves `out` as it
// is (false); a non-text field or an unknown name sets `fallback` (logged).
template <class E>
bool GetEnum(const nlohmann::json& j, std::string_view field, E& out,
             std::type_identity_t<std::span<const EnumName<E>>> table, E fallback) {
    if (!j.is_object()) {
        LogNotARecord(field);
        return false;
    }
    auto it = j.find(std::string(field));
    if (it == j.end() || it->is_null()) return false;
    if (!it->is_string()) {
        LogWrongType(field);
        out = fallback;
        return false;
    }
    const std::string& name = it->template get_ref<const std::string&>();
    for (const auto& row : table) {
        if (row.name == name) {
            out = row.value;
            return true;
        }
    }
    LogUnknownName(name);
    out = fallback;
    return false;
}

// The records of the array `arrayField` of the JSON resource at `path` (or of
// the document itself when `arrayField` is empty), in array order. A missing or
// malformed resource, or one without that array, gives an empty list and a log
// line; an element that is not a record is logged and skipped.
template <class T>
std::vector<T> LoadRecords(std::string_view path, std::string_view arrayField) {
    std::vector<T> records;
    auto doc = LoadJson(path);
    if (!doc) return records;
    const nlohmann::json* array = &*doc;
    if (!arrayField.empty()) {
        auto it = doc->is_object() ? doc->find(std::string(arrayField)) : doc->end();
        array = it != doc->end() ? &*it : nullptr;
    }
    if (array == nullptr || !array->is_array()) {
        LogNoRecordArray(path);
        return records;
    }
    detail::ReadValue(*array, records, arrayField);
    return records;
}

}  // namespace eng::json
