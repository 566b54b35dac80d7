/*
 * Lists the charts found under one or more folders, either as an aligned text table or as a JSON
 * array, on the standard output. commandeListe parses the arguments, checks that every folder
 * exists and that the filter text parses, then scans each folder with BalayageDossiers. The scan
 * hands its entries over in batches through a callback, and only the entries the filter accepts
 * are kept. Readable charts are sorted first, by their search key and then by path, and unreadable
 * files follow. Both output builders use the same FiltreBibliotheque to show the given names a
 * chart was matched by.
 */
#include "calc/Cp1252.h"
#include "cli/Commandes.h"
#include "files/Bibliotheque.h"
#include "files/Chemins.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace num {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* Usage = "Usage : numerologie liste DOSSIER... [--json] [--filtre TEXTE]\n"
                              "Les sous-dossiers sont lus aussi, sur 6 niveaux au plus.\n";

// The current local date, which is given to the scan. tm_mon counts from 0 and tm_year from 1900,
// hence the two offsets.
DateCalc aujourdhui() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    return {tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900};
}

// The stamp is in nanoseconds, so only whole seconds are kept and the fraction is dropped. The ISO
// form is used for JSON and the day/month form for the table.
std::string dateModification(int64_t nanosecondes, bool iso) {
    const std::time_t t = static_cast<std::time_t>(nanosecondes / 1000000000);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char texte[32];
    std::strftime(texte, sizeof texte, iso ? "%Y-%m-%dT%H:%M:%S" : "%d/%m/%Y %H:%M", &tm);
    return texte;
}

// A cell of the table: on one line, whatever a file name holds, and no control character (C0, DEL or
// C1, which some terminals obey) reaches the terminal.
std::string cellule(std::string s) {
    // Text that is not valid UTF-8 is taken as cp1252 and converted, so the byte tests below only
    // ever see UTF-8.
    if (!EstUtf8(s)) s = cp1252VersUtf8(s);
    std::string sortie;
    sortie.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // This also catches newline, carriage return and tab, which keeps the cell on one line.
        if (c < 0x20 || c == 0x7F) {
            sortie += '?';
        } else if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(s[i + 1]) <= 0x9F) {
            // In UTF-8 the C1 range is C2 80..C2 9F, so both bytes are replaced by a single '?'.
            sortie += '?'; // U+0080..U+009F
            ++i;
        } else {
            sortie += static_cast<char>(c);
        }
    }
    return sortie;
}

// Width counted in code points: every byte that is not a UTF-8 continuation byte (10xxxxxx) counts
// as one. "Âge" counts 3, although it is 4 bytes. Wide or combining characters get no special
// treatment.
std::size_t largeur(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string date(int j, int m, int a) {
    char texte[32];
    // Zero-padded: day 5, month 3, year 987 gives "05/03/0987".
    std::snprintf(texte, sizeof texte, "%02d/%02d/%04d", j, m, a);
    return texte;
}

// "Martin Paul (Jacques)" when the filter found the chart by a given name the list does not show.
std::string nomAffiche(const FicheBibliotheque& f, const FiltreBibliotheque& filtre) {
    std::string nom = f.nom;
    const std::vector<std::string> caches = filtre.nomsCaches(f);
    // Hidden names {"Jacques", "Louis"} give "Martin Paul (Jacques, Louis)". With none, the name
    // is returned unchanged.
    for (std::size_t i = 0; i < caches.size(); ++i)
        nom += (i == 0 ? " (" : ", ") + caches[i] + (i + 1 == caches.size() ? ")" : "");
    return nom;
}

Json enJson(const FicheBibliotheque& f, const FiltreBibliotheque& filtre) {
    Json j;
    j["chemin"] = f.chemin;
    j["dossier"] = f.dossier;
    j["fichier"] = f.fichier;
    j["modification"] = dateModification(f.empreinte.modification, true);
    j["lisible"] = f.lisible;
    // An unreadable file carries only its location, date, flag and reason. The chart fields are
    // not emitted.
    if (!f.lisible) {
        j["raison"] = f.raison;
        return j;
    }
    j["nom"] = f.nom;
    // The key appears only when the filter matched given names that the name does not show.
    if (const auto caches = filtre.nomsCaches(f); !caches.empty()) j["nomsTrouves"] = caches;
    j["genre"] = TexteGenre(f.fiche.Genre);
    j["naissance"] = {f.fiche.JourNaiss, f.fiche.MoisNaiss, f.fiche.AnneeNaiss};
    j["age"] = f.age;
    j["cheminDeVie"] = f.cv;
    j["expression"] = f.expression;
    j["intime"] = f.intime;
    j["anneePersonnelle"] = f.ap;
    return j;
}

std::string enTexte(const std::vector<FicheBibliotheque>& fiches, const FiltreBibliotheque& filtre) {
    // The header row comes first, and its column count sizes the widths vector below.
    std::vector<std::vector<std::string>> lignes = {
        {"Nom", "Genre", "Naissance", "Âge", "CV", "Exp", "Int", "AP", "Dossier", "Modifié"}};
    std::string illisibles;
    for (const FicheBibliotheque& f : fiches) {
        // Unreadable files take no row; they are gathered for a section after the table.
        if (!f.lisible) {
            illisibles += "  " + cellule(f.chemin) + " : " + cellule(f.raison) + "\n";
            continue;
        }
        const FicheTheme& t = f.fiche;
        lignes.push_back({cellule(nomAffiche(f, filtre)), TexteGenre(t.Genre), date(t.JourNaiss, t.MoisNaiss, t.AnneeNaiss),
                          std::to_string(f.age), std::to_string(f.cv), std::to_string(f.expression),
                          std::to_string(f.intime), std::to_string(f.ap), cellule(f.dossier),
                          dateModification(f.empreinte.modification, false)});
    }
    // Each column's width is the largest code-point width in it, header included.
    std::vector<std::size_t> largeurs(lignes[0].size(), 0);
    for (const auto& l : lignes)
        for (std::size_t c = 0; c < l.size(); ++c)
            largeurs[c] = std::max(largeurs[c], largeur(l[c]));
    std::string texte;
    for (const auto& l : lignes) {
        std::string ligne;
        for (std::size_t c = 0; c < l.size(); ++c) {
            ligne += l[c];
            // Every column except the last is padded to its width plus two spaces. The last one is
            // left unpadded, so lines carry no trailing blanks.
            if (c + 1 < l.size()) ligne += std::string(largeurs[c] - largeur(l[c]) + 2, ' ');
        }
        texte += ligne + "\n";
    }
    if (!illisibles.empty()) texte += "\nFichiers illisibles :\n" + illisibles;
    return texte;
}

} // namespace

