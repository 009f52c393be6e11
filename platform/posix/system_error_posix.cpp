/*
 * Words errno values through strerror; LastSystemErrorText must run before another call changes
 * errno.
 */
#include "platform/system_error.h"

#include <cerrno>
#include <cstring>

namespace linkhaul {

std::string SystemErrorText(unsigned long code) { return std::strerror(static_cast<int>(code)); }

std::string LastSystemErrorText() { return SystemErrorText(static_cast<unsigned long>(errno)); }

}  // namespace linkhaul
