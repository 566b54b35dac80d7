#pragma once

#include <array>
#include <string>

namespace num {

// One spelling of a name to compare: a person's surname and given names, or a company's name. Texts are
// UTF-8, as typed.
struct VarianteNom {
    bool societe = false;
    std::string nom;
    std::array<std::string, 6> prenoms{};

    // Nothing typed at all (blanks only).
    bool vide() const;
    // "NOM Prénom1 Prénom2", the name as a heading shows it.
    std::string libelle() const;

    bool operator==(const VarianteNom&) const = default;
};

} // namespace num
