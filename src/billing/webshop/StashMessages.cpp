#include "billing/webshop/StashMessages.h"

#include <charconv>

#include "core/text/AsciiCase.h"

namespace framework::billing {
namespace {

core::Json TextJson(const OptText& text) {
    return text ? core::Json(*text) : core::Json();
}

OptText ReadText(const core::Json& object, const char* name) {
    const core::Json* v = StashMember(object, name);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number() || v->is_boolean()) return v->dump();
    throw StashReadError(std::string("'") + name + "' is not text");
}

template <typename T> std::optional<T> ReadInteger(const core::Json& object, const char* name) {
    const core::Json* v = StashMember(object, name);
    if (!v) return std::nullopt;
    if (v->is_number_integer()) return static_cast<T>(v->get<std::int64_t>());
    if (v->is_number_float() && v->get<double>() == static_cast<double>(static_cast<T>(v->get<double>())))
        return static_cast<T>(v->get<double>());
    if (v->is_string()) {
        const std::string text = v->get<std::string>();
        T value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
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

} // namespace

const core::Json* StashMember(const core::Json& object, const std::string& name) {
    if (!object.is_object()) return nullptr;
    if (auto it = object.find(name); it != object.end()) return &*it;
    const std::string folded = core::AsciiLower(name);
    for (auto it = object.begin(); it != object.end(); ++it)
        if (core::AsciiLower(it.key()) == folded) return &*it;
    return nullptr;
}

core::Json ToJson(const StashCheckoutRequest& r) {
    core::Json item;
    if (r.Item)
        item = core::Json{{"id", TextJson(r.Item->Id)},
                          {"name", TextJson(r.Item->Name)},
                          {"description", TextJson(r.Item->Description)},
                          {"pricePerItem", TextJson(r.Item->PricePerItem)},
                          {"quantity", r.Item->Quantity},
                          {"imageUrl", TextJson(r.Item->ImageUrl)}};
    core::Json user;
    if (r.User)
        user = core::Json{{"id", TextJson(r.User->Id)},
                          {"displayName", TextJson(r.User->DisplayName)},
                          {"validatedEmail", TextJson(r.User->ValidatedEmail)},
                          {"profileImageUrl", TextJson(r.User->ProfileImageUrl)},
                          {"regionCode", TextJson(r.User->RegionCode)},
                          {"platform", TextJson(r.User->Platform)}};
    core::Json metadata;
    if (r.Metadata) {
        metadata = core::Json::object();
        for (const auto& [key, value] : *r.Metadata)
            metadata[key] = value;
    }
    return core::Json{{"item", item},
                      {"user", user},
                      {"currency", TextJson(r.Currency)},
                      {"regionCode", TextJson(r.RegionCode)},
                      {"transactionId", TextJson(r.TransactionId)},
                      {"metadata", metadata}};
}

StashCheckoutResponse ReadCheckoutResponse(const core::Json& json) {
    RequireObject(json);
    StashCheckoutResponse r;
    r.Url = ReadText(json, "url");
    r.CheckoutUrl = ReadText(json, "checkoutUrl");
    r.Id = ReadText(json, "id");
    r.SessionId = ReadText(json, "sessionId");
    r.RegionCode = ReadText(json, "regionCode");
    return r;
}

bool StashPaymentRecord::IsPopulated() const {
    auto filled = [](const OptText& t) { return t && !t->empty(); };
    return filled(OrderId) || filled(Total) || filled(Amount) || filled(Currency) || (Items && !Items->empty());
}

StashPaymentRecord ReadPaymentRecord(const core::Json& json) {
    RequireObject(json);
    StashPaymentRecord r;
    r.OrderId = ReadText(json, "orderId");
    r.Currency = ReadText(json, "currency");
    r.Total = ReadText(json, "total");
    r.Amount = ReadText(json, "amount");
    r.RegionCode = ReadText(json, "regionCode");
    r.TimeMillis = ReadInteger<std::int64_t>(json, "timeMillis");
    if (const core::Json* items = StashMember(json, "items"); items && !items->is_null()) {
        if (!items->is_array()) throw StashReadError("'items' is not a list");
        std::vector<StashPaymentItem> list;
        for (const auto& element : *items) {
            RequireObject(element);
            StashPaymentItem item;
            item.Id = ReadText(element, "id");
            item.Name = ReadText(element, "name");
            item.Quantity = ReadInteger<std::int32_t>(element, "quantity").value_or(1);
            item.Price = ReadText(element, "price");
            list.push_back(std::move(item));
        }
        r.Items = std::move(list);
    }
    return r;
}

StashPaymentStatusResponse ReadPaymentStatus(const core::Json& json) {
    RequireObject(json);
    StashPaymentStatusResponse r;
    r.Type = ReadText(json, "type");
    r.Status = ReadText(json, "status");
    r.State = ReadText(json, "state");
    if (const auto* v = ObjectMember(json, "purchase")) r.Purchase = ReadPaymentRecord(*v);
    if (const auto* v = ObjectMember(json, "purchaseSucceeded")) r.PurchaseSucceeded = ReadPaymentRecord(*v);
    if (const auto* v = ObjectMember(json, "payment")) r.Payment = ReadPaymentRecord(*v);
    if (const auto* v = ObjectMember(json, "data")) r.Data = ReadPaymentRecord(*v);
    r.Id = ReadText(json, "id");
    return r;
}

} // namespace framework::billing
