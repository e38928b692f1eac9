#include "corvane/text_utils.h"

namespace corvane {

std::wstring widen(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (char c : text)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

std::string narrow(const std::wstring& text) {
    std::string result;
    result.reserve(text.size());
    for (wchar_t c : text)
        result.push_back(static_cast<char>(static_cast<uint32_t>(c) & 0xFF));
    return result;
}

std::string toLower(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> tokens;
    size_t start = 0;
    bool inSeparators = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == separator) {
            if (!inSeparators) {
                tokens.push_back(text.substr(start, i - start));
                inSeparators = true;
            }
            start = i + 1;
        } else {
            inSeparators = false;
        }
    }
    if (!inSeparators) tokens.push_back(text.substr(start));
    return tokens;
}

void appendInt(std::string& text, int64_t n) { text += std::to_string(n); }
void appendInt(std::wstring& text, int64_t n) { text += std::to_wstring(n); }

}  // namespace corvane
