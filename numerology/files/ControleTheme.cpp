/*
 * Checks a chart file before use. LitThemeControle reads it with the platform reader, requires
 * exactly TailleFiche bytes and decodes it. It then asks RefusTheme, which rejects an unknown
 * kind, control characters in the names, and whatever the entry validation refuses. Each failure
 * comes with a state and a French reason.
 */
#include "files/ControleTheme.h"

#include "calc/Cp1252.h"
#include "files/CodecTheme.h"
#include "files/ValideSaisie.h"
#include "platform/composants/LectureFichier.h"

#include <algorithm>
#include <sys/stat.h>

namespace num {

std::optional<std::string> RefusTheme(const FicheTheme& fiche) {
    if (fiche.Genre != GenrePersonne && fiche.Genre != GenreSimplifie && fiche.Genre != GenreSociete)
        return "genre " + std::to_string(fiche.Genre) +
               " inconnu (0 personne, 2 saisie simplifiée, -1 société)";
    // The entry window's boxes hold no line break or other control character; a chart made elsewhere
    // may, and they would reach the documents raw.
    const std::size_t noms = fiche.Genre == GenreSociete ? 1 : fiche.Noms.size(); // a company has one name
    // Only the names the kind uses are checked; a company's other name fields are never looked at.
    for (std::size_t k = 0; k < noms; ++k) {
        const std::string& nom = fiche.Noms[k];
        if (std::any_of(nom.begin(), nom.end(), [](char c) {
                const auto u = static_cast<unsigned char>(c);
                return u < 0x20 || u == 0x7F;
            }))
            return k == 0 ? std::string("caractère de contrôle dans le nom")
                          : "caractère de contrôle dans le prénom " + std::to_string(k);
    }
    // The record is turned back into the texts the entry window would hold, so that files made
    // elsewhere go through the same validation; the names are converted back to UTF-8 for it.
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
    // Validation works on a copy, so the record passed in is never handed to it.
    FicheTheme copie = fiche;
    const auto r = ValideSaisie(champs, copie);
    if (!r) return std::nullopt;
    // The field tells which date failed. Index 0 is the birth date, or the creation date for a
    // company; index 1 is the reference date.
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

LectureTheme LitThemeControle(const std::string& chemin) {
    LectureTheme l;
    std::string octets;
    // One byte more than a record tells a longer file from a whole one.
    switch (comp::LitFichierRegulier(chemin, octets, static_cast<std::size_t>(TailleFiche) + 1)) {
    case comp::Lecture::Absent:
        l.etat = EtatLecture::Absent;
        l.raison = "fichier introuvable";
        return l;
    case comp::Lecture::PasRegulier:
        l.etat = EtatLecture::PasRegulier;
        l.raison = "pas un fichier ordinaire";
        return l;
    case comp::Lecture::Illisible:
        l.etat = EtatLecture::Illisible;
        l.raison = "fichier illisible";
        return l;
    case comp::Lecture::Lue:
        break;
    }
    if (octets.size() != static_cast<std::size_t>(TailleFiche)) {
        long long taille = static_cast<long long>(octets.size());
        struct stat st {};
        // Only an over-long file needs stat: the read stopped at TailleFiche + 1 bytes, so the
        // true size comes from the file system. If stat fails, the reported size is TailleFiche +
        // 1.
        if (octets.size() > static_cast<std::size_t>(TailleFiche) && ::stat(chemin.c_str(), &st) == 0)
            taille = static_cast<long long>(st.st_size);
        l.etat = EtatLecture::Taille;
        l.raison = std::to_string(taille) + " octets au lieu de " + std::to_string(TailleFiche);
        return l;
    }
    // With exactly TailleFiche bytes, every field of the default record in l is overwritten.
    DecodeTheme(octets, l.fiche);
    if (auto refus = RefusTheme(l.fiche)) {
        l.etat = EtatLecture::Refuse;
        l.raison = std::move(*refus);
        return l;
    }
    l.etat = EtatLecture::Lu;
    return l;
}

} // namespace num
