#include "corvane/xml_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

#include "corvane/atomic_write.h"
#include "corvane/xml_nesting.h"

namespace corvane {

namespace {

// What TinyXML does to a file before parsing it: it reads a C string, and
// turns "\r\n" and a lone "\r" into "\n".
void normaliseNewlines(std::string& text) {
    text.resize(std::min(text.size(), text.find('\0')));
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    text = std::move(out);
}

}  // namespace

bool loadXmlFile(const std::string& fileName, TiXmlDocument& document) {
    std::error_code error;
    // A pipe or a device could block or never end.
    if (!std::filesystem::is_regular_file(fileName, error)) return false;
    const uintmax_t size = std::filesystem::file_size(fileName, error);
    if (error || size > maxXmlFileBytes) return false;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return false;
    // One byte more than the size seen, so that a file grown since is caught.
    std::string text(static_cast<size_t>(size) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return parseXmlText(std::move(text), document);
}

bool parseXmlText(std::string text, TiXmlDocument& document) {
    if (text.size() > maxXmlFileBytes) return false;
    normaliseNewlines(text);
    // TinyXML would take a UTF-8 byte order mark as the encoding; the game's
    // files are plain bytes, read the same way with or without it.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    if (!xmlNestingWithin(text, maxXmlNesting)) return false;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    return !document.Error() && document.FirstChildElement();
}

XmlWriteResult writeXmlFileReplacing(const TiXmlDocument& document, const std::string& fileName) {
    // Printed in memory first, by TinyXML's own file printer, so that the
    // bytes are the ones it would write and the size is known beforehand.
    char* printed = nullptr;
    size_t size = 0;
    FILE* memory = ::open_memstream(&printed, &size);
    if (!memory) return XmlWriteResult::failed;
    const bool whole = document.SaveFile(memory);
    const bool closed = std::fclose(memory) == 0;
    struct Free {
        void operator()(char* block) const { std::free(block); }
    };
    const std::unique_ptr<char, Free> owned(printed);
    if (!whole || !closed || !printed) return XmlWriteResult::failed;
    if (size > maxXmlFileBytes) return XmlWriteResult::tooLarge;
    std::string error;
    return writeFileAtomically(fileName, std::string_view(printed, size), 0666, error) ? XmlWriteResult::written
                                                                                       : XmlWriteResult::failed;
}

}  // namespace corvane
