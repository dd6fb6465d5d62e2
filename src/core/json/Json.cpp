#include "core/json/Json.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/json/JsonScanner.h"

namespace core {
namespace {

// Builds the document as nlohmann's own reader does, except that an object's members are appended
// rather than looked up one by one (the ordered object searches its members linearly, so a document
// of a few thousand members cost millions of comparisons). A repeated key keeps its first place and
// its last value, as there. Members are gathered aside until their object closes and then moved in at
// once: growing the object member by member would copy every key (they are const in the object).
class DocumentBuilder : public nlohmann::json_sax<Json> {
public:
    Json root;
    std::string error;
    std::size_t errorByte = 0;

    bool null() override { return Value(nullptr); }
    bool boolean(bool v) override { return Value(v); }
    bool number_integer(number_integer_t v) override { return Value(v); }
    bool number_unsigned(number_unsigned_t v) override { return Value(v); }
    bool number_float(number_float_t v, const string_t&) override { return Value(v); }
    bool string(string_t& v) override { return Value(std::move(v)); }
    bool binary(binary_t& v) override { return Value(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override {
        stack_.push_back(Place(Json::object()));
        // One buffer an open object's depth, kept with its capacity for the next object there.
        if (openObjects_ == gathered_.size()) gathered_.emplace_back();
        gathered_[openObjects_++].clear();
        return true;
    }
    bool key(string_t& name) override {
        auto& members = gathered_[openObjects_ - 1];
        members.emplace_back(std::move(name), nullptr);
        member_ = &members.back().second;
        return true;
    }
    bool end_object() override {
        auto& gathered = gathered_[--openObjects_];
        auto& members = *stack_.back()->get_ptr<Json::object_t*>();
        members.reserve(gathered.size());
        for (auto& [name, value] : gathered)
            members.emplace_back(std::move(name), std::move(value));
        gathered.clear();
        MergeRepeatedKeys(members);
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        stack_.push_back(Place(Json::array()));
        return true;
    }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        if (const auto* p = dynamic_cast<const Json::parse_error*>(&e)) errorByte = p->byte;
        return false;
    }

private:
    template <class T>
    bool Value(T&& v) {
        Place(Json(std::forward<T>(v)));
        return true;
    }
    Json* Place(Json&& v) {
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        Json& parent = *stack_.back();
        if (parent.is_array()) {
            auto& items = *parent.get_ptr<Json::array_t*>();
            items.push_back(std::move(v));
            return &items.back();
        }
        *member_ = std::move(v);
        return member_;
    }
    static void MergeRepeatedKeys(Json::object_t& members) {
        if (members.size() < 2) return;
        bool repeated = false;
        if (members.size() <= 8) {
            for (auto a = members.begin(); a != members.end() && !repeated; ++a)
                for (auto b = a + 1; b != members.end() && !repeated; ++b)
                    repeated = a->first == b->first;
        } else {
            std::unordered_map<std::string_view, int> seen;
            seen.reserve(members.size());
            for (auto it = members.begin(); it != members.end() && !repeated; ++it)
                repeated = !seen.emplace(it->first, 0).second;
        }
        if (!repeated) return;
        Json::object_t merged;
        std::unordered_map<std::string, std::size_t> at;
        for (auto& [name, value] : members) {
            auto [it, added] = at.emplace(name, merged.size());
            if (added)
                merged.emplace_back(name, std::move(value));
            else
                (merged.begin() + static_cast<std::ptrdiff_t>(it->second))->second = std::move(value);
        }
        members.swap(merged);
    }

    std::vector<Json*> stack_;
    // The members of the open objects, outermost first; a value goes where `member_` points.
    std::vector<std::vector<std::pair<std::string, Json>>> gathered_;
    std::size_t openObjects_ = 0;
    Json* member_ = nullptr;
};

} // namespace

JsonParseResult ParseJson(std::string_view text) {
    JsonParseResult result;
    try {
        // The quick reader takes the common well-formed text; anything else, errors included, is
        // read again by nlohmann's reader, whose result and message stand.
        if (DocumentBuilder quick; ScanJson(text, quick) == JsonScan::Done) {
            result.value = std::move(quick.root);
            return result;
        }
        DocumentBuilder builder;
        if (Json::sax_parse(text.begin(), text.end(), &builder))
            result.value = std::move(builder.root);
        else {
            result.error = std::move(builder.error);
            result.errorByte = builder.errorByte;
        }
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

std::string WriteJsonIndented(const Json& value, int indent) {
    return value.dump(indent < 0 ? 0 : indent, ' ', false, Json::error_handler_t::replace);
}

const char* JsonTypeName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "object";
    case Json::value_t::array:
        return "list";
    case Json::value_t::string:
        return "string";
    case Json::value_t::boolean:
        return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "integer";
    case Json::value_t::number_float:
        return "double";
    case Json::value_t::binary:
        return "binary";
    case Json::value_t::discarded:
        return "discarded";
    }
    return "unknown";
}

double JsonNumberFromFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    const std::string shortest = fmt::format("{}", value);
    const double parsed = std::strtod(shortest.c_str(), nullptr);
    // The shortest text identifies the float; the check guards the rare double-rounding case.
    return static_cast<float>(parsed) == value ? parsed : static_cast<double>(value);
}

} // namespace core
