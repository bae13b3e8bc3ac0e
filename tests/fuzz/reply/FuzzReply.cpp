// The server reply decoder: a reply body read as JSON into a ServerResponse (the data when it
// is an object, the "_error" object, the text form that masks session tokens), then the item
// and transaction readers over it, converting (a dry run) and applying to the game's live
// inventories. After each input the game's models are loaded empty again.

#include <optional>
#include <string>

#include "src/model/InventoryResponseHandler.h"
#include "src/foundation/ServerResponse.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr std::string_view kTokenKey = "\"session_token\":";
// What may follow the key: the mask of a string, the mask of a number, object or list, and a
// null or empty token, which hides nothing and tells a reader that there was none.
constexpr std::string_view kAllowedValues[] = {"\"********\"", "********", "null", "\"\""};

constexpr std::string_view kCutNote = "... (";

// No session token is written in the clear: every one in the text form is an allowed value, or
// as much of one as stands before the note of a long text cut short.
bool TokensMasked(const std::string& text) {
    for (size_t at = text.find(kTokenKey); at != std::string::npos; at = text.find(kTokenKey, at + 1)) {
        std::string_view value = std::string_view(text).substr(at + kTokenKey.size());
        size_t cut = value.find(kCutNote);
        bool allowed = false;
        for (std::string_view form : kAllowedValues)
            allowed = allowed || value.starts_with(form) ||
                      (cut != std::string_view::npos && form.starts_with(value.substr(0, cut)));
        if (!allowed) return false;
    }
    return true;
}

void ReadItems(const engine::Dictionary& data) {
    InventoryResponseHandler* router = InventoryResponseHandler::instance();
    for (std::string_view key : {ZVConst::SERVER_TRANSACTION, ZVConst::SERVER_LEVEL_UP_TRANSACTION}) {
        GameTransaction dry = router->Process(data, key, true);
        for (const Item& item : dry.GetCombinedList())
            fuzzsupport::Promise(!item.manifest, "a dry run applies nothing");
    }
    (void)router->ProcessAndGetAllRewards(data);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzzsupport::GameModels models;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<engine::Dictionary> object = fuzzsupport::ReplyBody(data, size);
    for (int status : {200, 500}) {
        ServerResponse reply("fuzz/endpoint", status, "fuzz", object);
        fuzzsupport::Promise(reply.IsSuccess() == (status == 200 && !reply.HasError()), "success is status and no error");
        fuzzsupport::Promise(TokensMasked(reply.ToString()), "no session token in the clear");
    }
    if (object) ReadItems(*object);
    fuzzsupport::GameModels::Reset(SaveCategory::ISavableGame);
    return 0;
}
