#include "economy/currency/Currency.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/ISaveBlob.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "platform/core/NumberText.h"
#include "economy/currency/ICurrencyShower.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Korvel::system::Currency {

namespace {

// Surrounding blanks and one leading '+' are tolerated, as a hand-edited save may have them.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

// What a lookup of a balance that was never saved gives: no saved text has a control byte.
constexpr const char* Absent = "\x1f";

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    if (!engine::ParseNumber(Trimmed(text), value)) return std::nullopt;
    return value;
}

}  // namespace

void Currency::Init() {
    ISaveBlob* blob = ISaveBlob::Current();
    if (!blob) {
        nowCount_ = firstCount;
        return;
    }
    // No balance saved yet is a first run; a saved but empty text is damage like any other.
    const std::string mantissaText = blob->GetString(MantissaKey(), Absent);
    if (mantissaText == Absent) {
        nowCount_ = firstCount;
        Save();
        return;
    }
    const std::string exponentText = blob->GetString(ExponentKey(), "");
    const std::optional<double> mantissa = ParseWhole<double>(mantissaText);
    const std::optional<int64_t> exponent = ParseWhole<int64_t>(exponentText);
    if (mantissa && std::isfinite(*mantissa) && exponent && (allowNegative || *mantissa >= 0)) {
        nowCount_ = BigDouble(*mantissa, *exponent);
        return;
    }
    // A damaged balance is never dropped silently: its texts are kept for repair before
    // the first balance is written over them.
    KeepDamaged(mantissaText, exponentText);
    nowCount_ = firstCount;
    Save();
}

void Currency::KeepDamaged(const std::string& mantissa, const std::string& exponent) const {
    ISaveBlob& blob = *ISaveBlob::Current();
    const std::string mantissaBackup = DamagedMantissaPrefix + name;
    const std::string exponentBackup = DamagedExponentPrefix + name;
    // The first damage is the one that lost a real balance; a later one only concerns the
    // balance that restarted, so an existing backup is kept.
    const bool earlier = !blob.GetString(mantissaBackup, "").empty() || !blob.GetString(exponentBackup, "").empty();
    if (!earlier) {
        blob.SetString(mantissaBackup, mantissa);
        blob.SetString(exponentBackup, exponent);
    }
    engine::Log::Error("Currency " + name + ": the saved balance cannot be read (mantissa \"" + mantissa +
                       "\", exponent \"" + exponent + "\"); " +
                       (earlier ? "an earlier damaged balance stays under " : "it is kept under ") + mantissaBackup +
                       " and " + exponentBackup + "; the balance starts again from " + firstCount.ToString());
}

void Currency::Save() const {
    ISaveBlob* blob = ISaveBlob::Current();
    if (!blob) return;
    blob->SetString(MantissaKey(), engine::NumberText(nowCount_.Mantissa()));
    blob->SetString(ExponentKey(), engine::NumberText(nowCount_.Exponent()));
}

void Currency::Clamp() {
    if (!allowNegative && nowCount_ < BigDouble(0.0)) nowCount_ = BigDouble(0.0);
}

void Currency::UseCurrency(const BigDouble& count, const std::string& category, const std::string& item) {
    nowCount_ -= count;
    Clamp();
    SetAllCount();
    Report(false, count, category, item);
}

void Currency::AddCurrency(const BigDouble& count, const std::string& category, const std::string& item) {
    nowCount_ += count;
    Clamp();
    if (haveMax && nowCount_ > max) nowCount_ = max;
    SetAllCount();
    Report(true, count, category, item);
}

void Currency::Report(bool source, const BigDouble& count, const std::string& category,
                      const std::string& item) const {
    if (!(count > BigDouble(0.0)) || category.empty()) return;
    if (engine::Scene* scene = engine::Scene::Current())
        if (auto* analytics = scene->Service<engine::IAnalytics>())
            analytics->ResourceEvent(source ? engine::IAnalytics::FlowType::Source : engine::IAnalytics::FlowType::Sink,
                                     name, static_cast<float>(ToInt(count)), category, item);
    engine::Log::Info((source ? "Source" : "Sink") + name + "_" + category + "_" + item);
}

bool Currency::ChekCount(const BigDouble& count, bool /*callNoCurrency*/) const { return nowCount_ >= count; }

void Currency::SetAllCount() {
    changeValueEvents.Invoke(nowCount_);
    Save();
}

void Currency::AddShower(const engine::Callback<BigDouble>& callback, ICurrencyShower* display) {
    if (display) {
        showers.emplace_back(display);
        if (showers.size() == 1) last = display;
    }
    changeValueEvents.Add(callback);
}

void Currency::AddAction(const engine::Callback<BigDouble>& callback) { changeValueEvents.Add(callback); }

void Currency::RemoveShower(const engine::Callback<BigDouble>& callback, ICurrencyShower* display) {
    const auto it = std::find_if(showers.begin(), showers.end(),
                                 [display](const engine::Ref<ICurrencyShower>& s) { return s.get() == display; });
    if (display && it != showers.end()) showers.erase(it);
    // Displays destroyed without unregistering would otherwise stay as dead entries.
    std::erase_if(showers, [](const engine::Ref<ICurrencyShower>& s) { return s == nullptr; });
    changeValueEvents.Remove(callback);
}

ICurrencyShower* Currency::LastShower() const {
    for (auto it = showers.rbegin(); it != showers.rend(); ++it)
        if (ICurrencyShower* shower = it->get()) return shower;
    return last.get();
}

}  // namespace Korvel::system::Currency
