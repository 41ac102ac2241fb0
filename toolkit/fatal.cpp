// DOS-style messages for host errors.
#include "toolkit/fatal.h"

#include <cerrno>
#include <cstring>

namespace toolkit {

// Maps errno values to fixed DOS-style texts, with several codes sharing one text; any unlisted
// value falls to the default, which wraps the system's strerror wording.
std::string DosErrorMessage(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return "File not found";
    case ENOTDIR:
      return "Path not found";
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return "Permission denied";
    // Out-of-space conditions (including a quota, where the platform defines EDQUOT, and a file
    // too large) all read as "Disk full".
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
      return "Disk full";
    case EMFILE:
    case ENFILE:
      return "Too many files";
    case EEXIST:
      return "File already exists";
    case ENAMETOOLONG:
    case EINVAL:
      return "Bad file name";
    case EISDIR:
    case EBUSY:
      return "Path/File access error";
    default:
      return std::string("Device I/O error (") + std::strerror(errnoValue) + ")";
  }
}

// Never returns normally; the message always comes from DosErrorMessage.
void ThrowDosError(int errnoValue) {
  throw FatalError(DosErrorMessage(errnoValue));
}

void ThrowNotRegularFile() {
  throw FatalError(kNotRegularFileMessage);
}

}  // namespace toolkit
