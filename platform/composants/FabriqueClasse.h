#pragma once

#include "Inconnu.h"

namespace comp {

// What a library hands out for one of its classes: it makes the objects. A lock keeps the library
// loaded even when no object is alive.
class FabriqueClasse : public Inconnu {
public:
    // exterieur is for aggregation, which our classes refuse (it must be null).
    virtual HRes creerInstance(Inconnu* exterieur, const Guid& iid, void** objet) = 0;
    virtual HRes verrouiller(bool verrou) = 0;

protected:
    ~FabriqueClasse() = default;
};

} // namespace comp
