/*
 * Prints every number the engine computes for one chart file as a single-line JSON object.
 * commandeNombres reads and validates the chart, lets --annee and --mois override its reference
 * year and month, and completes its year ranges. It then computes the transits once and shares
 * them with the life-letters table. The natal, year and month studies each have their own JSON
 * builder. Text stored in the chart is cp1252 and is converted to UTF-8 for the output.
 */
#include "calc/AnneesDeVie.h"
#include "calc/Cp1252.h"
#include "calc/DettesKarmiques.h"
#include "calc/EtudeAnnee.h"
#include "calc/EtudeMois.h"
#include "calc/EtudeNatale.h"
#include "calc/NomComplet.h"
#include "calc/Transits.h"
#include "cli/Commandes.h"
#include "files/CodecTheme.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace num {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* Usage = "Usage : numerologie nombres FICHIER.num [--annee A] [--mois M]\n";

// An absent value becomes JSON null rather than being left out, so the key is still present.
template <typename T> Json optionnel(const std::optional<T>& v) {
    return v ? Json(*v) : Json(nullptr);
}

// Chart strings are cp1252; converting them keeps the JSON valid UTF-8.
Json texte(std::string_view cp1252) {
    return cp1252VersUtf8(cp1252);
}

Json natal(const EtudeNatale& e) {
    const AnalyseNoms& a = e.Noms;
    const bool societe = e.estSociete();
    Json inclusion = Json::array();
    // Index 0 is skipped: digits 1 to 9 give nine entries.
    for (int d = 1; d <= 9; ++d)
        inclusion.push_back(a.Inclusion[static_cast<std::size_t>(d)]);
    Json plans = Json::array();
    // The plans are indexed from 1, giving five rows of four values.
    for (std::size_t p = 1; p <= 5; ++p) {
        Json ligne = Json::array();
        for (std::size_t q = 1; q <= 4; ++q)
            ligne.push_back(a.Plans[p][q]);
        plans.push_back(ligne);
    }
    Json ages = Json::array();
    // Without cycle ages the key holds an empty array, not null.
    if (e.Ages) ages = {e.Ages->c1, e.Ages->c2, e.Ages->r1, e.Ages->r2, e.Ages->r3};

    Json j;
    j["Total0"] = a.total(PorteeNom);
    j["Total1"] = a.total(PorteePrenom);
    j["Expression"] = a.Expression;
    j["Voyelles"] = a.voyelles(PorteeNomEntier);
    j["Consonnes"] = a.consonnes(PorteeNomEntier);
    j["Inclusion"] = inclusion;
    j["Plans"] = plans;
    j["PremVoyPrenom"] = a.PremVoyPrenom;
    j["LettrePremVoyPrenom"] = texte(a.LettrePremVoyPrenom);
    j["PremVoyNom"] = a.PremVoyNom;
    j["LettrePremVoyNom"] = texte(a.LettrePremVoyNom);
    j["DernVoyNom"] = a.DernVoyNom;
    j["LettreDernVoyNom"] = texte(a.LettreDernVoyNom);
    j["PremConsPrenom"] = a.PremConsPrenom;
    j["DernConsNom"] = a.DernConsNom;
    j["LettresCons"] = texte(a.LettresCons);
    // A company chart gets null for both initials fields.
    j["LettresInitiales"] = societe ? Json(nullptr) : texte(a.LettresInitiales);
    j["ValInitiales"] = societe ? Json(nullptr) : Json(a.ValInitiales);
    j["DefiVoyelles"] = optionnel(e.DefiVoyelles);
    j["DefiConsonnes"] = optionnel(e.DefiConsonnes);
    j["DefiExpression"] = optionnel(e.DefiExpression);
    j["CheminDeVie"] = {e.Chemin.cv, e.Chemin.brut, e.Chemin.second};
    j["NombreCosmique"] = e.NombreCosmique;
    j["Cycles"] = {e.CycleMois, e.CycleJour, e.CycleAnnee};
    j["AgesDesCycles"] = ages;
    j["Realisations"] = {e.Realisations[0], e.Realisations[1], e.Realisations[2], e.Realisations[3]};
    j["Defis"] = {e.Defis[0], e.Defis[1], e.Defis[2]};
    j["EssenceTotale"] = optionnel(e.EssenceTotale);
    Json dettes = Json::array();
    // Each karmic debt is written as its number and the name of its source.
    for (const DetteKarmique& d : DettesKarmiques(e))
        dettes.push_back({{"nombre", d.nombre}, {"source", NomSourceDette(d.source)}});
    j["DettesKarmiques"] = dettes;
    return j;
}

