/*
 * Splits on white space and cuts text by counting the bytes that begin a UTF-8 character.
 */
#include "minigames/calls/mail_text.h"

#include <sstream>

namespace {
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::vector<std::string> MailText::SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

size_t MailText::CountCharacters(const std::string& text) {
    size_t count = 0;
    for (char c : text) count += !isContinuationByte(c);
    return count;
}

std::string MailText::Head(const std::string& text, size_t count) {
    return text.substr(0, ByteOf(text, count));
}

std::string MailText::Tail(const std::string& text, size_t count) { return text.substr(ByteOf(text, count)); }

// Head and Tail share this cut, so together they give back the whole text. In "aéb" the é takes
// two bytes, so count 2 skips its second byte and returns 3.
size_t MailText::ByteOf(const std::string& text, size_t count) {
    size_t byte = 0;
    for (size_t seen = 0; byte < text.size(); ++byte) {
        if (isContinuationByte(text[byte])) continue;
        if (seen++ == count) return byte;
    }
    return text.size();
}
