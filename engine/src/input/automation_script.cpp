/*
 * Turns a text script into a list of steps, one for each line that is not blank or a comment.
 * tokenize() splits a line into words, then parseStep() chooses the action by the first word and
 * reads the rest through Arguments. Each step keeps its line number and source text. The first bad
 * line ends the parse: no steps are returned, and the error names that line.
 */
#include "toy/input/automation_script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace toy {
namespace {

struct Token {
    std::string text;
    // Quoting changes the meaning: "5" in quotes is not a number, and "@Door" in quotes is not an
    // object name.
    bool quoted = false;
};

// Splits a line into words and "quoted strings" (with \" \\ \n escapes); `@"..."`
// is one word. A `#` outside quotes ends the line.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Token token;
        // @"Main Menu" becomes the unquoted word @Main Menu, so point() still reads it as an
        // object name with a space in it.
        const bool quotedName = line[i] == '@' && i + 1 < line.size() && line[i + 1] == '"';
        if (quotedName) {
            token.text = "@";
            ++i;
        }
        if (line[i] == '"') {
            token.quoted = !quotedName;
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                if (line[i] == '"') {
                    closed = true;
                    // The token ends right here, so "a"b makes two tokens even without a space.
                    ++i;
                    break;
                }
                if (line[i] == '\\' && i + 1 < line.size()) {
                    const char next = line[++i];
                    // Only n is special; after a backslash any other character stands for itself,
                    // which covers quotes and backslashes.
                    token.text += next == 'n' ? '\n' : next;
                } else {
                    token.text += line[i];
                }
            }
            if (!closed) {
                error = "the quoted text has no closing quote";
                return false;
            }
        } else {
            // Runs to the next space, so a # or a quote inside a word belongs to it: a#b is one
            // word and starts no comment.
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                token.text += line[i++];
        }
        out.push_back(std::move(token));
    }
    return true;
}

bool toNumber(const Token& token, float& out) {
    if (token.quoted) return false;
    const char* end = token.text.data() + token.text.size();
    const auto [stop, failed] = std::from_chars(token.text.data(), end, out);
    // The whole word must be used, so 5px fails. from_chars also reads inf and nan, which the last
    // test refuses.
    return failed == std::errc() && stop == end && std::isfinite(out);
}

bool toCount(const Token& token, int& out) {
    if (token.quoted) return false;
    const char* end = token.text.data() + token.text.size();
    const auto [stop, failed] = std::from_chars(token.text.data(), end, out);
    // 2.5 stops at the dot and fails, -1 fails the sign test, and a number too big for int is
    // reported by from_chars.
    return failed == std::errc() && stop == end && out >= 0;
}

// Reads the step's arguments in order; the first problem is kept in `error`.
class Arguments {
public:
    Arguments(const std::vector<Token>& tokens, std::string& error) : tokens_(tokens), error_(error) {}

    bool count(int& out, const char* what) {
        if (!more(what)) return false;
        // Moves on only after success, so that the message below can still name the offending
        // word.
        if (toCount(tokens_[next_], out)) return ++next_, true;
        return fail(std::string(what) + " is a whole number of 0 or more, not '" + tokens_[next_].text + "'");
    }
    bool seconds(float& out) {
        if (!more("a number of seconds")) return false;
        if (toNumber(tokens_[next_], out) && out >= 0) return ++next_, true;
        return fail("seconds are a number of 0 or more, not '" + tokens_[next_].text + "'");
    }
    bool point(ScriptPoint& out) {
        if (!more("a point (X Y or @NAME)")) return false;
        const Token& first = tokens_[next_];
        if (!first.quoted && first.text.starts_with("@")) {
            out.object = first.text.substr(1);
            ++next_;
            if (out.object.empty()) return fail("'@' names no object");
            return true;
        }
        // Both coordinates are checked together; a lone X fails here before the next token is
        // touched.
        if (next_ + 1 >= tokens_.size() || !toNumber(first, out.pixels.x) ||
            !toNumber(tokens_[next_ + 1], out.pixels.y))
            return fail("a point is X Y in pixels or @NAME, not '" + first.text + "'");
        next_ += 2;
        return true;
    }
    bool text(std::string& out, const char* what) {
        if (!more(what)) return false;
        out = tokens_[next_++].text;
        return true;
    }
    bool fileName(std::string& out, const char* extension) {
        if (!text(out, "a file name")) return false;
        const std::filesystem::path path(out);
        // A bare ".png" is refused because nothing is left for the name. The match is
        // case-sensitive.
        if (!out.ends_with(extension) || out.size() == std::string_view(extension).size())
            return fail("the file name must end in " + std::string(extension));
        // Compares whole path parts, so "shots/a..b.png" passes while "shots/../../a.png" does
        // not.
        for (const auto& part : path)
            if (part == "..") return fail("the file name must stay inside the output folder");
        if (path.is_absolute()) return fail("the file name must stay inside the output folder");
        return true;
    }
    bool done() {
        if (next_ == tokens_.size()) return true;
        return fail("unexpected '" + tokens_[next_].text + "' after the step");
    }

private:
    bool more(const char* what) {
        if (next_ < tokens_.size()) return true;
        return fail(std::string("missing ") + what);
    }
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    const std::vector<Token>& tokens_;
    std::string& error_;
    // Token 0 is the step's verb, so arguments start at 1.
    size_t next_ = 1;
};

