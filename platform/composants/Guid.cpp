/*
 * Formats a Guid as upper-case braced text: donnees1 to donnees3 as 8, 4 and 4 digits, then
 * donnees4 as 2 and 6 bytes.
 */
#include "Guid.h"

#include <cstdio>

namespace comp {

std::string Guid::texte() const {
    // 38 characters plus the terminator fit in 40.
    char tampon[40];
    std::snprintf(tampon, sizeof tampon, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(donnees1), static_cast<unsigned>(donnees2),
                  static_cast<unsigned>(donnees3), donnees4[0], donnees4[1], donnees4[2], donnees4[3],
                  donnees4[4], donnees4[5], donnees4[6], donnees4[7]);
    return tampon;
}

} // namespace comp
