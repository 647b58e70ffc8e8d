// Automation script: plain text, one step a line, `#` starts a comment.
//   wait SECONDS | frames N | tap P | down F P | move F P | up F P | drag F P1 P2 SECONDS
//   text "..." | screenshot NAME.png | dump NAME.json | scene NAME
//   sheet NAME.png COLUMNS WIDTH (the run's screenshots so far, in rows, each WIDTH px wide)
// A point P is `X Y` in screenshot pixels (origin top left) or `@NAME` / `@PATH` of an
// object (`@"Main Camera"` when the name has spaces). Parsing stops at the first bad line
// with one message that names the line's number and text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toy/input/script_step.h"

namespace toy {

class AutomationScript {
public:
    // None when a line is bad; `error` then says which and why.
    static std::optional<AutomationScript> parse(std::string_view text, std::string& error);
    // The file's text parsed; a file that cannot be read is an error too.
    static std::optional<AutomationScript> load(const std::string& path, std::string& error);

    const std::vector<ScriptStep>& steps() const { return steps_; }

private:
    std::vector<ScriptStep> steps_;
};

}  // namespace toy
