#include "calc/Cp1252.h"
#include "cli/Commandes.h"
#include "files/CodecTheme.h"
#include "files/ValideSaisie.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace num {

namespace {

constexpr std::uintmax_t TailleTheme = 374;

// Why the entry window would refuse this chart, or nothing when it would take it.
std::optional<std::string> refus(const FicheTheme& fiche) {
    if (fiche.Genre != GenrePersonne && fiche.Genre != GenreSimplifie && fiche.Genre != GenreSociete)
        return "genre " + std::to_string(fiche.Genre) +
               " inconnu (0 personne, 2 saisie simplifiée, -1 société)";
    // The entry window's boxes hold no line break or other control character; a chart made elsewhere
    // may, and they would reach the document raw.
    const std::size_t noms = fiche.Genre == GenreSociete ? 1 : fiche.Noms.size(); // a company has one name
    for (std::size_t k = 0; k < noms; ++k) {
        const std::string& nom = fiche.Noms[k];
        if (std::any_of(nom.begin(), nom.end(), [](char c) {
                const auto u = static_cast<unsigned char>(c);
                return u < 0x20 || u == 0x7F;
            }))
            return k == 0 ? std::string("caractère de contrôle dans le nom")
                          : "caractère de contrôle dans le prénom " + std::to_string(k);
    }
    ChampsSaisie champs;
    champs.typeSaisie = fiche.Genre;
    champs.jour = {std::to_string(fiche.JourNaiss), std::to_string(fiche.JourRef)};
    champs.mois = {std::to_string(fiche.MoisNaiss), std::to_string(fiche.MoisRef)};
    champs.annee = {std::to_string(fiche.AnneeNaiss), std::to_string(fiche.AnneeRef)};
    if (fiche.Genre == GenreSociete)
        champs.nomSociete = cp1252VersUtf8(fiche.Noms[0]);
    else
        champs.nom = cp1252VersUtf8(fiche.Noms[0]);
    for (std::size_t k = 0; k < champs.prenoms.size(); ++k) {
        champs.prenoms[k] = cp1252VersUtf8(fiche.Noms[k + 1]);
        champs.prenomVisible[k] = true;
    }
    FicheTheme copie = fiche;
    const auto r = ValideSaisie(champs, copie);
    if (!r) return std::nullopt;
    switch (r->champ) {
    case Champ::Jour0:
    case Champ::Mois0:
    case Champ::Annee0:
        return (fiche.Genre == GenreSociete ? "date de création : " : "date de naissance : ") + r->message;
    case Champ::Jour1:
    case Champ::Mois1:
    case Champ::Annee1:
        return "date de référence : " + r->message;
    default:
        return r->message;
    }
}

} // namespace

bool LitThemeValide(const std::string& chemin, FicheTheme& fiche) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(chemin, ec)) {
        std::fprintf(stderr, "Fichier introuvable : %s\n", chemin.c_str());
        return false;
    }
    const std::uintmax_t taille = std::filesystem::file_size(chemin, ec);
    FicheTheme lue;
    if (ec || !LitFichierTheme(chemin, lue)) {
        std::fprintf(stderr, "Fichier illisible : %s\n", chemin.c_str());
        return false;
    }
    std::optional<std::string> pourquoi;
    if (taille != TailleTheme)
        pourquoi = std::to_string(taille) + " octets au lieu de " + std::to_string(TailleTheme);
    else
        pourquoi = refus(lue);
    if (pourquoi) {
        std::fprintf(stderr, "%s n'est pas un thème numérologique valide : %s\n", chemin.c_str(),
                     pourquoi->c_str());
        return false;
    }
    fiche = lue;
    return true;
}

} // namespace num
