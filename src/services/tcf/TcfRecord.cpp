/*
 * Encodes a consent choice as a TC string and an additional consents string, and turns the
 * resulting record into backup text and back. EncodeTcString appends fixed-width fields to a
 * BitWriter in the order the TCF format demands, then reads them out as base64url. MakeRecord
 * joins both strings with the choice itself; WriteBackup and ReadBackup must agree on the JSON
 * keys.
 */
#include "services/tcf/TcfRecord.h"

#include <vector>

#include "core/json/Json.h"

namespace services::tcf {
namespace {

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kCmpId = 300;   // our own consent tool's registration
constexpr int kCmpVersion = 1;
constexpr int kVendorListVersion = 80;

class BitWriter {
public:
    // Writes the highest bit first and drops bits above the width: Put(2, 6) adds 000010, which
    // comes out as "C".
    void Put(std::uint64_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i)
            bits_.push_back(((value >> i) & 1U) != 0);
    }
    void PutFlags(std::uint32_t mask, int bits) { Put(mask, bits); }
    std::string Base64Url() const {
        std::string out;
        // Bits missing from the last group of six count as zero. The 259 bits of EncodeTcString
        // give 44 characters, the last one holding 1 real bit and 5 zeros.
        for (std::size_t i = 0; i < bits_.size(); i += 6) {
            int sextet = 0;
            for (std::size_t j = 0; j < 6; ++j)
                sextet = (sextet << 1) | (i + j < bits_.size() && bits_[i + j] ? 1 : 0);
            out.push_back(kAlphabet[sextet]);
        }
        return out;
    }

private:
    std::vector<bool> bits_;
};

// Bit n-1 (counting from the field's first bit) stands for purpose n.
std::uint32_t Purposes(std::initializer_list<int> ids, int width) {
    // Ids must lie between 1 and `width`. For a width of 24, purpose 1 sets bit 23 and purpose 2
    // bit 22, so {1, 2} gives 0xC00000.
    std::uint32_t mask = 0;
    for (int id : ids)
        mask |= 1U << (width - id);
    return mask;
}

} // namespace

std::string EncodeTcString(bool accepted, bool child, std::int64_t nowMs) {
    // A time before 1970 is written as 0, since the field is unsigned. 1234567 ms becomes 12345
    // deciseconds.
    const std::uint64_t deciseconds = nowMs < 0 ? 0 : static_cast<std::uint64_t>(nowMs / 100);
    BitWriter w;
    w.Put(2, 6);               // version
    w.Put(deciseconds, 36);    // created
    w.Put(deciseconds, 36);    // last updated
    w.Put(kCmpId, 12);
    w.Put(kCmpVersion, 12);
    w.Put(1, 6);               // consent screen
    w.Put('E' - 'A', 6);       // consent language "EN"
    w.Put('N' - 'A', 6);
    w.Put(kVendorListVersion, 12);
    w.Put(4, 6);               // policy version (TCF 2.2)
    w.Put(1, 1);               // service specific
    w.Put(0, 1);               // standard texts
    w.Put(0, 12);              // no special features
    // Child mode never consents to the personalised purposes (3 to 6).
    const std::uint32_t consent = !accepted ? 0
                                  : child   ? Purposes({1, 2, 7, 8, 9, 10, 11}, 24)
                                            : Purposes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 24);
    // The mask is 0xFFE000 for an adult who accepted, 0xC3E000 for a child and 0 for a rejection.
    w.PutFlags(consent, 24);
    w.PutFlags(accepted ? Purposes({2, 7, 8, 9, 10}, 24) : 0, 24); // legitimate interests shown
    w.Put(0, 1);               // purpose one treatment
    w.Put('A' - 'A', 6);       // publisher country "AA"
    w.Put('A' - 'A', 6);
    w.Put(0, 16);              // vendor consents: none listed
    w.Put(0, 1);
    w.Put(0, 16);              // vendor legitimate interests: none listed
    w.Put(0, 1);
    w.Put(0, 12);              // no publisher restrictions
    return w.Base64Url();
}

std::string EncodeAdditionalConsents(bool accepted) {
    return accepted ? "2~89.2072~dv." : "2~~dv.";
}

TcfRecord MakeRecord(bool accepted, bool child, std::int64_t nowMs) {
    TcfRecord record;
    // A rejection also gets a full TC string, so HasChoice is true after either answer.
    record.tcString = EncodeTcString(accepted, child, nowMs);
    record.addtlConsents = EncodeAdditionalConsents(accepted);
    record.accepted = accepted;
    record.child = child;
    record.updatedMs = nowMs;
    return record;
}

std::string WriteBackup(const TcfRecord& record) {
    return core::WriteJson(core::Json{{"format", "pellum-tcf-1"},
                                      {"tcString", record.tcString},
                                      {"addtlConsents", record.addtlConsents},
                                      {"accepted", record.accepted},
                                      {"child", record.child},
                                      {"updatedMs", record.updatedMs}});
}

std::optional<TcfRecord> ReadBackup(std::string_view text) {
    auto parsed = core::ParseJson(text);
    if (!parsed || !parsed.value->is_object()) return std::nullopt;
    const core::Json& j = *parsed.value;
    auto text_ = [&](const char* key) -> std::optional<std::string> {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    // A missing or non-string format compares as unequal too, so such text is refused.
    if (text_("format") != "pellum-tcf-1") return std::nullopt;
    TcfRecord record;
    // Past the format check, a missing field or one of the wrong type keeps its default. The
    // result may therefore hold no choice, and callers have to check HasChoice.
    record.tcString = text_("tcString").value_or("");
    record.addtlConsents = text_("addtlConsents").value_or("");
    if (auto it = j.find("accepted"); it != j.end() && it->is_boolean()) record.accepted = it->get<bool>();
    if (auto it = j.find("child"); it != j.end() && it->is_boolean()) record.child = it->get<bool>();
    if (auto it = j.find("updatedMs"); it != j.end() && it->is_number_integer())
        record.updatedMs = it->get<std::int64_t>();
    return record;
}

} // namespace services::tcf
