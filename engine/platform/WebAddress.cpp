/*
 * Decides whether a string is acceptable as a web address and renders one for messages. Both
 * functions scan the raw text and share one test for control characters: the check rejects an
 * address that has one, while the printer escapes it.
 */
#include "engine/platform/WebAddress.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// Only text is folded to lower case, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool isControl(char c) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters
    // without this cast.
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

}  // namespace

bool isWebAddress(std::string_view address) {
    std::size_t schemeLength = 0;
    if (startsWithNoCase(address, "http://"))
        schemeLength = 7;
    else if (startsWithNoCase(address, "https://"))
        schemeLength = 8;
    else
        return false;
    if (address.size() == schemeLength) return false;
    for (char c : address)
        if (isControl(c)) return false;
    return true;
}

std::string printableAddress(std::string_view address) {
    // A user name and password before the host never reach a message.
    std::string_view head;
    if (const auto scheme = address.find("://"); scheme != std::string_view::npos) {
        const auto hostStart = scheme + 3;
        const auto hostEnd = std::min(address.find_first_of("/?#", hostStart), address.size());
        const auto at = address.substr(0, hostEnd).rfind('@');
        if (at != std::string_view::npos && at >= hostStart) {
            head = address.substr(0, hostStart);
            address.remove_prefix(at);
        }
    }
    std::string text(head);
    if (!head.empty()) text += "***";
    for (char c : address) {
        if (isControl(c)) {
            // Four characters and the terminator: a newline becomes \x0a.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            text += escaped;
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace engine
