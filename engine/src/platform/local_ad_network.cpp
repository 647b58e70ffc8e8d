/*
 * Answers ad requests from made-up placeholders, with no network traffic: each answer is decided
 * at once but handed over later. request queues it with a countdown, advance counts down by the
 * frame time and calls the completion when it is due, and cancel drops it before then. The fill
 * test and the choice of placeholder share one random generator, so under the same settings and
 * seed the same series of requests gets the same answers.
 */
#include "toy/platform/local_ad_network.h"

#include <algorithm>

namespace toy {
namespace {

constexpr const char* kNetworkName = "local placeholder network";

struct Placeholder {
    const char* headline;
    const char* body;
    const char* callToAction;
    Color background;
    Color accent;
};

// Friendly, made-up toys: nothing to buy, nowhere to go.
constexpr Placeholder kPlaceholders[] = {
    {"Crayon Castle",
     "Colour a castle for your dragon!",
     "Draw",
     {1.0f, 0.93f, 0.70f},
     {0.95f, 0.45f, 0.30f}},
    {"Bubble Bakery", "Bake a cake as big as a cloud!", "Bake", {0.85f, 0.95f, 1.0f}, {0.35f, 0.60f, 0.95f}},
    {"Sock Puppets", "Every sock can tell a story.", "Play", {0.90f, 1.0f, 0.85f}, {0.40f, 0.75f, 0.35f}},
    {"Star Garden", "Plant a star and watch it glow.", "Grow", {0.95f, 0.88f, 1.0f}, {0.65f, 0.40f, 0.90f}},
};

constexpr float kInterstitialCloseDelaySeconds = 3.0f;
// The made-up toys have no page of their own: a tap leads to the reserved example domain.
constexpr const char* kClickUrl = "https://example.org/";
// Frame times summed in float fall a hair short of the delay they add up to.
constexpr float kDueTolerance = 1e-4f;

}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed) {}

LocalAdNetwork::Ticket LocalAdNetwork::request(AdFormat format, const std::string& unitId,
                                               const AdRequest& request, Completion done) {
    received_.push_back({format, unitId, request.childDirected()});
    const Ticket ticket = nextTicket_++;
    // A negative delay counts as none; even then the completion waits for the next advance and
    // does not run inside request.
    const float delay = std::max(0.0f, settings_.loadDelaySeconds);
    // Decided now rather than when due, so a later cancel does not shift the random draws of other
    // requests.
    Response response = answer(format, unitId);
    response.info = {"local-" + std::to_string(ticket), kNetworkName, unitId, request.childDirected(), delay};
    // The error gets the info as well; a forced error has the info it held replaced.
    if (response.error) response.error->responseInfo = response.info;
    pending_.push_back({ticket, delay, std::move(response), std::move(done)});
    return ticket;
}

void LocalAdNetwork::cancel(Ticket ticket) {
    std::erase_if(pending_, [ticket](const Pending& p) { return p.ticket == ticket; });
    // An answer may cancel another one that is due in the same advance.
    if (answering_) cancelledWhileAnswering_.push_back(ticket);
}

void LocalAdNetwork::advance(float dt) {
    for (auto& p : pending_) p.remaining -= dt;
    // Stable, so that answers go out in the order the requests came.
    const auto firstLater = std::stable_partition(
        pending_.begin(), pending_.end(), [](const Pending& p) { return p.remaining <= kDueTolerance; });
    // Due entries leave pending_ before a completion runs, because a completion may call request
    // or cancel, which change pending_ and would break a loop over it. A request made from a
    // completion therefore waits for a later advance, even with no delay.
    std::vector<Pending> due(std::make_move_iterator(pending_.begin()), std::make_move_iterator(firstLater));
    pending_.erase(pending_.begin(), firstLater);
    answering_ = true;
    for (auto& p : due) {
        // cancel no longer finds these entries in pending_, so this list is what holds back an
        // answer that an earlier completion cancelled.
        if (std::find(cancelledWhileAnswering_.begin(), cancelledWhileAnswering_.end(), p.ticket) !=
            cancelledWhileAnswering_.end())
            continue;
        if (p.done) p.done(p.response);
    }
    answering_ = false;
    cancelledWhileAnswering_.clear();
}

LocalAdNetwork::Response LocalAdNetwork::answer(AdFormat format, const std::string& unitId) {
    auto fail = [](AdErrorCode code, std::string message) {
        Response r;
        r.error = LoadAdError{code, std::move(message)};
        return r;
    };
    // Comes before the other checks, so it also applies to test units, and it uses up no random
    // number.
    if (settings_.forcedError) {
        Response r;
        r.error = settings_.forcedError;
        return r;
    }
    if (unitId.empty()) return fail(AdErrorCode::InvalidRequest, "The ad unit id is empty.");
    const bool testBanner = unitId == kTestBannerUnitId;
    const bool testInterstitial = unitId == kTestInterstitialUnitId;
    if ((testBanner && format != AdFormat::Banner) || (testInterstitial && format != AdFormat::Interstitial))
        return fail(AdErrorCode::InvalidRequest, "Ad unit " + unitId + " serves another format.");
    // Test units skip the draw and get an ad. For other units a fillRate of 0.25 fills when the
    // draw is below 0.25, and a rate of 0 fills none.
    if (!(testBanner || testInterstitial) &&
        std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) >= settings_.fillRate)
        return fail(AdErrorCode::NoFill, "No ad for this request.");
    Response r;
    r.creative = placeholder(format, testBanner || testInterstitial);
    return r;
}

AdCreative LocalAdNetwork::placeholder(AdFormat format, bool testUnit) {
    const auto& p =
        kPlaceholders[std::uniform_int_distribution<size_t>(0, std::size(kPlaceholders) - 1)(random_)];
    AdCreative creative{format, p.headline, p.body, p.callToAction, p.background, p.accent, testUnit};
    if (format == AdFormat::Interstitial) creative.closeDelaySeconds = kInterstitialCloseDelaySeconds;
    creative.clickUrl = kClickUrl;
    return creative;
}

}  // namespace toy