// Needs at least one token. Arguments are chained with &&, which reads them from left to right and
// stops at the first failure, leaving its message in error.
bool parseStep(const std::vector<Token>& tokens, ScriptStep& step, std::string& error) {
    Arguments args(tokens, error);
    const std::string& verb = tokens[0].text;
    bool ok = false;
    if (verb == "wait") {
        step.action = ScriptAction::Wait;
        ok = args.seconds(step.seconds);
    } else if (verb == "frames") {
        step.action = ScriptAction::Frames;
        ok = args.count(step.frames, "the number of frames");
    } else if (verb == "tap") {
        step.action = ScriptAction::Tap;
        ok = args.point(step.from);
    } else if (verb == "down" || verb == "move" || verb == "up") {
        step.action = verb == "down"   ? ScriptAction::Down
                      : verb == "move" ? ScriptAction::Move
                                       : ScriptAction::Up;
        ok = args.count(step.finger, "the finger") && args.point(step.from);
    } else if (verb == "drag") {
        step.action = ScriptAction::Drag;
        ok = args.count(step.finger, "the finger") && args.point(step.from) && args.point(step.to) &&
             args.seconds(step.seconds);
    } else if (verb == "text") {
        step.action = ScriptAction::Text;
        ok = args.text(step.text, "the text to type");
    } else if (verb == "screenshot") {
        step.action = ScriptAction::Screenshot;
        ok = args.fileName(step.text, ".png");
    } else if (verb == "dump") {
        step.action = ScriptAction::Dump;
        ok = args.fileName(step.text, ".json");
    } else if (verb == "scene") {
        step.action = ScriptAction::Scene;
        ok = args.text(step.text, "the scene's name");
    } else if (verb == "sheet") {
        // A sheet reuses the frames field for its number of columns.
        step.action = ScriptAction::Sheet;
        ok = args.fileName(step.text, ".png") && args.count(step.frames, "the number of columns") &&
             args.count(step.width, "the width of one picture");
        // count() accepts 0, which makes sense for a finger but not for columns or a width.
        if (ok && (step.frames < 1 || step.width < 1)) {
            error = "a sheet needs at least one column and one pixel";
            ok = false;
        }
    } else {
        error = "unknown step '" + verb +
                "' (known: wait, frames, tap, down, move, up, drag, text, screenshot, dump, scene, sheet)";
        return false;
    }
    // Leftover words are checked only after success; otherwise that message could replace the real
    // one.
    return ok && args.done();
}

}  // namespace

std::optional<AutomationScript> AutomationScript::parse(std::string_view text, std::string& error) {
    AutomationScript script;
    int number = 0;
    size_t start = 0;
    // For "a\nb", of size 3, start goes 0, 2, 4 and the loop ends. After a final newline there is
    // one more, empty line, which adds no step.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Lets scripts with Windows line endings parse the same way.
        if (line.ends_with('\r')) line.remove_suffix(1);

        std::vector<Token> tokens;
        std::string problem;
        ScriptStep step;
        if (tokenize(line, tokens, problem) && (tokens.empty() || parseStep(tokens, step, problem))) {
            // Blank and comment lines are still counted in number, so reported line numbers match
            // the file.
            if (tokens.empty()) continue;
            step.line = number;
            step.source = std::string(line);
            script.steps_.push_back(std::move(step));
            continue;
        }
        error = "script line " + std::to_string(number) + " (" + std::string(line) + "): " + problem;
        return std::nullopt;
    }
    return script;
}

std::optional<AutomationScript> AutomationScript::load(const std::string& path, std::string& error) {
    std::error_code ignored;
    // Checked first because on some platforms a folder can be opened as a stream and fails only
    // when read. If the check itself fails, as for a missing path, opening the file below reports
    // it.
    if (std::filesystem::is_directory(path, ignored)) {
        error = "the script " + path + " is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail state on text, not on in, so it is read as a script without
    // steps.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    auto script = parse(text.str(), error);
    if (!script) error = path + ": " + error;
    return script;
}

}  // namespace toy
