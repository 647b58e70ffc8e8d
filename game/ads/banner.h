// Banner: a banner ad at the top of the screen in the standard size. Before the first
// frame it initializes the ads layer and, with AutoLoad, loads the banner: the sample
// banner unit when AdsManager::testads is on, otherwise the `Android` unit. Show and Hide
// are for content to call; a failed load is one log line and leaves the banner as it was.
#pragma once

#include <memory>
#include <string>

#include "toy/platform/banner_view.h"
#include "toy/scene/behaviour.h"

class Banner : public toy::Behaviour {
    TOY_TYPE(Banner)

public:
    void describe(toy::Describe& d) override;
    void onStart() override;
    void onDestroy() override;

    void Show();
    void Hide();

    std::unique_ptr<toy::BannerView> bannerView;
    std::string Android;
    std::string IOS;
    bool AutoLoad = false;

private:
    void LoadAd();
};
