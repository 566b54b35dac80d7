// Every number the course quotes about its invented persons, recomputed with the calculation
// library: the examples are kept as data (data/cours/exemples.txt) that this test reads.
#include "calc/AnneesDeVie.h"
#include "calc/Chaine.h"
#include "calc/Cp1252.h"
#include "calc/DateNaissance.h"
#include "calc/EtudeAnnee.h"
#include "calc/EtudeMois.h"
#include "calc/EtudeNatale.h"
#include "calc/Reductions.h"
#include "calc/Transits.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Trims spaces, tabs and carriage returns from both ends, so "  12\r" gives "12". An empty or
// all-blank string gives "".
std::string sansBlancs(std::string s) {
    const auto d = s.find_first_not_of(" \t\r");
    if (d == std::string::npos) return "";
    return s.substr(d, s.find_last_not_of(" \t\r") - d + 1);
}

// Splits on sep and trims each piece. A trailing separator adds no empty piece, so "a|b|" gives
// {"a","b"}, but "a||b" keeps an empty middle piece. An empty string gives no pieces.
std::vector<std::string> coupe(const std::string& s, char sep) {
    std::vector<std::string> r;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        r.push_back(sansBlancs(part));
    return r;
}

// Reads whitespace-separated integers until the first token that is not one, so "3 7 x 9" gives
// {3, 7}.
std::vector<long long> nombres(const std::string& s) {
    std::vector<long long> r;
    std::istringstream in(s);
    long long v = 0;
    while (in >> v)
        r.push_back(v);
    return r;
}

// One claim of the examples file: its line number for failure messages, the key that picks the
// computation, the numeric parameters, and the expected text after " = ".
struct Affirmation {
    int ligne = 0;
    std::string cle;
    std::vector<long long> parametres;
    std::string valeur;
};

// A named example: the sheet built from its genre, noms and naissance lines, and every claim that
// follows it up to the next "@@ " line.
struct Exemple {
    std::string nom;
    num::FicheTheme fiche;
    std::vector<Affirmation> affirmations;
};

// Parses the file line by line. Blank lines and "//" lines are skipped, "@@ name" opens an
// example, and lines before the first example are ignored. Lines without " = " fill the current
// sheet, and the others become claims. An unreadable path yields an empty list, which the caller's
// size check rejects.
std::vector<Exemple> litExemples(const std::string& chemin) {
    std::vector<Exemple> exemples;
    std::ifstream in(chemin);
    std::string ligne;
    int n = 0;
    while (std::getline(in, ligne)) {
        ++n;
        ligne = sansBlancs(ligne);
        // rfind(x, 0) == 0 tests whether the line starts with x.
        if (ligne.empty() || ligne.rfind("//", 0) == 0) continue;
        if (ligne.rfind("@@ ", 0) == 0) {
            exemples.push_back({ligne.substr(3), {}, {}});
            continue;
        }
        if (exemples.empty()) continue;
        auto& e = exemples.back();
        // The separator needs a blank on each side, so a bare "=" never turns a line into a claim.
        const auto egal = ligne.find(" = ");
        if (egal == std::string::npos) {
            const auto blanc = ligne.find(' ');
            const std::string mot = ligne.substr(0, blanc);
            const std::string reste = blanc == std::string::npos ? "" : sansBlancs(ligne.substr(blanc));
            // Any genre text other than the two recognised words falls back to a person.
            if (mot == "genre") {
                e.fiche.Genre = reste == "société"      ? num::GenreSociete
                                : reste == "simplifiée" ? num::GenreSimplifie
                                                        : num::GenrePersonne;
            } else if (mot == "noms") {
                // Only the first seven names are kept. They go into the sheet in CP1252, and the
                // computed results are converted back to UTF-8 before comparison.
                const auto noms = coupe(reste, '|');
                for (std::size_t i = 0; i < noms.size() && i < 7; ++i)
                    e.fiche.Noms[i] = num::utf8VersCp1252(noms[i]);
            } else if (mot == "naissance") {
                // Expects day/month/year in that order. at() throws on a missing part and stoi
                // throws on non-numeric text, either of which ends the test. The values are
                // narrowed to int16_t.
                const auto d = coupe(reste, '/');
                e.fiche.JourNaiss = static_cast<int16_t>(std::stoi(d.at(0)));
                e.fiche.MoisNaiss = static_cast<int16_t>(std::stoi(d.at(1)));
                e.fiche.AnneeNaiss = static_cast<int16_t>(std::stoi(d.at(2)));
            } else {
                // An unknown keyword is a non-fatal failure naming the line, and parsing goes on.
                ADD_FAILURE() << "ligne " << n << " : « " << ligne << " » incomprise";
            }
            continue;
        }
        // The left side is "key p1 p2 …". For example, "Mois 2024 3 = 5 7" gives key "Mois",
        // parameters {2024, 3} and value "5 7".
        std::istringstream gauche(ligne.substr(0, egal));
        Affirmation a;
        a.ligne = n;
        gauche >> a.cle;
        std::string p;
        while (gauche >> p) {
            // The monthly table is addressed by row name: kept as text in the key.
            if (!p.empty() && std::isalpha(static_cast<unsigned char>(p[0])))
                a.cle += " " + p;
            else
                a.parametres.push_back(std::stoll(p));
        }
        // egal + 3 skips the three characters of " = ".
        a.valeur = sansBlancs(ligne.substr(egal + 3));
        e.affirmations.push_back(a);
    }
    return exemples;
}

