/*
 * Steps one text through the fixed captions in an endless routine.
 */
#include "shell/loading_caption.h"

#include "toy/core/log.h"

toy::Routine LoadingCaption::Cycle(toy::Ref<toy::UiText> caption, std::string owner) {
    if (!caption) {
        toy::log::warning(owner, ": no LoadingText set; the caption does not cycle");
        co_return;
    }
    for (;;) {
        for (const char* text : TEXTS) {
            // Checked at each step, because the caption may be destroyed during the wait.
            if (!caption) co_return;
            caption->setText(text);
            co_await toy::seconds(STEP_TIME);
        }
    }
}
