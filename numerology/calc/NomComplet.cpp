/*
 * Turns a chart's stored name fields into display strings. Each field first goes through NomRogne,
 * so a field that starts with NUL counts as empty. NomComplet then pads the names and joins them
 * with " * ", and NomUsuel joins them with one blank.
 */
#include "calc/NomComplet.h"

#include "calc/Lettres.h"

namespace num {

std::string NomRogne(std::string_view nom) {
    // A leading NUL empties the field before Rogne sees it, so whatever follows the NUL is
    // ignored.
    if (!nom.empty() && nom.front() == '\0') return {};
    return std::string(Rogne(nom));
}

std::string NomComplet(int16_t largeur, const FicheTheme& fiche) {
    std::string nom = NomRogne(fiche.Noms[0]);
    std::string prenom = NomRogne(fiche.Noms[1]);
    const bool avecPrenom = !prenom.empty() && fiche.Genre != GenreSociete;
    if (largeur > 0) {
        const auto l = static_cast<std::size_t>(largeur);
        // Padding only lengthens a name. A name longer than largeur is kept whole, so the result
        // can be wider than asked.
        if (nom.size() < l) nom.resize(l, ' ');
        if (prenom.size() < l) prenom.resize(l, ' ');
    }
    if (avecPrenom) return prenom + " * " + nom;
    return nom;
}

std::string NomUsuel(const FicheTheme& fiche) {
    const std::string nom = NomRogne(fiche.Noms[0]);
    const std::string prenom = fiche.Genre == GenreSociete ? std::string() : NomRogne(fiche.Noms[1]);
    if (prenom.empty() || nom.empty()) return prenom + nom;
    return prenom + " " + nom;
}

} // namespace num
