#include "file_out.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace assetgen {

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
               std::string* error) {
    auto fail = [&](int err) {
        if (error != nullptr) *error = std::strerror(err);
        return false;
    };
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return fail(errno);
    // Buffered writes may only fail at the flush or the close: each step is checked.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool flushed = written && std::fflush(f) == 0 && std::ferror(f) == 0;
    const int err = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !flushed) return fail(err != 0 ? err : EIO);
    if (!closed) return fail(errno != 0 ? errno : EIO);
    return true;
}

}  // namespace assetgen
