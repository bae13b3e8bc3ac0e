/*
 * Turns the chat server's request objects into GuildRuneRequest values and works out how much the
 * player may still give. Both factories locate the object that holds the fields, share one reader
 * for them and give null when no usable id comes out. A fresh request allows no donation until
 * SetDonationLimit has run, because its per-donor amount starts at 0.
 */
#include "src/model/guild/GuildRuneRequest.h"

#include <algorithm>

#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVTime.h"
#include "src/model/guild/GuildRequests.h"

using ZVTool::GetValueOrDefault;
using Tags = GuildRuneRequestTags;

namespace {

std::shared_ptr<GuildRuneRequest> Fill(const engine::Dictionary& object) {
    auto request = std::make_shared<GuildRuneRequest>();
    request->UUID = GetValueOrDefault<std::string>(Tags::ID, object, "");
    request->RequesterCode = GetValueOrDefault<std::string>(Tags::PLAYER_CODE, object, "");
    request->RequesterGuildID = GetValueOrDefault<std::string>(Tags::GUILD_ID, object, "");
    request->RequestedRuneID = GetValueOrDefault<std::string>(Tags::RUNE_ID, object, "");
    request->CurrentCount = std::max(0, GetValueOrDefault<int>(Tags::RECEIVED_AMOUNT, object, 0));
    request->MaxCount = std::max(0, GetValueOrDefault<int>(Tags::REQUESTED_AMOUNT, object, 0));
    request->CurrentTimeStamp = ZVTime::ParseDateTimeOffset(Tags::TIME_STAMP, object, ZVTime::CurrentTimeUTC());
    request->ExpiryTime = ZVTime::ParseDateTimeOffset(Tags::EXPIRY_TIME, object, DateTimeOffset::MaxValue());
    return request;
}

const engine::Dictionary* RequestObject(const engine::Dictionary& object) {
    const engine::Value* inner = object.Find(GuildRuneRequest::REQUEST_KEY);
    // A "request" entry of another type gives null, not the outer object, so the wrapper's own
    // fields are never read as a request.
    return inner ? inner->TryGet<engine::Dictionary>() : &object;
}

}  // namespace

std::shared_ptr<GuildRuneRequest> GuildRuneRequest::CreateRuneRequest(const engine::Dictionary& request) {
    const engine::Dictionary* object = RequestObject(request);
    if (!object || !object->Contains(Tags::ID)) return nullptr;
    auto made = Fill(*object);
    return made->UUID.empty() ? nullptr : made;
}

std::shared_ptr<GuildRuneRequest> GuildRuneRequest::CreateRuneRequest(const ServerResponse& reply) {
    const engine::Dictionary* data = reply.Data();
    if (!data || !data->Contains(Tags::ID)) return nullptr;
    const engine::Dictionary* object = RequestObject(*data);
    if (!object) return nullptr;
    // The id checked above is the outer one, while UUID comes from the inner object, so it has to
    // be checked again.
    auto made = Fill(*object);
    return made->UUID.empty() ? nullptr : made;
}

void GuildRuneRequest::SetDonationLimit(int donationLimit) {
    // Needs MaxCount filled in first: with MaxCount 10, a limit of 4 gives 4 and a limit of 20
    // gives 10.
    LevelAllowedDonationAmount = std::max(0, std::min(MaxCount, donationLimit));
}

int GuildRuneRequest::MaxDonatableAmount() const {
    // With 8 of 10 received, 4 allowed and 1 already given, this is min(2, 3) = 2.
    return std::max(0, std::min(MaxCount - CurrentCount, LevelAllowedDonationAmount - MyDonationToThis));
}

TimeSpan GuildRuneRequest::RemainingTime() const { return ExpiryTime - ZVTime::CurrentTimeUTC(); }

bool GuildRuneRequest::SentByMe() const {
    const std::string code = GuildRequests::Get().supportCode();
    // A request without a player code holds an empty one, which would otherwise match an account
    // without a code.
    return !code.empty() && RequesterCode == code;
}
