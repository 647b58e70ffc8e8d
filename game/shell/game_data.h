// GameData: the game-wide configuration: the advertising account's ids and flags and
// how often an interstitial may show. The ads behaviours read their own settings in
// the scenes; these are the defaults the account was set up with.
#pragma once

#include "toy/scene/behaviour.h"

class GameData : public toy::Behaviour {
    TOY_TYPE(GameData)

public:
    static constexpr const char* ADS_ANDROID_APP_ID = "toycomputer-app";
    static constexpr const char* ADS_ANDROID_BANNER_ID = "test-banner";
    static constexpr const char* ADS_ANDROID_INTERSTICIAL_ID = "test-interstitial";
    static constexpr const char* ADS_ANDROID_VIDEO_ID = "";
    static constexpr const char* ADS_IOS_BANNER_ID = "";
    static constexpr const char* ADS_IOS_INTERSTICIAL_ID = "";
    static constexpr const char* ADS_IOS_VIDEO_ID = "";
    // The app is directed at children.
    static constexpr bool ADS_TAG_FOR_CHILD = true;
    static constexpr int TIMES_TO_INTERSTITIAL = 4;
    static constexpr bool SHOW_BANNER_ON_INIT = false;
};
