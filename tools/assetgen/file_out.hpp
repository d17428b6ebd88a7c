// Writing a finished file: every byte is checked on its way to the disk, so a full
// disk or a refused write is an error with the system's reason, never a truncated
// file reported as made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Write bytes to path, replacing what is there. On failure returns false and, when
// error is given, sets it to the system's reason ("No space left on device").
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
               std::string* error = nullptr);

}  // namespace assetgen
