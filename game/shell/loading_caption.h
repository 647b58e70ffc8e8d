// LoadingCaption: the "Loading" caption cycle shared by the curtain and the intros:
// "Loading", "Loading.", "Loading..", "Loading...", 0.2 s each, then again, until the
// routine running it is stopped. Without a caption it is one warning and nothing runs.
// Where the texts have the word (KEY, or the key of the caption's MultilanguageText) it is
// shown in the child's language instead of "Loading", with the same dots.
#pragma once

#include <string>

#include "toy/scene/ref.h"
#include "toy/scene/routine.h"
#include "toy/ui/ui_text.h"

class LoadingCaption {
public:
    LoadingCaption() = delete;

    static constexpr const char* TEXTS[] = {"Loading", "Loading.", "Loading..", "Loading..."};
    static constexpr float STEP_TIME = 0.2f;
    static constexpr const char* KEY = "loading";

    // `owner` names the behaviour in the warning.
    static toy::Routine Cycle(toy::Ref<toy::UiText> caption, std::string owner);
    // `text` (one of TEXTS) as `caption` shows it.
    static std::string localized(const toy::UiText& caption, const std::string& text);
};
