/*
 * Reads a whole file into memory and replaces a whole file on disk, reporting failures through a
 * bool or nullopt plus an error text. Reading takes the size first, checks it against the limit,
 * and then demands exactly that many bytes. Writing fills a side file next to the target, renames
 * it over the target and finally syncs the folder, so the target's name leads to either the old or
 * the new content.
 */
#include "platform/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                        std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    if (size > maxBytes) {
        error = file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    // Binary mode keeps the bytes untranslated, so the count read can match the size taken above.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read (cannot be opened)";
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(size), '\0');
    // A file that shrank or grew since its size was taken is refused rather than cut.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())) ||
        in.peek() != std::ifstream::traits_type::eof()) {
        error = file.string() + ": cannot be read (it changed while being read)";
        return std::nullopt;
    }
    return text;
}

bool WriteTextFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error) {
    const std::filesystem::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = temp.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0;  // a side file left by a crash may have had another mode
    // A write may take only part of the text, so the loop goes on from the bytes done; an
    // interrupted call is retried, and a result of 0 counts as failure. Empty text skips the loop
    // and still yields an empty file.
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    ok = ok && ::fsync(fd) == 0;
    // Close comes first in the expression so that the descriptor is released even when an earlier
    // step failed.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) {
        error = file.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

// A rename is a change to the folder's own entries, which syncing the file does not cover.
void SyncFolder(const std::filesystem::path& folder) {
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace engine
