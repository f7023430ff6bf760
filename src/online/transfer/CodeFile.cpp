/*
 * Replaces a file by filling a side file next to it and renaming that over the target, so the old
 * text stays until the new one is complete. The steps run in a fixed order, and after a failure
 * the later ones are skipped, apart from closing and removing the side file. Reading checks the
 * size before it allocates.
 */
#include "online/transfer/CodeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"

bool CodeFile::Write(const std::filesystem::path& file, std::string_view text) {
    const std::filesystem::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Error("CodeFile: cannot write " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = true;
    // One write may take only part of the text, so the loop goes on from done; a call interrupted
    // by a signal is repeated.
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // Synced before the rename, or a crash could leave the real name on incomplete data.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even when ok is already false.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) {
        engine::Log::Error("CodeFile: cannot write " + file.string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(file.parent_path());  // the rename itself lasts only then
    return true;
}

void CodeFile::SyncFolder(const std::filesystem::path& folder) {
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::optional<std::string> CodeFile::Read(const std::filesystem::path& file, size_t limit) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        if (error != std::errc::no_such_file_or_directory)
            engine::Log::Error("CodeFile: cannot read " + file.string() + ": " + error.message());
        return std::nullopt;
    }
    if (size > limit) {
        engine::Log::Error("CodeFile: " + file.string() + " is larger than a progress code can be");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        engine::Log::Error("CodeFile: cannot read " + file.string());
        return std::nullopt;
    }
    return text;
}
