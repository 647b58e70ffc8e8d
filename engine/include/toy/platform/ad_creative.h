// AdCreative: the content of one served ad, what the presenter draws. The local network
// serves friendly placeholders: a headline, a line of text, a button label and two
// colours. An interstitial's close button appears closeDelaySeconds after it is shown.
#pragma once

#include <string>

#include "toy/core/color.h"

namespace toy {

enum class AdFormat { Banner, Interstitial };

struct AdCreative {
    AdFormat format = AdFormat::Banner;
    std::string headline;
    std::string body;
    std::string callToAction;
    Color background;
    Color accent;
    bool testAd = false;  // served for a test unit: the presenter labels it "Test ad"
    float closeDelaySeconds = 0;
    // Where a tap on the ad leads (the advertiser's page); empty: nowhere.
    std::string clickUrl;
};

}  // namespace toy