int commandeListe(int argc, char** argv) {
    if (const auto aide = Aide(argc, argv, Usage)) return *aide;
    std::vector<std::string> dossiers;
    bool json = false;
    std::string filtre;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--json") {
            json = true;
        } else if (a == "--filtre") {
            // --filtre as the last argument has no value and is refused as malformed input.
            if (i + 1 >= argc) {
                std::fprintf(stderr, "Valeur manquante après --filtre\n%s", Usage);
                return SortieEntree;
            }
            filtre = argv[++i];
        } else if (a.starts_with("-") && a.size() > 1) {
            std::fprintf(stderr, "Option inconnue : %s\n%s", argv[i], Usage);
            return SortieEntree;
        } else {
            dossiers.emplace_back(a);
        }
    }
    if (dossiers.empty()) {
        std::fprintf(stderr, "Dossier manquant\n%s", Usage);
        return SortieEntree;
    }
    for (const std::string& d : dossiers)
        if (!DossierExiste(d)) {
            std::fprintf(stderr, "Dossier introuvable : %s\n", d.c_str());
            return SortieEntree;
        }

    // The filter is parsed once, before any scan. Any error it reports refuses the command with
    // the input exit code. Each error is passed through cellule so that no control character
    // reaches the terminal.
    const FiltreBibliotheque selection(filtre);
    if (!selection.erreurs().empty()) {
        for (const std::string& e : selection.erreurs())
            std::fprintf(stderr, "%s\n", cellule(e).c_str());
        return SortieEntree;
    }
    const DateCalc date = aujourdhui();
    BalayageDossiers balayage;
    std::vector<FicheBibliotheque> fiches;
    for (const std::string& d : dossiers) {
        // Counts readable charts before filtering, so the warning below means the folder holds no
        // chart at all, not that the filter rejected them. It is only a warning and does not
        // change the exit code.
        int themes = 0;
        balayage.balaye(d, date, [&](std::vector<FicheBibliotheque>&& lot) {
            for (FicheBibliotheque& f : lot) {
                if (f.lisible) ++themes;
                // Accepted entries are moved out of the batch; rejected ones are dropped along
                // with it.
                if (selection.accepte(f)) fiches.push_back(std::move(f));
            }
        });
        if (themes == 0) std::fprintf(stderr, "aucun thème dans %s\n", cellule(d).c_str());
    }
    // Charts by name, then the files that are none.
    std::stable_sort(fiches.begin(), fiches.end(),
                     [](const FicheBibliotheque& a, const FicheBibliotheque& b) {
                         if (a.lisible != b.lisible) return a.lisible;
                         if (a.recherche != b.recherche) return a.recherche < b.recherche;
                         // A tie on the search key falls back to the path, so the order does not
                         // depend on the scan order.
                         return a.chemin < b.chemin;
                     });

    std::string sortie;
    if (json) {
        Json liste = Json::array();
        for (const FicheBibliotheque& f : fiches)
            liste.push_back(enJson(f, selection));
        // Two-space indentation. The replace handler substitutes invalid UTF-8 in strings (paths
        // may hold any bytes) instead of letting dump throw.
        sortie = liste.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    } else {
        sortie = enTexte(fiches, selection);
    }
    // A failed write gives SortieEchec.
    return EcritSortie(SortieStandard, sortie) ? SortieReussite : SortieEchec;
}

} // namespace num
