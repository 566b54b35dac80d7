/*
 * Compares up to AtelierNoms::Max spellings of a name for one birth date and prints the comparison
 * as JSON. commandeNoms splits the typed date and turns each name argument into a VarianteNom,
 * refusing characters a chart could not store. It then hands the variants to AtelierNoms, whose
 * checks of the date and names run before the birth date is set. The short texts come from
 * Textes.Rtf in --dossier or in the program's folder, and that file is checked for readability
 * first. Each computed column becomes JSON through colonne, and the best variants are listed by
 * their number counted from 1.
 */
#include "calc/Cp1252.h"
#include "cli/Commandes.h"
#include "files/Texte.h"
#include "platform/Dossiers.h"
#include "texts/AtelierNoms.h"
#include "texts/LecteurSections.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace num {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* Usage = "Usage : numerologie noms --naissance JJ/MM/AAAA \"NOM Prénom1 Prénom2\" "
                              "[\"NOM2 Prénom\"...] [--societe] [--dossier DOSSIER]\n";

// Splits on whitespace. Runs of spaces give no empty words, and blank input gives an empty vector.
std::vector<std::string> mots(std::string_view s) {
    std::vector<std::string> r;
    std::istringstream in{std::string(s)};
    for (std::string m; in >> m;)
        r.push_back(m);
    return r;
}

// "NOM Prénom1 Prénom2": the first word is the surname; "de la Tour, Jean Paul": the surname is what
// stands before the comma.
bool variante(const std::string& arg, bool societe, VarianteNom& v, std::string& erreur) {
    // Reset, so nothing from an earlier use of v remains.
    v = VarianteNom{};
    v.societe = societe;
    // A company name is kept whole as the surname, trimmed, with no given names.
    if (societe) {
        v.nom = Trim(arg);
        return true;
    }
    std::vector<std::string> prenoms;
    const std::size_t virgule = arg.find(',');
    // Only the first comma splits: "de la Tour, Jean Paul" gives surname "de la Tour" and given
    // names {"Jean", "Paul"}.
    if (virgule != std::string::npos) {
        v.nom = Trim(arg.substr(0, virgule));
        prenoms = mots(arg.substr(virgule + 1));
    } else {
        prenoms = mots(arg);
        // A blank argument leaves the surname empty, which the caller then refuses through vide().
        if (!prenoms.empty()) {
            v.nom = prenoms.front();
            prenoms.erase(prenoms.begin());
        }
    }
    // More given names than v.prenoms can hold are refused, not cut.
    if (prenoms.size() > v.prenoms.size()) {
        erreur = "Six prénoms au plus : " + arg;
        return false;
    }
    for (std::size_t k = 0; k < prenoms.size(); ++k)
        v.prenoms[k] = prenoms[k];
    return true;
}

