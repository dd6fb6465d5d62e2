/*
 * Converts the web shop's records to and from JSON, driven by one member table per record. For
 * reading, ReadRecord walks a table and the type of each field picks a ReadField overload, which
 * finds the value through StashMember and converts it; nested records and lists lead back into
 * ReadRecord. A value of the wrong kind throws StashReadError through all levels, so the caller
 * gets a whole record or none. For writing, the item and user go through their tables, while the
 * request is put together by hand because its metadata needs its own shape. Nothing is shared
 * between calls.
 */
#include "billing/webshop/StashMessages.h"

#include <charconv>
#include <tuple>

#include "core/json/JsonMembers.h"
#include "core/text/AsciiCase.h"

namespace framework::billing {

// Each record's members once, for writing (MembersToJson) and for reading by the shop's rules below.
constexpr auto kCheckoutItemMembers = core::JsonMembers(
    core::Member("id", &StashCheckoutItem::Id), core::Member("name", &StashCheckoutItem::Name),
    core::Member("description", &StashCheckoutItem::Description),
    core::Member("pricePerItem", &StashCheckoutItem::PricePerItem), core::Member("quantity", &StashCheckoutItem::Quantity),
    core::Member("imageUrl", &StashCheckoutItem::ImageUrl));
constexpr auto kCheckoutUserMembers = core::JsonMembers(
    core::Member("id", &StashCheckoutUser::Id), core::Member("displayName", &StashCheckoutUser::DisplayName),
    core::Member("validatedEmail", &StashCheckoutUser::ValidatedEmail),
    core::Member("profileImageUrl", &StashCheckoutUser::ProfileImageUrl),
    core::Member("regionCode", &StashCheckoutUser::RegionCode), core::Member("platform", &StashCheckoutUser::Platform));
constexpr auto kCheckoutResponseMembers = core::JsonMembers(
    core::Member("url", &StashCheckoutResponse::Url), core::Member("checkoutUrl", &StashCheckoutResponse::CheckoutUrl),
    core::Member("id", &StashCheckoutResponse::Id), core::Member("sessionId", &StashCheckoutResponse::SessionId),
    core::Member("regionCode", &StashCheckoutResponse::RegionCode));
constexpr auto kPaymentItemMembers =
    core::JsonMembers(core::Member("id", &StashPaymentItem::Id), core::Member("name", &StashPaymentItem::Name),
                      core::Member("quantity", &StashPaymentItem::Quantity), core::Member("price", &StashPaymentItem::Price));
constexpr auto kPaymentRecordMembers = core::JsonMembers(
    core::Member("orderId", &StashPaymentRecord::OrderId), core::Member("currency", &StashPaymentRecord::Currency),
    core::Member("total", &StashPaymentRecord::Total), core::Member("amount", &StashPaymentRecord::Amount),
    core::Member("regionCode", &StashPaymentRecord::RegionCode), core::Member("timeMillis", &StashPaymentRecord::TimeMillis),
    core::Member("items", &StashPaymentRecord::Items));
// Four members hold the same record type, so they all go through the same overload. Which of them
// counts is left to the user of the answer.
constexpr auto kPaymentStatusMembers = core::JsonMembers(
    core::Member("type", &StashPaymentStatusResponse::Type), core::Member("status", &StashPaymentStatusResponse::Status),
    core::Member("state", &StashPaymentStatusResponse::State),
    core::Member("purchase", &StashPaymentStatusResponse::Purchase),
    core::Member("purchaseSucceeded", &StashPaymentStatusResponse::PurchaseSucceeded),
    core::Member("payment", &StashPaymentStatusResponse::Payment), core::Member("data", &StashPaymentStatusResponse::Data),
    core::Member("id", &StashPaymentStatusResponse::Id));

core::Json ToJson(const StashCheckoutItem& item) {
    return core::MembersToJson(item, kCheckoutItemMembers);
}

core::Json ToJson(const StashCheckoutUser& user) {
    return core::MembersToJson(user, kCheckoutUserMembers);
}

namespace {

// Absent and null both give nullopt. A number is written back as JSON text, so 4.99 becomes "4.99"
// but 4.50 becomes "4.5"; true becomes "true". An object or a list throws.
OptText ReadText(const core::Json& object, const char* name) {
    const core::Json* v = StashMember(object, name);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number() || v->is_boolean()) return v->dump();
    throw StashReadError(std::string("'") + name + "' is not text");
}

// Accepts a whole number in three forms: 3, 3.0 and "3" all give 3. Absent gives nullopt, but an
// explicit null counts as the wrong kind and throws, unlike in ReadText.
template <typename T> std::optional<T> ReadInteger(const core::Json& object, const char* name) {
    const core::Json* v = StashMember(object, name);
    if (!v) return std::nullopt;
    if (v->is_number_integer()) return static_cast<T>(v->get<std::int64_t>());
    // The round trip through T lets only whole values pass: 2.0 comes back equal, 2.5 comes back
    // as 2 and goes on to the throw.
    if (v->is_number_float() && v->get<double>() == static_cast<double>(static_cast<T>(v->get<double>())))
        return static_cast<T>(v->get<double>());
    if (v->is_string()) {
        const std::string text = v->get<std::string>();
        T value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be used up, so "12px", " 12" and "" are refused, as is a number too
        // large for T.
        if (ec == std::errc() && end == text.data() + text.size()) return value;
    }
    throw StashReadError(std::string("'") + name + "' is not a number");
}

const core::Json* ObjectMember(const core::Json& object, const char* name) {
    const core::Json* v = StashMember(object, name);
    if (!v || v->is_null()) return nullptr;
    if (!v->is_object()) throw StashReadError(std::string("'") + name + "' is not an object");
    return v;
}

void RequireObject(const core::Json& json) {
    if (!json.is_object()) throw StashReadError("the answer is not a JSON object");
}

// Declared ahead because the ReadField overloads for nested records call it, and it calls them.
template <typename Record, typename... Members>
Record ReadRecord(const core::Json& json, const std::tuple<Members...>& members);

// One member by the shop's rules, by the kind of its field.
void ReadField(const core::Json& object, const char* name, OptText& field) {
    field = ReadText(object, name);
}
void ReadField(const core::Json& object, const char* name, std::int32_t& field) {
    // An absent member leaves the field's default, so an item without a quantity counts as 1.
    if (auto value = ReadInteger<std::int32_t>(object, name)) field = *value;
}
void ReadField(const core::Json& object, const char* name, std::optional<std::int64_t>& field) {
    field = ReadInteger<std::int64_t>(object, name);
}
void ReadField(const core::Json& object, const char* name, std::optional<StashPaymentRecord>& field) {
    // Absent or null leaves the field unset, which keeps "no record" apart from a record with
    // empty fields.
    if (const auto* v = ObjectMember(object, name)) field = ReadRecord<StashPaymentRecord>(*v, kPaymentRecordMembers);
}
// An empty list is stored as a present, empty vector, while absent or null leaves the field unset.
// The list is built aside, so a bad element throws before the field changes.
void ReadField(const core::Json& object, const char* name, std::optional<std::vector<StashPaymentItem>>& field) {
    const core::Json* items = StashMember(object, name);
    if (!items || items->is_null()) return;
    if (!items->is_array()) throw StashReadError(std::string("'") + name + "' is not a list");
    std::vector<StashPaymentItem> list;
    for (const auto& element : *items)
        list.push_back(ReadRecord<StashPaymentItem>(element, kPaymentItemMembers));
    field = std::move(list);
}

// Keep this definition below all ReadField overloads: for fields of standard types, such as
// OptText, only overloads declared above it are found.
template <typename Record, typename... Members>
Record ReadRecord(const core::Json& json, const std::tuple<Members...>& members) {
    RequireObject(json);
    Record record;
    // The comma fold reads the members in table order, and the first bad one throws. Keys outside
    // the table are never looked up, so extra members in an answer do no harm.
    std::apply([&](const auto&... member) { (ReadField(json, member.key, record.*member.field), ...); }, members);
    return record;
}

} // namespace

