#pragma once

#include "Guid.h"
#include "Resultat.h"

#include <cstdint>

namespace comp {

// The base of every interface: asking for another interface of the same object, and the reference
// count. An object dies when its last reference is released; nobody deletes it directly.
class Inconnu {
public:
    // On success *objet holds the interface asked for, with one more reference; otherwise null.
    virtual HRes interroger(const Guid& iid, void** objet) = 0;
    virtual std::uint32_t ajouterRef() = 0;
    virtual std::uint32_t liberer() = 0;

protected:
    ~Inconnu() = default;
};

} // namespace comp