// Maps a monthly-table row name to its TableMensuelle index, or -1 for any other name. The map is
// built once, on the first call.
int ligneDuTableau(const std::string& nom) {
    using T = num::TableMensuelle;
    static const std::map<std::string, int> lignes = {{"Cycles", T::Cycles},
                                                      {"CycleMaison", T::CycleMaison},
                                                      {"Essences", T::Essences},
                                                      {"Cycletons", T::Cycletons},
                                                      {"SousCycles", T::SousCycles}};
    const auto i = lignes.find(nom);
    return i == lignes.end() ? -1 : i->second;
}

// What the calculation library gives for one claim, written as the claim writes it.
std::string calcule(const num::FicheTheme& fiche, const Affirmation& a) {
    const auto& p = a.parametres;
    // Joins numbers with single spaces, the form normalise gives to unpiped values.
    auto texte = [](const std::vector<long long>& v) {
        std::string s;
        for (auto x : v)
            s += (s.empty() ? "" : " ") + std::to_string(x);
        return s;
    };
    // Joins texts with " | ", matching how normalise rebuilds piped values.
    auto textes = [](const std::vector<std::string>& v) {
        std::string s;
        for (const auto& x : v)
            s += (s.empty() ? "" : " | ") + x;
        return s;
    };
    // Keys are tried in order. Pure reductions come first and need no sheet, then the natal keys,
    // then the keys that need a year, transits and finally the annual study. Each group's
    // computation runs only once the earlier keys are ruled out.
    if (a.cle == "Chaine") {
        std::vector<long long> v;
        // Lists the value of each step of the reduction chain of the first parameter, with 9 as
        // the second argument.
        for (const auto& c : num::ChaineReduction(p.at(0), 9).valeurs)
            v.push_back(c.valeur);
        return texte(v);
    }
    if (a.cle == "Reduit") return std::to_string(num::Reduit(p.at(0), static_cast<int32_t>(p.at(1))));
    if (a.cle == "ReduitMaitre") return std::to_string(num::ReduitMaitre(p.at(0)));
    if (a.cle == "FormeAnnee") return std::to_string(num::FormeAnnee(static_cast<int32_t>(p.at(0))));
    // The universal year is the year passed through the same Reduit call with 9.
    if (a.cle == "AnneeUniverselle") return std::to_string(num::Reduit(p.at(0), 9));

    // The natal study is recomputed for every claim that gets this far; nothing is cached between
    // claims of one example.
    const auto natal = num::CalculeNatal(fiche);
    const auto& n = natal.Noms;
    const int anneeN = fiche.AnneeNaiss;
    if (a.cle == "Hereditaire") return std::to_string(n.total(num::PorteeNom));
    if (a.cle == "Actif") return std::to_string(n.total(num::PorteePrenom));
    if (a.cle == "Expression") return std::to_string(n.Expression);
    if (a.cle == "Intime") return std::to_string(n.voyelles(num::PorteeNomEntier));
    if (a.cle == "Realisation") return std::to_string(n.consonnes(num::PorteeNomEntier));
    if (a.cle == "VoyellesConsonnes")
        return texte({n.voyelles(num::PorteePrenom), n.consonnes(num::PorteePrenom),
                      n.voyelles(num::PorteeNom), n.consonnes(num::PorteeNom)});
    // The union page prints the life path from its two-digit reduction.
    if (a.cle == "CheminImprime") return std::to_string(num::Reduit(natal.Chemin.brut, 99));
    if (a.cle == "Inclusion") {
        std::vector<long long> v;
        for (int d = 1; d <= 9; ++d)
            v.push_back(n.Inclusion[static_cast<std::size_t>(d)]);
        return texte(v);
    }
    if (a.cle == "Manquants") {
        std::vector<long long> v;
        for (int d = 1; d <= 9; ++d)
            if (n.EstManquant(d)) v.push_back(d);
        return texte(v);
    }
    if (a.cle == "Plans") {
        std::vector<long long> v;
        // Plans is read from index 1 as well: rows 1–5 by columns 1–4, printed row by row as 20
        // numbers.
        for (std::size_t r = 1; r <= 5; ++r)
            for (std::size_t c = 1; c <= 4; ++c)
                v.push_back(n.Plans[r][c]);
        return texte(v);
    }
    if (a.cle == "Initiales") return textes({n.LettresInitiales, std::to_string(n.ValInitiales)});
    if (a.cle == "Voyelles")
        return textes({n.LettrePremVoyPrenom, std::to_string(n.PremVoyPrenom), n.LettrePremVoyNom,
                       std::to_string(n.PremVoyNom), n.LettreDernVoyNom, std::to_string(n.DernVoyNom)});
    if (a.cle == "Consonnes")
        return textes({n.LettresCons.substr(0, 1), std::to_string(n.PremConsPrenom),
                       n.LettresCons.substr(1, 1), std::to_string(n.DernConsNom)});
    if (a.cle == "DefisNom")
        return texte({natal.DefiVoyelles.value_or(-1), natal.DefiConsonnes.value_or(-1),
                      natal.DefiExpression.value_or(-1)});
    if (a.cle == "CheminDeVie") return texte({natal.Chemin.cv, natal.Chemin.brut, natal.Chemin.second});
    if (a.cle == "Cosmique") return std::to_string(natal.NombreCosmique);
    if (a.cle == "Cycles") return texte({natal.CycleMois, natal.CycleJour, natal.CycleAnnee});
    if (a.cle == "Realisations")
        return texte(
            {natal.Realisations[0], natal.Realisations[1], natal.Realisations[2], natal.Realisations[3]});
    if (a.cle == "Defis") return texte({natal.Defis[0], natal.Defis[1], natal.Defis[2]});
    if (a.cle == "EssenceTotale") return std::to_string(natal.EssenceTotale.value_or(-1));
    if (a.cle == "Ages" || a.cle == "AnneesCycles" || a.cle == "AnneesRealisations") {
        // Without ages the result is the text "sans âges", which only a claim with that exact text
        // matches.
        if (!natal.Ages) return "sans âges";
        const auto& g = *natal.Ages;
        if (a.cle == "Ages") return texte({g.c1, g.c2, g.r1, g.r2, g.r3});
        // The ages are offsets from the birth year: born 1980 with c1 = 29 gives 2009.
        if (a.cle == "AnneesCycles") return texte({anneeN + g.c1, anneeN + g.c2});
        return texte({anneeN + g.r1, anneeN + g.r2, anneeN + g.r3});
    }
    if (a.cle == "CleDuJour") return std::to_string(num::CleDuJour(fiche.JourNaiss, fiche.MoisNaiss));

    // From here on the first parameter is the year, or 0 when the claim has none.
    const int32_t y = p.empty() ? 0 : static_cast<int32_t>(p[0]);
    if (a.cle == "AgesAnnee") {
        const auto naissance = num::DateNaissance::de(fiche);
        // The age on the first and on the last day of year y, as two numbers.
        return texte({num::AgeAu(naissance, 1, 1, y), num::AgeAu(naissance, 31, 12, y)});
    }
    if (a.cle == "AnneesPerso") {
        std::vector<long long> v;
        // Reduced personal years for nine consecutive years starting at y.
        for (int i = 0; i < 9; ++i)
            v.push_back(num::CalculeAnnee(fiche, y + i).AnneePersoReduite);
        return texte(v);
    }
    if (a.cle == "MoisPersos") {
        std::vector<long long> v;
        for (int m = 1; m <= 12; ++m)
            v.push_back(num::CalculeMois(fiche, m, y).MoisPersonnel);
        return texte(v);
    }
    if (a.cle == "Mois") {
        // p.at(1) is the month number; at() throws when the claim gives no month.
        const auto mois = num::CalculeMois(fiche, static_cast<int32_t>(p.at(1)), y);
        return texte({mois.MoisPersonnel, mois.EssenceMensuelle});
    }
    if (a.cle == "Jours") {
        const auto mois = num::CalculeMois(fiche, static_cast<int32_t>(p.at(1)), y);
        std::vector<long long> v;
        // The number of days checked comes from the claim, at two numbers per day. A six-number
        // value with p[2] = 10 reads Jours[9], Jours[10] and Jours[11], that is, days 10 to 12 of
        // the month.
        const auto claimed = nombres(a.valeur).size() / 2;
        for (std::size_t i = 0; i < claimed; ++i) {
            const auto& j = mois.Jours.at(static_cast<std::size_t>(p.at(2)) - 1 + i);
            v.push_back(j.JourPersonnel);
            v.push_back(j.EssenceJour);
        }
        return texte(v);
    }
    // Transits are computed only for keys that no earlier test matched.
    const auto transits = num::CalculeTransits(fiche);
    // Born 1980 with y = 1985 gives rang 6.
    const int32_t rang = y - anneeN + 1; // entry 1 is the year of birth
    if (a.cle == "Transits") {
        std::vector<std::string> v;
        // One transit per '|'-separated cell of the claim, for consecutive entries starting at
        // rang.
        for (std::size_t i = 0; i < coupe(a.valeur, '|').size(); ++i)
            v.push_back(transits(rang + static_cast<int32_t>(i)).str());
        return textes(v);
    }
    if (a.cle == "Transit") return transits(rang).str();
    if (a.cle == "EssenceTransit") return num::CalculeAnneeDeVie(fiche, transits, rang).ESS;
    if (a.cle == "AnneeDeVie") {
        const auto l = num::LigneDeLettres(fiche, transits, num::CalculeAnneeDeVie(fiche, transits, rang));
        return textes({l.AP, l.AU, l.MAstr1, l.MAstr2});
    }

    // The annual study for year y is reached only by the remaining keys.
    const auto an = num::CalculeAnnee(fiche, y);
    if (a.cle == "AnneePerso") return texte({an.AnneePersonnelle, an.AnneePersoReduite});
    if (a.cle == "EssenceAnnee") return std::to_string(an.EssenceAnnee);
    if (a.cle == "Arcane") return texte({an.Arcane, an.ArcaneReduit});
    if (a.cle == "CyclesAnniversaire") return texte({an.CycleAnnivPrecedent, an.CycleAnnivSuivant});
    if (a.cle == "Maisons") return textes({an.Maisons.r1, an.Maisons.r2});
    if (a.cle == "CyclesAnnuels")
        return texte({an.CyclesAnnuels[0], an.CyclesAnnuels[1], an.CyclesAnnuels[2]});
    if (a.cle == "CyclesAnnuelsPrecedents")
        return texte(
            {an.CyclesAnnuelsPrecedents[0], an.CyclesAnnuelsPrecedents[1], an.CyclesAnnuelsPrecedents[2]});
    if (a.cle == "DefisAnnee") return texte({an.DefisAnnee[0], an.DefisAnnee[1], an.DefisAnnee[2]});
    if (a.cle == "RealisationsAnnee")
        return texte({an.RealisationsAnnee[0], an.RealisationsAnnee[1], an.RealisationsAnnee[2],
                      an.RealisationsAnnee[3]});
    if (a.cle == "Cycletons") return texte(std::vector<long long>(an.Cycletons.begin(), an.Cycletons.end()));
    if (a.cle == "JoursCles") {
        // The key days of the month, as the "Astro-Cycles" rows print them; the first one in "Clés".
        const int m = static_cast<int>(p.at(1));
        std::vector<std::string> v;
        // Rows AstroCycles to AstroCycles4 of month m, keeping only cells that are not blank.
        for (int r = num::TableMensuelle::AstroCycles; r <= num::TableMensuelle::AstroCycles4; ++r)
            if (!sansBlancs(an.Table(r, m).str()).empty()) v.push_back(sansBlancs(an.Table(r, m).str()));
        // The claim's first cell, minus its first word, must equal the "Clés" cell: a first cell
        // "X 7" is compared as "7". On a mismatch that cell is returned, so the failure shows what
        // the library printed.
        const auto premier = coupe(a.valeur, '|').at(0);
        if (sansBlancs(an.Table(num::TableMensuelle::Cles, m).str()) != premier.substr(premier.find(' ') + 1))
            return "Clés : " + an.Table(num::TableMensuelle::Cles, m).str();
        return textes(v);
    }
    if (a.cle.rfind("Tableau ", 0) == 0) {
        // 8 is the length of "Tableau "; the rest of the key names the row, as in "Tableau
        // Cycles".
        const int ligne = ligneDuTableau(a.cle.substr(8));
        if (ligne < 0) return "ligne inconnue";
        return sansBlancs(an.Table(ligne, static_cast<int>(p.at(1))).str());
    }
    // An unhandled key gives "clé inconnue", so a claim with a misspelt key fails.
    return "clé inconnue";
}