// The returned pointer points into the object, so it is good only while that object lives
// unchanged. If only "ID" and "Id" exist and "id" is asked for, the first in the object's own
// order wins.
const core::Json* StashMember(const core::Json& object, const std::string& name) {
    if (!object.is_object()) return nullptr;
    if (auto it = object.find(name); it != object.end()) return &*it;
    const std::string folded = core::AsciiLower(name);
    for (auto it = object.begin(); it != object.end(); ++it)
        if (core::AsciiLower(it.key()) == folded) return &*it;
    return nullptr;
}

core::Json ToJson(const StashCheckoutRequest& r) {
    // The metadata is an object of its entries in their order, not a list of pairs.
    core::Json metadata;
    // Absent metadata stays JSON null, while present but empty metadata is written as {}. With a
    // repeated key the later value replaces the earlier one.
    if (r.Metadata) {
        metadata = core::Json::object();
        for (const auto& [key, value] : *r.Metadata)
            metadata[key] = value;
    }
    return core::Json{{"item", core::ToJsonValue(r.Item)},
                      {"user", core::ToJsonValue(r.User)},
                      {"currency", core::ToJsonValue(r.Currency)},
                      {"regionCode", core::ToJsonValue(r.RegionCode)},
                      {"transactionId", core::ToJsonValue(r.TransactionId)},
                      {"metadata", metadata}};
}

StashCheckoutResponse ReadCheckoutResponse(const core::Json& json) {
    return ReadRecord<StashCheckoutResponse>(json, kCheckoutResponseMembers);
}

// Region code and time don't count: a record holding only those is treated as empty, and so is one
// whose item list is present but has no entries.
bool StashPaymentRecord::IsPopulated() const {
    auto filled = [](const OptText& t) { return t && !t->empty(); };
    return filled(OrderId) || filled(Total) || filled(Amount) || filled(Currency) || (Items && !Items->empty());
}

StashPaymentRecord ReadPaymentRecord(const core::Json& json) {
    return ReadRecord<StashPaymentRecord>(json, kPaymentRecordMembers);
}

StashPaymentStatusResponse ReadPaymentStatus(const core::Json& json) {
    return ReadRecord<StashPaymentStatusResponse>(json, kPaymentStatusMembers);
}

} // namespace framework::billing
