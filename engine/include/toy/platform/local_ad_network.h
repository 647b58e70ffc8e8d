// LocalAdNetwork: the ad network behind the ads layer, entirely on this machine. It
// answers each request after a delay in game seconds (advanced by the frame), filling
// it with a friendly placeholder at the configured rate, or failing it when a failure
// is forced. Answers run inside advance(), on the main thread, never inside request().
// Every request it received is kept, so tests can check what was asked.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "toy/platform/ad_creative.h"
#include "toy/platform/ad_request.h"
#include "toy/platform/load_ad_error.h"

namespace toy {

struct LocalAdNetworkSettings {
    float fillRate = 1.0f;                   // chance that a valid request gets an ad
    float loadDelaySeconds = 0.5f;           // game seconds until the answer
    std::optional<LoadAdError> forcedError;  // when set, every request fails with it
    uint32_t seed = 1;
};

class LocalAdNetwork {
public:
    struct Response {
        std::optional<AdCreative> creative;  // set when an ad was served
        std::optional<LoadAdError> error;    // set otherwise
        ResponseInfo info;
    };
    struct ReceivedRequest {
        AdFormat format;
        std::string unitId;
        bool childDirected;
    };
    using Completion = std::function<void(const Response&)>;
    using Ticket = uint64_t;

    // The published sample units: whatever the fill rate they serve test placeholders of
    // their own format (a forced failure still fails them).
    static constexpr const char* kTestBannerUnitId = "test-banner";
    static constexpr const char* kTestInterstitialUnitId = "test-interstitial";

    explicit LocalAdNetwork(LocalAdNetworkSettings settings = {});

    // Changes apply to requests made afterwards.
    LocalAdNetworkSettings& settings() { return settings_; }

    Ticket request(AdFormat format, const std::string& unitId, const AdRequest& request, Completion done);
    // A cancelled request never answers.
    void cancel(Ticket ticket);
    // Answers the requests whose delay has passed, oldest first. Requests made by an
    // answer wait for a later advance.
    void advance(float dt);

    const std::vector<ReceivedRequest>& receivedRequests() const { return received_; }
    size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        Ticket ticket;
        float remaining;
        Response response;
        Completion done;
    };

    Response answer(AdFormat format, const std::string& unitId);
    AdCreative placeholder(AdFormat format, bool testUnit);

    LocalAdNetworkSettings settings_;
    std::mt19937 random_;
    std::vector<Pending> pending_;
    std::vector<ReceivedRequest> received_;
    std::vector<Ticket> cancelledWhileAnswering_;
    bool answering_ = false;
    Ticket nextTicket_ = 1;
};

}  // namespace toy
