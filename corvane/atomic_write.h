#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

// The one way the programs replace a file the player keeps (settings, saved
// matches, the autosave, maps): a reader, or the next start after a crash,
// finds the old file or the whole new one, never a part.

namespace corvane {

// Writes `text` to a new file beside the target, flushes it to the disk and
// renames it over the target. When `path` is a symbolic link (or a chain of
// them) the target is the file it leads to: that file changes and the link
// stays, as editors do; a link to no file yet makes that file. A replaced
// file keeps its permissions; a new one gets `newFileMode` less the umask.
// False, with the reason, when the target was not replaced; no temporary
// file is left behind then.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view text, mode_t newFileMode,
                         std::string& error);

// The file that writing `path` replaces: `path` itself, or the end of its
// chain of symbolic links. Empty, with the reason, for a loop of links.
std::filesystem::path fileBehindLinks(const std::filesystem::path& path, std::string& error);

// For tests of a kill half way: called after the new file is written and
// before it is renamed; answering false stops there as a killed program
// would, leaving the new file unrenamed. None (the default) goes on.
using BeforeReplaceHook = bool (*)();
void setBeforeReplaceHook(BeforeReplaceHook hook);

}  // namespace corvane
