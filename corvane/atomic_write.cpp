/*
 * Replaces a file by writing the new content to a temporary file in the same folder and renaming
 * that over the target. writeFileAtomically finds the target through fileBehindLinks, then writes,
 * sets the mode, syncs and closes, and renames only when each of these succeeded. A failure comes
 * back as false with a text naming the path concerned. The one state shared between calls is the
 * hook asked just before the rename.
 */
#include "corvane/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace corvane {

namespace {

namespace fs = std::filesystem;

BeforeReplaceHook beforeReplace = nullptr;

// The kernel's own limit on links followed in one path.
constexpr int maxLinksFollowed = 40;

std::string systemError(int code) { return std::generic_category().message(code); }

bool writeAll(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        // write may take fewer bytes than asked, so the loop goes on from `done`; an interrupted
        // call is tried again.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

mode_t modeFor(const fs::path& target, mode_t newFileMode) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    // The umask can only be read by setting it, so it is put back at once. A mode of 0666 with a
    // mask of 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return newFileMode & ~mask;
}

}  // namespace

fs::path fileBehindLinks(const fs::path& path, std::string& error) {
    fs::path at = path;
    // Looks at up to 41 paths, so the end of a chain of 40 links is still found.
    for (int followed = 0; followed <= maxLinksFollowed; ++followed) {
        std::error_code status;
        if (!fs::is_symlink(fs::symlink_status(at, status))) return at;
        std::error_code reading;
        const fs::path next = fs::read_symlink(at, reading);
        if (reading) {
            error = reading.message() + " (" + at.string() + ")";
            return {};
        }
        // A relative link is read from the folder the link is in.
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    error = systemError(ELOOP) + " (" + path.string() + ")";
    return {};
}

bool writeFileAtomically(const fs::path& path, std::string_view text, mode_t newFileMode, std::string& error) {
    const fs::path target = fileBehindLinks(path, error);
    if (target.empty()) return false;
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // Hidden, and unique so that two programs never write the same one.
    std::string name = ".";
    name.append(target.filename().string()).append(".XXXXXX");
    std::string temporary = (folder / name).string();
    // mkostemp puts the real name into `temporary`, which the rename and the unlinks then use.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = systemError(errno) + " (" + folder.string() + ")";
        return false;
    }
    // mkostemp makes the file readable by its owner only, so the mode is set here. The sync must
    // come before the rename, or a crash could leave the new name on unwritten data.
    bool written = writeAll(fd, text) && ::fchmod(fd, modeFor(target, newFileMode)) == 0 && ::fsync(fd) == 0;
    // Kept now because close may change errno.
    int failure = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (!written) {
        error = systemError(failure) + " (" + temporary + ")";
        ::unlink(temporary.c_str());
        return false;
    }
    if (beforeReplace && !beforeReplace()) {
        error = "stopped before the rename";
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = systemError(errno) + " (" + target.string() + ")";
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

void setBeforeReplaceHook(BeforeReplaceHook hook) { beforeReplace = hook; }

}  // namespace corvane