Json annee(const EtudeAnnee& e) {
    Json table = Json::array();
    // Each row of the monthly table becomes an inner array.
    for (const auto& ligne : e.Table.Cases)
        table.push_back(ligne);
    Json j;
    j["Annee"] = e.Annee;
    j["AnneePersonnelle"] = e.AnneePersonnelle;
    j["Arcane"] = e.Arcane;
    j["EssenceAnnee"] = e.EssenceAnnee;
    j["CycleAnniversairePrecedent"] = e.CycleAnnivPrecedent;
    j["CycleAnniversaireSuivant"] = e.CycleAnnivSuivant;
    j["MaisonAvant"] = e.Maisons.r1;
    j["MaisonApres"] = e.Maisons.r2;
    j["CyclesAnnuels"] = e.CyclesAnnuels;
    j["CyclesAnnuelsPrecedents"] = e.CyclesAnnuelsPrecedents;
    j["DefisAnnee"] = e.DefisAnnee;
    j["RealisationsAnnee"] = e.RealisationsAnnee;
    j["Cycletons"] = e.Cycletons;
    j["TableMensuelle"] = table;
    return j;
}

Json mois(const EtudeMois& e) {
    Json jours = Json::array();
    // Only the first NbJours entries of Jours are written.
    for (int32_t d = 0; d < e.NbJours; ++d) {
        const JourPerso& jp = e.Jours[static_cast<std::size_t>(d)];
        jours.push_back({jp.JourPersonnel, jp.EssenceJour});
    }
    Json j;
    j["Mois"] = e.Mois;
    j["Annee"] = e.Annee;
    j["MoisPersonnel"] = e.MoisPersonnel;
    j["EssenceMensuelle"] = e.EssenceMensuelle;
    j["Jours"] = jours;
    return j;
}

Json lettres(const FicheTheme& fiche, const Transits& transits) {
    Json liste = Json::array();
    // The rows cover the chart's Plage years, inclusive at both ends, as CompletePlages left them.
    const auto [debut, fin] = AnneesDeVieDeLaPlage(fiche, fiche.Plage[0], fiche.Plage[1]);
    for (int32_t n = debut; n <= fin; ++n) {
        // Each row computes that year of life from the shared transits.
        const LigneLettres l = LigneDeLettres(fiche, transits, CalculeAnneeDeVie(fiche, transits, n));
        Json j;
        j["Annee"] = l.Annee;
        j["Age"] = l.Age;
        j["Lettres"] = l.Lettres;
        j["Essence"] = l.Essence;
        j["AP"] = l.AP;
        j["AU"] = l.AU;
        j["MAstr1"] = l.MAstr1;
        j["MAstr2"] = l.MAstr2;
        liste.push_back(j);
    }
    return liste;
}

} // namespace

int commandeNombres(int argc, char** argv) {
    if (const auto aide = Aide(argc, argv, Usage)) return *aide;
    std::optional<std::string> chemin;
    std::optional<int> anneeRef, moisRef;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--annee" || arg == "--mois") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "Valeur manquante après %s\n%s", argv[i], Usage);
                return SortieEntree;
            }
            // ValeurDate checks the range and writes into the optional chosen by the option name.
            // On a refusal it has already printed the reason.
            if (!ValeurDate(arg, argv[++i], arg == "--annee" ? anneeRef : moisRef)) return SortieEntree;
        } else if (arg.starts_with("-") && arg.size() > 1) {
            std::fprintf(stderr, "Option inconnue : %s\n%s", argv[i], Usage);
            return SortieEntree;
        } else if (chemin) {
            std::fprintf(stderr, "Un seul fichier à la fois\n%s", Usage);
            return SortieEntree;
        } else {
            chemin = std::string(arg);
        }
    }
    if (!chemin) {
        std::fprintf(stderr, "Fichier manquant\n%s", Usage);
        return SortieEntree;
    }

    FicheTheme fiche;
    if (!LitThemeValide(*chemin, fiche)) return SortieEntree;
    // The overrides are applied after validation, so the reading checks the file's own dates. The
    // ranges ValeurDate accepts fit in int16_t.
    if (anneeRef) fiche.AnneeRef = static_cast<int16_t>(*anneeRef);
    if (moisRef) fiche.MoisRef = static_cast<int16_t>(*moisRef);
    // As the entry window would have completed them.
    CompletePlages(fiche);

    // Computed once and shared by the transits list and the life-letter rows.
    const Transits transits = CalculeTransits(fiche);
    Json j;
    j["Genre"] = fiche.Genre;
    Json noms = Json::array();
    for (const std::string& n : fiche.Noms)
        noms.push_back(texte(NomRogne(n)));
    j["Noms"] = noms;
    j["Naissance"] = {fiche.JourNaiss, fiche.MoisNaiss, fiche.AnneeNaiss};
    j["Reference"] = {fiche.JourRef, fiche.MoisRef, fiche.AnneeRef};
    j["Plage"] = fiche.Plage;
    j["Natal"] = natal(CalculeNatal(fiche));
    j["Annee"] = annee(CalculeAnnee(fiche, fiche.AnneeRef));
    j["Mois"] = mois(CalculeMois(fiche, fiche.MoisRef, fiche.AnneeRef));
    Json liste = Json::array();
    // Transits for n = 1 to 120, each written as its str() text.
    for (int n = 1; n <= 120; ++n)
        liste.push_back(transits(n).str());
    j["Transits"] = liste;
    j["Lettres"] = lettres(fiche, transits);

    // Compact output (indent -1), with invalid UTF-8 replaced rather than thrown on.
    return EcritSortie(SortieStandard, j.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n")
               ? SortieReussite
               : SortieEchec;
}

} // namespace num
