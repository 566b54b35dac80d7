/*
 * Streams the stored characters through their view, stopping at the held length.
 */
#include "calc/TexteCourt.h"

#include <ostream>

namespace num {

std::ostream& operator<<(std::ostream& o, const TexteCourt& t) {
    return o << t.vue();
}

} // namespace num
