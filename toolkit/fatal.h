// The fatal-error report: a failure no screen handles ends the program with
// a DOS-style message ("File not found", "Permission denied", "Disk full",
// "Input past end of file" ...). Thrown anywhere, caught in each main().
#pragma once

#include <stdexcept>
#include <string>

namespace toolkit {

class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const std::string& message) : std::runtime_error(message) {}
};

// The DOS-style message for a C errno value (ENOENT -> "File not found",
// ENOTDIR -> "Path not found", EACCES/EPERM/EROFS -> "Permission denied",
// ENOSPC -> "Disk full", others -> "Device I/O error" with the system text).
std::string DosErrorMessage(int errnoValue);

// Throws FatalError with DosErrorMessage(errnoValue).
[[noreturn]] void ThrowDosError(int errnoValue);

// The message for a name that leads to something other than a file or a
// folder (a pipe, a device, a socket): such things are never read or
// written as files, since reading a pipe waits for a writer forever.
inline constexpr char kNotRegularFileMessage[] = "Not a regular file";
[[noreturn]] void ThrowNotRegularFile();

}  // namespace toolkit