// Puts computed and expected values in one form. With a '|' each cell is trimmed and rejoined with
// " | ", so "a|b " gives "a | b". Otherwise blank runs shrink to one blank, so "1  2   3" gives "1
// 2 3".
std::string normalise(const std::string& valeur) {
    // Numbers may be grouped by extra blanks for reading; texts are compared cell by cell.
    if (valeur.find('|') != std::string::npos) {
        std::string s;
        for (const auto& c : coupe(valeur, '|'))
            s += (s.empty() ? "" : " | ") + c;
        return s;
    }
    std::istringstream in(valeur);
    std::string mot, s;
    while (in >> mot)
        s += (s.empty() ? "" : " ") + mot;
    return s;
}

TEST(ExemplesDuCours, ChaqueNombreCiteEstCeluiQueCalculeLaSuite) {
    // NUM_SOURCE_DIR is a compile-time definition giving the source tree.
    const auto exemples = litExemples(std::string(NUM_SOURCE_DIR) + "/data/cours/exemples.txt");
    // An unreadable or nearly empty file stops the test here, before any claim is checked.
    ASSERT_GT(exemples.size(), 10u);
    int verifiees = 0;
    for (const auto& e : exemples) {
        for (const auto& a : e.affirmations) {
            // The library's text is CP1252 and the file's is UTF-8, so the result is converted
            // before both sides are normalised.
            EXPECT_EQ(normalise(num::cp1252VersUtf8(calcule(e.fiche, a))), normalise(a.valeur))
                << e.nom << ", ligne " << a.ligne << " : " << a.cle;
            ++verifiees;
        }
    }
    // At least 151 checked claims are required, so a file that parses to few claims fails.
    EXPECT_GT(verifiees, 150);
}

} // namespace
