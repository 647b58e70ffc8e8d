// MailText: the word and character handling of the mailbox and the chat. Words are the
// runs between white space; characters are UTF-8 code points, so a cut never splits one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class MailText {
public:
    MailText() = delete;

    static std::vector<std::string> SplitWords(const std::string& text);
    static size_t CountCharacters(const std::string& text);
    // The first `count` characters, and what follows them.
    static std::string Head(const std::string& text, size_t count);
    static std::string Tail(const std::string& text, size_t count);

private:
    // The byte where character `count` begins; the text's size when it is shorter.
    static size_t ByteOf(const std::string& text, size_t count);
};
