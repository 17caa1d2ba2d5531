/*
 * Words the current errno, so call it before anything overwrites that.
 */
#include "FileCalls.h"

#include <cerrno>
#include <cstring>

namespace render::files {

std::string SystemReason() {
    return errno != 0 ? std::strerror(errno) : "write error";
}

} // namespace render::files
