// The application's private data folder and whole-file access inside it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct WriteResult {
    bool ok = false;
    std::string error;  // why it failed, for the log
};

class Storage {
public:
    // $XDG_DATA_HOME/quillmoor, else ~/.local/share/quillmoor, unless set (--data-dir). Empty
    // when there is none (neither variable set): nothing can be kept, and callers must not join
    // file names onto it.
    static std::string persistentDataPath();
    static void setPersistentDataPath(std::string path);

    static bool exists(const std::string& path);
    static bool createFolder(const std::string& path);  // with parents; true if it exists after
    static std::optional<std::string> readFile(const std::string& path);
    // None when there is no regular file at the path.
    static std::optional<std::uintmax_t> fileSize(const std::string& path);
    // Replaces the file as a whole: written to a temporary file beside it, flushed to disk, then
    // renamed over the old one, so a crash leaves either the old or the new file, never half.
    static WriteResult writeFileAtomic(const std::string& path, const std::string& contents);
    static bool removeFile(const std::string& path);
    // Renames, replacing an existing target.
    static bool moveFile(const std::string& from, const std::string& to);

    // Tests: called after the temporary file is flushed and before the rename; returning false
    // simulates a crash at that moment (the write stops there and reports failure).
    static void setBeforeRenameHook(std::function<bool(const std::string& tempPath)> hook);

    // Told the path of every file writeFileAtomic has replaced (the browser build copies the data
    // folder into the page's lasting storage then); empty to stop.
    static void setAfterWriteListener(std::function<void(const std::string& path)> listener);
};

}  // namespace platform
