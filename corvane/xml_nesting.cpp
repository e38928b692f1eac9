#include "corvane/xml_nesting.h"

#include <cstddef>

#include "corvane/text_utils.h"

namespace corvane {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// TinyXML counts every byte from 127 up as a letter.
bool isHighByte(char c) { return static_cast<unsigned char>(c) >= 127; }
bool isNameStart(char c) { return isLetter(c) || isHighByte(c) || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c) || c == '-' || c == '.' || c == ':'; }

class Scanner {
public:
    Scanner(std::string_view text, int limit) : text_(text), limit_(limit) {}

    bool run() {
        while (at_ < text_.size()) {
            if (text_[at_] != '<') {
                if (!skipText()) return false;
            } else if (startsWith("</")) {
                // An end tag, or at the top an odd node TinyXML skips: both
                // end at the next '>'.
                if (depth_ > 0) --depth_;
                skipPast(">");
            } else if (startsWithNoCase("<?xml")) {
                if (!skipDeclaration()) return false;
            } else if (startsWith("<!--")) {
                at_ += 4;  // "<!-->" does not end the comment it opens
                skipPast("-->");
            } else if (startsWith("<![CDATA[")) {
                at_ += 9;
                skipPast("]]>");
            } else if (at_ + 1 < text_.size() && isNameStart(text_[at_ + 1])) {
                if (!readStartTag()) return false;
            } else {
                skipPast(">");  // "<!DOCTYPE", "<?other" and the like
            }
        }
        return true;
    }

private:
    bool startsWith(std::string_view literal) const { return text_.substr(at_, literal.size()) == literal; }

    bool startsWithNoCase(std::string_view literal, size_t from) const {
        if (text_.size() - from < literal.size()) return false;
        for (size_t i = 0; i < literal.size(); ++i)
            if (toLower(text_[from + i]) != literal[i]) return false;
        return true;
    }
    bool startsWithNoCase(std::string_view literal) const { return startsWithNoCase(literal, at_); }

    void skipPast(std::string_view end) {
        const size_t found = text_.find(end, at_);
        at_ = found == std::string_view::npos ? text_.size() : found + end.size();
    }

    char charAt(size_t index) const { return index < text_.size() ? text_[index] : '\0'; }

    // At a '&' where TinyXML reads references. A numeric one runs, for
    // TinyXML, to the next ';' wherever that is: only the well-formed
    // shapes are taken. Any other '&' is read as one character or a named
    // reference, neither of which can hide a quote or a tag.
    bool skipReference(size_t& index) const {
        if (charAt(index + 1) != '#') {
            ++index;
            return true;
        }
        size_t digits = index + 2;
        const bool hex = charAt(digits) == 'x';
        if (hex) ++digits;
        size_t end = digits;
        while (end < text_.size() && (hex ? isHexDigit(text_[end]) : isDigit(text_[end])))
            ++end;
        if (end == digits || charAt(end) != ';') return false;
        index = end + 1;
        return true;
    }

    bool skipText() {
        while (at_ < text_.size() && text_[at_] != '<') {
            if (text_[at_] == '&') {
                if (!skipReference(at_)) return false;
            } else {
                ++at_;
            }
        }
        return true;
    }

    // A start tag ends at the first '>' outside a quoted value; TinyXML
    // accepts quotes in a tag only around values, and '/' only just before
    // the '>' of an empty element.
    bool readStartTag() {
        size_t index = at_ + 1;
        char quote = 0;
        while (index < text_.size()) {
            const char c = text_[index];
            if (quote) {
                if (c == quote) {
                    quote = 0;
                } else if (c == '&') {
                    if (!skipReference(index)) return false;
                    continue;
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
            ++index;
        }
        if (index >= text_.size()) return false;  // unfinished: TinyXML fails here
        // An empty element is one level deeper too while it is parsed.
        ++depth_;
        if (depth_ > limit_) return false;
        if (text_[index - 1] == '/') --depth_;
        at_ = index + 1;
        return true;
    }

    // "<?xml ...>" as TinyXML reads it: up to the first '>' that is not in
    // the quoted value of a "version", "encoding" or "standalone" attribute.
    bool skipDeclaration() {
        size_t index = at_ + 5;
        while (true) {
            if (index >= text_.size()) return false;
            if (text_[index] == '>') break;
            while (index < text_.size() && isSpace(text_[index]))
                ++index;
            if (startsWithNoCase("version", index) || startsWithNoCase("encoding", index) ||
                startsWithNoCase("standalone", index)) {
                if (!skipDeclarationAttribute(index)) return false;
            } else {
                while (index < text_.size() && text_[index] != '>' && !isSpace(text_[index]))
                    ++index;
            }
        }
        at_ = index + 1;
        return true;
    }

    bool skipDeclarationAttribute(size_t& index) const {
        while (index < text_.size() && isNameChar(text_[index]))
            ++index;
        while (index < text_.size() && isSpace(text_[index]))
            ++index;
        if (charAt(index) != '=') return false;
        ++index;
        while (index < text_.size() && isSpace(text_[index]))
            ++index;
        const char quote = charAt(index);
        if (quote == '"' || quote == '\'') {
            ++index;
            while (index < text_.size() && text_[index] != quote) {
                if (text_[index] == '&') {
                    if (!skipReference(index)) return false;
                } else {
                    ++index;
                }
            }
            if (index >= text_.size()) return false;
            ++index;
            return true;
        }
        while (index < text_.size() && !isSpace(text_[index]) && text_[index] != '/' && text_[index] != '>') {
            if (text_[index] == '"' || text_[index] == '\'') return false;
            ++index;
        }
        return true;
    }

    std::string_view text_;
    int limit_;
    size_t at_ = 0;
    int depth_ = 0;
};

}  // namespace

bool xmlNestingWithin(std::string_view text, int limit) { return Scanner(text, limit).run(); }

}  // namespace corvane
