#pragma once

#include "calc/Calendrier.h"
#include "calc/FicheTheme.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace num {

// What tells a file that changed from one that did not, without reading it.
struct EmpreinteFichier {
    int64_t modification = 0; // nanoseconds since 1970
    int64_t taille = -1;
    uint64_t inode = 0;
    bool operator==(const EmpreinteFichier&) const = default;
};

// One chart file of the library: its record and the numbers the list shows, or why it cannot be used.
struct FicheBibliotheque {
    std::string chemin;  // full path
    std::string dossier; // with the trailing "/"
    std::string fichier;
    EmpreinteFichier empreinte;
    bool lisible = false;
    std::string raison; // why the file is not a usable chart (French); "" when lisible

    FicheTheme fiche;
    std::string nom;       // surname and first given name (UTF-8); the file name when not lisible
    std::string recherche; // the names and the file name in capitals without accents, for the filter
    int32_t age = 0;       // today
    int32_t cv = 0;        // Chemin de Vie
    int32_t expression = 0;
    int32_t intime = 0;
    int32_t ap = 0; // Année Personnelle of the current year
};

// "personne", "saisie simplifiée", "société".
std::string TexteGenre(int16_t genre);

// Reads and computes one file, as of the day given.
FicheBibliotheque LitFicheBibliotheque(const std::string& chemin, const DateCalc& aujourdhui);

// The entries of a folder whose names end in ".num" (any case), whatever they are (a folder or a FIFO so
// named included), sorted by name. Hidden files are left out.
std::vector<std::string> FichiersNum(const std::string& dossier);

// How many levels of subfolders the library reads under a folder (one folder per year, then per client).
inline constexpr int ProfondeurBibliotheque = 6;

// The full paths of the FichiersNum of a folder and of its subfolders down to profondeur levels, each
// folder's files before those of its subfolders. Hidden folders are left out; a folder reached twice (a
// symbolic link that loops) is read once.
std::vector<std::string> CheminsNum(const std::string& dossier, int profondeur = ProfondeurBibliotheque);

// The empreinte of a path as it stands; taille -1 when nothing is there.
EmpreinteFichier EmpreinteDe(const std::string& chemin);

// Reads the chart files of folders (and of their subfolders) and remembers what it read, so that reading a folder again only
// reads the files added or changed since, and tells the ones gone.
class BalayageDossiers {
public:
    // The files read are handed in lots of at most tailleLot, as they are read; returns the paths that
    // were there last time and are gone. arret, when given, is asked between files: true stops the reading.
    std::vector<std::string> balaye(const std::string& dossier, const DateCalc& aujourdhui,
                                    const std::function<void(std::vector<FicheBibliotheque>&&)>& parLot,
                                    std::size_t tailleLot = 256, const std::function<bool()>& arret = {});
    // Forgets a folder: its next reading reads every file again.
    void oublie(const std::string& dossier);
    // A file never listed (the program's own copy of the current chart).
    void ignore(const std::string& chemin) { m_ignores.push_back(chemin); }

private:
    std::vector<std::string> m_ignores;
    std::map<std::string, std::map<std::string, EmpreinteFichier>> m_vus; // by folder, by path
};

// The filter of the list: words that must all occur in the names or the file name (case, accents,
// apostrophes and hyphens ignored), and terms cle:valeur or cle:min-max on the numbers (cv, exp, int, ap, age, jour, mois, annee)
// or the kind (genre:personne, genre:simplifiee, genre:societe, or their beginning).
class FiltreBibliotheque {
public:
    FiltreBibliotheque() = default;
    explicit FiltreBibliotheque(const std::string& texte); // UTF-8
    bool accepte(const FicheBibliotheque& f) const;
    bool vide() const { return m_mots.empty() && m_termes.empty() && m_genres.empty(); }
    // The terms not understood, one French sentence each ("cv:abc", "foo:3"); no chart meets them.
    const std::vector<std::string>& erreurs() const { return m_erreurs; }
    // The names of a chart that the list does not show (the given names after the first) and that the
    // words of the filter found, as written in the chart (UTF-8).
    std::vector<std::string> nomsCaches(const FicheBibliotheque& f) const;

private:
    enum class Cle { Cv, Exp, Int, Ap, Age, Jour, Mois, Annee };
    struct Terme {
        Cle cle;
        int64_t min, max;
    };
    std::vector<std::string> m_mots; // cp1252, in capitals without accents
    std::vector<Terme> m_termes;
    std::vector<std::string> m_genres; // beginnings of kinds
    bool m_impossible = false;         // a term that no chart can meet (cv:x)
    std::vector<std::string> m_erreurs;
};

// The folders a user adds to the library, one per line in a UTF-8 text file; a missing or unreadable
// file gives none. Folders are returned with their trailing "/", without repetitions.
std::vector<std::string> LitDossiersBibliotheque(const std::string& fichier);
// Written whole or not at all; false with the system's reason otherwise.
bool EcritDossiersBibliotheque(const std::string& fichier, const std::vector<std::string>& dossiers,
                               std::string& erreur);

// The name of that file in the user's data folder.
inline constexpr const char* FichierDossiersBibliotheque = "Bibliotheque.Dat";

} // namespace num
