#pragma once
// What the XML toolkit's tests share: the expected CP1251 texts, converted by the C library rather than by the
// code under test, and a way to catch a message.

#include <iconv.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace quillon::sharedlib::testing {

inline std::string Cp1251(const std::string& utf8) {
    const iconv_t converter = iconv_open("CP1251", "UTF-8");
    std::string in = utf8;
    std::string out(utf8.size(), '\0');
    char* source = in.data();
    char* target = out.data();
    std::size_t left = in.size();
    std::size_t room = out.size();
    iconv(converter, &source, &left, &target, &room);
    iconv_close(converter);
    out.resize(out.size() - room);
    return out;
}

// The message of what `action` throws, or "" when it throws nothing.
template <class Error = std::exception>
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

}  // namespace quillon::sharedlib::testing
