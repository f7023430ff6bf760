/*
 * Copies files and forces them to disk through POSIX calls, reporting failure only as false.
 * CopyBytes passes each block it reads to WriteAll.
 */
#include "platform/store/DurableFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write may accept less than asked: 40000 of 65536 bytes leaves 25536 for the next round.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool SyncToDisk(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool CopyBytes(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = out >= 0;
    char buffer[1 << 16];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero is the end of the file, the only successful way out of the loop.
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = WriteAll(out, buffer, static_cast<size_t>(n));
    }
    // A delayed write error may surface only at close, so its result counts. It stands first so
    // that it also runs after a failure.
    if (out >= 0) ok = ::close(out) == 0 && ok;
    ::close(in);
    return ok;
}

}  // namespace engine
