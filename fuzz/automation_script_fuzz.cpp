// Automation scripts as anyone may write them: parsing never crashes, and a script that
// parses gives steps whose numbers are usable (finite, not negative where they count).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "toy/input/automation_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto script =
        toy::AutomationScript::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!script) return 0;
    for (const toy::ScriptStep& step : script->steps()) {
        if (!std::isfinite(step.seconds) || step.seconds < 0 || step.frames < 0 || step.finger < 0)
            std::abort();
        if (!std::isfinite(step.from.pixels.x) || !std::isfinite(step.from.pixels.y)) std::abort();
    }
    return 0;
}
