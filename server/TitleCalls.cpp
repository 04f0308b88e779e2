/*
 * Answers three title-wide reads from the call's clock value and the loaded configuration;
 * Register enters them in the call table by name.
 */
#include "server/TitleCalls.h"

#include "server/PlayerPayload.h"
#include "server/TimeText.h"

namespace backend {
namespace {

using nlohmann::json;

json GetTime(CallContext& call) { return {{"Time", TimeText::Format(call.now)}}; }

json GetTitleNews(CallContext& call) {
    std::int32_t count = call.fields.Int("Count").value_or(10);
    // Checked before the cast below, where -1 would become a huge size_t.
    if (count < 0) call.fields.Fail("Count", "must not be negative");
    const json& all = call.config.news;
    json news = json::array();
    // Takes the first entries of the list: with 3 items and the default of 10, all 3.
    for (size_t i = 0; i < all.size() && i < size_t(count); ++i) news.push_back(all[i]);
    return {{"News", news}};
}

json GetTitleData(CallContext& call) {
    return {{"Data", PlayerPayload::TitleData(call.config, call.fields.TextList("Keys"))}};
}

}  // namespace

void TitleCalls::Register(CallTable& calls) {
    calls["GetTime"] = {true, GetTime};
    calls["GetTitleNews"] = {true, GetTitleNews};
    calls["GetTitleData"] = {true, GetTitleData};
}

}  // namespace backend
