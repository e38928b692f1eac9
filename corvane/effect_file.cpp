/*
 * Checks an effect file by its words alone, without compiling it. The text is cut into identifiers
 * with comments and punctuation dropped, and the check then looks at neighbouring pairs of words:
 * a technique keyword followed by its name, a matrix type followed by its name. Names match by
 * exact case, and one missing part is enough to fail the file.
 */
#include "corvane/effect_file.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace corvane {

namespace {
std::vector<std::string> identifiers(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {  // line comment
            flush();
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {  // block comment
            flush();
            size_t end = text.find("*/", i + 2);
            // Stops on the closing slash, which the loop's own step then passes. A block comment
            // that is never closed swallows the rest of the text.
            i = end == std::string::npos ? text.size() : end + 1;
        } else if (std::isalnum(c) || c == '_') {
            word.push_back(static_cast<char>(c));
        } else {
            flush();
        }
    }
    flush();
    return words;
}
}  // namespace

EffectFileCheck checkEffectFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return EffectFileCheck::Unreadable;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A zero byte marks the file as something other than plain text.
    if (file.bad() || text.empty() || text.find('\0') != std::string::npos) return EffectFileCheck::Unreadable;

    const std::vector<std::string> words = identifiers(text);
    bool technique = false;
    std::set<std::string> matrices;
    // Written as i + 1 < size because size - 1 would wrap around on an empty list.
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        if ((words[i] == "technique" || words[i] == "technique10") && words[i + 1] == "Render") technique = true;
        // Each matrix needs its type word directly before its name; a qualifier ahead of the type
        // does no harm.
        if (words[i] == "matrix" || words[i] == "float4x4") matrices.insert(words[i + 1]);
    }
    const bool complete =
        technique && matrices.count("World") && matrices.count("View") && matrices.count("Projection");
    return complete ? EffectFileCheck::Ok : EffectFileCheck::MissingParts;
}

}  // namespace corvane
