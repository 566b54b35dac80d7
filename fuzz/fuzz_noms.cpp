// A .noms file of any bytes: what is read is valid, at most eight variants, and comes back the same
// once written and read again.
#include "Commun.h"

#include "files/FichierNoms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    const num::LectureNoms l = num::LitTexteNoms(octets);
    fuzz::Exige(l.variantes.size() <= static_cast<std::size_t>(num::MaxVariantes), "plus de huit variantes");
    fuzz::Exige(l.complet == l.raison.empty(), "raison sans faute");
    const num::LectureNoms relu = num::LitTexteNoms(num::TexteNoms(l.variantes));
    fuzz::Exige(relu.complet && relu.variantes == l.variantes, "aller et retour");
    return 0;
}