// Why a name typed in the terminal could not stand in a chart, as the chart reader says it of a name read
// from a file: a control character, or a character the charts' code page cannot hold (it would be
// computed as "?"). "" when it can.
std::string refusCaracteres(std::string_view utf8, const std::string& champ) {
    // The whole text is checked first, so the decoding loop can trust each lead byte and the
    // continuation bytes that follow it.
    if (!EstUtf8(utf8)) return "caractère illisible dans " + champ + " (texte qui n'est pas en UTF-8)";
    for (std::size_t i = 0; i < utf8.size();) {
        const auto o = static_cast<unsigned char>(utf8[i]);
        // The sequence length comes from the lead byte: below 0x80 one byte, below 0xE0 two, below
        // 0xF0 three, otherwise four.
        const std::size_t n = o < 0x80 ? 1 : o < 0xE0 ? 2 : o < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte (for n = 2, 0xFF >> 3 = 0x1F). For
        // example, "é" is C3 A9: (0x03 << 6) | 0x29 = 0xE9.
        char32_t c = n == 1 ? o : o & (0xFF >> (n + 1));
        for (std::size_t k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // C1 controls too: cp1252 keeps the five it leaves undefined as such.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return "caractère de contrôle dans " + champ;
        // A negative result means the code point has no cp1252 byte. The message quotes the
        // character as it was typed.
        if (unicodeVersCp1252(c) < 0)
            return "caractère «\u00A0" + std::string(utf8.substr(i, n)) +
                   "\u00A0» hors du jeu de caractères des thèmes dans " + champ;
        i += n;
    }
    return {};
}

std::string refusCaracteres(const VarianteNom& v) {
    std::string refus = refusCaracteres(v.nom, "le nom");
    // Stops at the first refusal, checking the surname and then the given names in order, so only
    // the first faulty field is named.
    for (std::size_t k = 0; refus.empty() && k < v.prenoms.size(); ++k)
        refus = refusCaracteres(v.prenoms[k], "le prénom " + std::to_string(k + 1));
    return refus;
}

Json chaine(const NombreNom& n) {
    // A reduced number that is not present becomes null.
    return n.present ? Json(n.valeur) : Json(nullptr);
}

Json colonne(const ColonneNoms& c) {
    const FicheTheme& f = c.fiche;
    const bool societe = f.Genre == GenreSociete;
    Json j;
    j["Genre"] = f.Genre;
    Json noms = Json::array();
    for (const std::string& n : f.Noms)
        noms.push_back(cp1252VersUtf8(n));
    j["Noms"] = noms;
    j["Total0"] = c.hereditaire.brut;
    // Total1 is 0 when the column has no active number.
    j["Total1"] = c.actif.present ? c.actif.brut : 0;
    j["Expression"] = c.expression.brut;
    j["Voyelles"] = c.intime.brut;
    j["Consonnes"] = c.realisation.brut;
    Json inclusion = Json::array();
    for (std::size_t d = 1; d <= 9; ++d)
        inclusion.push_back(c.inclusion[d]);
    j["Inclusion"] = inclusion;
    Json plans = Json::array();
    for (std::size_t p = 1; p <= 5; ++p) {
        Json ligne = Json::array();
        for (std::size_t q = 1; q <= 4; ++q)
            ligne.push_back(c.plans[p][q]);
        plans.push_back(ligne);
    }
    j["Plans"] = plans;
    // A company chart gets null for both initials fields, as in the numbers command.
    j["LettresInitiales"] = societe ? Json(nullptr) : Json(c.lettresInitiales);
    j["ValInitiales"] = societe ? Json(nullptr) : Json(c.initiales.brut);
    j["NombreCosmique"] = c.cosmique.valeur;
    j["Reduits"] = {{"Expression", chaine(c.expression)},   {"Intime", chaine(c.intime)},
                    {"Realisation", chaine(c.realisation)}, {"Actif", chaine(c.actif)},
                    {"Hereditaire", chaine(c.hereditaire)}, {"Initiales", chaine(c.initiales)}};
    j["Manquants"] = c.manquants;
    Json forts = Json::array();
    for (int p : c.plansForts)
        forts.push_back(std::string(NomDuPlan(p)));
    j["PlansForts"] = forts;
    j["Accords"] = {{"Expression", std::string(LibelleAccord(c.accords[0]))},
                    {"Intime", std::string(LibelleAccord(c.accords[1]))},
                    {"Realisation", std::string(LibelleAccord(c.accords[2]))}};
    j["TexteCourt"] = c.texteCourt;
    return j;
}

} // namespace

