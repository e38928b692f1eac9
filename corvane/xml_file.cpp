#include "corvane/xml_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "corvane/xml_nesting.h"

namespace corvane {

namespace {

BeforeReplaceHook beforeReplace = nullptr;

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
    if (text.size() > maxXmlFileBytes) return false;

    normaliseNewlines(text);
    // TinyXML would take a UTF-8 byte order mark as the encoding; the game's
    // files are plain bytes, read the same way with or without it.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    if (!xmlNestingWithin(text, maxXmlNesting)) return false;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    return !document.Error() && document.FirstChildElement();
}

namespace {

// New files get the usual permissions; a replaced file keeps its own.
mode_t modeFor(const std::string& fileName) {
    struct stat existing {};
    if (::stat(fileName.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

XmlWriteResult writeXmlFileReplacing(const TiXmlDocument& document, const std::string& fileName) {
    const std::filesystem::path target(fileName);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";  // mkstemp makes it unique
    std::string temporary = (folder / hidden).string();
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return XmlWriteResult::failed;
    FILE* file = ::fdopen(descriptor, "w");
    if (!file) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return XmlWriteResult::failed;
    }
    bool written = document.SaveFile(file);
    written = std::fflush(file) == 0 && written && !std::ferror(file);
    const long size = std::ftell(file);
    const bool tooLarge = size < 0 || static_cast<uintmax_t>(size) > maxXmlFileBytes;
    written = ::fchmod(descriptor, modeFor(fileName)) == 0 && written;
    written = !tooLarge && ::fsync(descriptor) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (written && beforeReplace && !beforeReplace()) return XmlWriteResult::failed;
    if (!written || std::rename(temporary.c_str(), fileName.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return tooLarge ? XmlWriteResult::tooLarge : XmlWriteResult::failed;
    }
    return XmlWriteResult::written;
}

void setBeforeReplaceHook(BeforeReplaceHook hook) { beforeReplace = hook; }

}  // namespace corvane
