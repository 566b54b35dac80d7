// The practitioner's file of any bytes: every value read is one line without control characters, and
// the block comes back the same once written and read again.
#include "Commun.h"

#include "texts/Praticien.h"

namespace {

bool uneLigne(const std::string& valeur) {
    for (const unsigned char c : valeur)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    const num::Praticien p = num::Praticien::LitTexte(octets);
    for (const std::string* v :
         {&p.nom, &p.adresse, &p.telephone, &p.courriel, &p.site, &p.signature, &p.logo})
        fuzz::Exige(uneLigne(*v), "caractère de contrôle dans une valeur");
    fuzz::Exige(num::Praticien::LitTexte(p.Texte()) == p, "aller et retour");
    return 0;
}