int commandeNoms(int argc, char** argv) {
    if (const auto aide = Aide(argc, argv, Usage)) return *aide;
    std::optional<std::string> naissance;
    std::string dossier;
    bool societe = false;
    std::vector<std::string> noms;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--naissance" || arg == "--dossier") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "Valeur manquante après %s\n%s", argv[i], Usage);
                return SortieEntree;
            }
            (arg == "--naissance" ? naissance.emplace() : dossier) = argv[++i];
        } else if (arg == "--societe") {
            societe = true;
        } else if (arg.starts_with("-") && arg.size() > 1) {
            std::fprintf(stderr, "Option inconnue : %s\n%s", argv[i], Usage);
            return SortieEntree;
        } else {
            noms.emplace_back(arg);
        }
    }
    if (!naissance) {
        std::fprintf(stderr, "Date de naissance manquante (--naissance JJ/MM/AAAA)\n%s", Usage);
        return SortieEntree;
    }
    // Between 1 and AtelierNoms::Max names are accepted.
    if (noms.empty() || noms.size() > static_cast<std::size_t>(AtelierNoms::Max)) {
        std::fprintf(stderr, "De 1 à %d noms à comparer\n%s", AtelierNoms::Max, Usage);
        return SortieEntree;
    }

    std::array<std::string, 3> date;
    {
        // Splits into three trimmed fields at slashes, and the first two must each be followed by
        // a slash. "12/05" fails at the second field. In "12/05/1980/x" the third field stops at
        // the next slash, giving "1980". The values themselves are judged later by
        // atelier.verifie.
        std::string reste = *naissance;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t barre = reste.find('/');
            date[k] = Trim(reste.substr(0, barre));
            reste = barre == std::string::npos ? std::string() : reste.substr(barre + 1);
            if (k < 2 && barre == std::string::npos) {
                std::fprintf(stderr, "Date de naissance attendue sous la forme JJ/MM/AAAA : %s\n",
                             naissance->c_str());
                return SortieEntree;
            }
        }
    }

    std::vector<VarianteNom> variantes;
    for (std::size_t i = 0; i < noms.size(); ++i) {
        VarianteNom v;
        std::string erreur;
        if (!variante(noms[i], societe, v, erreur)) {
            std::fprintf(stderr, "%s\n", erreur.c_str());
            return SortieEntree;
        }
        if (v.vide()) {
            std::fprintf(stderr, "Nom %zu : Au moins 2 caractères pour le Nom\n", i + 1);
            return SortieEntree;
        }
        if (const std::string refus = refusCaracteres(v); !refus.empty()) {
            std::fprintf(stderr, "Nom %zu : %s\n", i + 1, refus.c_str());
            return SortieEntree;
        }
        variantes.push_back(std::move(v));
    }

    AtelierNoms atelier;
    atelier.setVariantes(variantes);
    // A refusal whose variante is negative concerns the date; otherwise variante is the 0-based
    // index of the refused name.
    if (const auto refus = atelier.verifie(date)) {
        if (refus->variante < 0)
            std::fprintf(stderr, "Date de naissance : %s\n", refus->refus.message.c_str());
        else
            std::fprintf(stderr, "Nom %d : %s\n", refus->variante + 1, refus->refus.message.c_str());
        return SortieEntree;
    }
    // The fields are converted to numbers only after verifie has accepted them.
    atelier.setNaissance(ArrondiEntier16(ValeurNumerique(date[0])), ArrondiEntier16(ValeurNumerique(date[1])),
                         ArrondiEntier16(ValeurNumerique(date[2])));
    std::string base = dossier.empty() ? plat::Dossiers::dossierProgramme() : dossier;
    // A slash is added so the file name can be appended. An empty base stays empty, which leaves
    // the relative path "Textes.Rtf".
    if (!base.empty() && base.back() != '/') base += '/';
    // The short texts are part of the answer: a base that cannot give them is named, as for the text.
    if (const std::string raison = LecteurSections().RaisonIllisible(base + "Textes.Rtf"); !raison.empty()) {
        std::fprintf(stderr, "Base de textes illisible : %sTextes.Rtf (%s)\n", base.c_str(), raison.c_str());
        return SortieEntree;
    }
    atelier.setBaseCourte(base + "Textes.Rtf");

    Json j;
    j["Naissance"] = {atelier.base().JourNaiss, atelier.base().MoisNaiss, atelier.base().AnneeNaiss};
    j["CheminDeVie"] = {atelier.chemin().cv, atelier.chemin().brut, atelier.chemin().second};
    Json liste = Json::array();
    for (const ColonneNoms& c : atelier.colonnes())
        liste.push_back(colonne(c));
    j["Variantes"] = liste;
    // Numbered from 1, as the window's columns are.
    Json meilleures = Json::array();
    for (const int i : atelier.meilleures())
        meilleures.push_back(i + 1);
    j["Meilleures"] = meilleures;

    // Compact JSON on the standard output; a failed write gives SortieEchec.
    return EcritSortie(SortieStandard, j.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n")
               ? SortieReussite
               : SortieEchec;
}

} // namespace num
