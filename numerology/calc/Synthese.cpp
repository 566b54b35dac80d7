#include "calc/Synthese.h"

#include "calc/Accords.h"
#include "calc/DateNaissance.h"
#include "calc/Reductions.h"

#include <algorithm>
#include <map>

namespace num {
namespace {

std::string dd(int32_t n) {
    return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// "a", "a et b", "a, b et c".
std::string enumere(const std::vector<std::string>& l) {
    std::string s;
    for (std::size_t i = 0; i < l.size(); ++i)
        s += (i == 0 ? "" : i + 1 == l.size() ? " et " : ", ") + l[i];
    return s;
}

// The digit a master number rests on: the grid and the défis only know digits.
int32_t racine(int32_t n) {
    return Reduit(n, 9);
}

char signe(Verdict v) {
    return v == Verdict::Accord ? '+' : v == Verdict::Desaccord ? '-' : '0';
}

// Two numbers compared: the same number, or the verdict of the table; nothing when the table has none.
std::string compare(int32_t a, int32_t b) {
    if (a == b) return "=";
    const Verdict v = AccordChemin(a, b);
    return v == Verdict::Aucun ? std::string() : std::string(1, signe(v));
}

const char* const Rangs[4] = {"premier", "deuxième", "troisième", "quatrième"};
const char* const RangsF[4] = {"première", "deuxième", "troisième", "quatrième"};

// "jusqu'à 30 ans", "de 30 à 57 ans", "à partir de 57 ans".
std::string tranche(int32_t debut, int32_t fin, bool dernier) {
    if (debut == 0) return "(jusqu'à " + std::to_string(fin) + " ans)";
    if (dernier) return "(à partir de " + std::to_string(debut) + " ans)";
    return "(de " + std::to_string(debut) + " à " + std::to_string(fin) + " ans)";
}

} // namespace

std::string Enonce::requete() const {
    std::string r = cle;
    for (const auto& [code, valeur] : codes)
        r += "|" + code + "|" + valeur;
    return r;
}

int PlanDominant(const AnalyseNoms& a) {
    int plan = 0;
    for (int p = 1; p <= 4; ++p)
        if (a.Plans[static_cast<std::size_t>(p)][4] > (plan ? a.Plans[static_cast<std::size_t>(plan)][4] : 0))
            plan = p;
    return plan;
}

std::vector<Enonce> Synthese(const EtudeNatale& e, int32_t jour, int32_t mois, int32_t annee) {
    const AnalyseNoms& a = e.Noms;
    const bool nom = a.Expression > 0; // a name with at least one letter
    const int32_t cv = e.Chemin.cv;
    const int32_t E = nom ? ReduitMaitre(a.Expression) : 0;
    const int32_t I = ReduitMaitre(a.voyelles(PorteeNomEntier));
    const int32_t R = ReduitMaitre(a.consonnes(PorteeNomEntier));
    std::vector<Enonce> s;
    s.push_back({"ESS INTRO", {}});

    // 1. The numbers that come back among the great numbers, the given name and the surname. A tie goes to
    // the numbers met first in this order; two at most are called dominant.
    const std::pair<int32_t, const char*> lieux[] = {
        {cv, "le Chemin de Vie"},
        {E, "l'Expression"},
        {I, "le Nombre Intime"},
        {R, "le Nombre de Réalisation"},
        {e.estSociete() ? 0 : ReduitMaitre(a.total(PorteePrenom)), "le Nombre Actif"},
        {e.estSociete() ? 0 : ReduitMaitre(a.total(PorteeNom)), "le Nombre Héréditaire"}};
    std::vector<int32_t> ordre; // numbers in the order they first appear
    std::map<int32_t, std::vector<std::string>> ou;
    for (const auto& [n, lieu] : lieux) {
        if (n <= 0) continue;
        if (ou[n].empty()) ordre.push_back(n);
        ou[n].push_back(lieu);
    }
    std::size_t plus = 0;
    for (const auto& [n, l] : ou)
        plus = std::max(plus, l.size());
    std::vector<int32_t> dominants;
    if (plus >= 2)
        for (int32_t n : ordre)
            if (ou[n].size() == plus && dominants.size() < 2) dominants.push_back(n);
    auto manque = [&](int32_t n) { return nom && a.EstManquant(racine(n)); };
    if (dominants.empty()) {
        s.push_back({"ESS DOM 00", {}});
    } else if (dominants.size() == 1) {
        const int32_t n = dominants[0];
        if (manque(n)) {
            // What the route asks for and the name does not carry yet: the tension is the statement.
            s.push_back({"ESS DOMMANQ", {{"31", std::to_string(n)}, {"01", enumere(ou[n])}}});
            s.push_back({"ESS QUAL " + dd(n), {}});
        } else
            s.push_back({"ESS DOM " + dd(n), {{"01", enumere(ou[n])}}});
    } else {
        const int32_t n = dominants[0], m = dominants[1];
        s.push_back({std::string("ESS DOM2 ") + signe(AccordChemin(n, m)),
                     {{"31", std::to_string(n)},
                      {"32", std::to_string(m)},
                      {"01", enumere(ou[n])},
                      {"02", enumere(ou[m])}}});
        for (int32_t d : dominants)
            s.push_back({"ESS QUAL " + dd(d), {}});
        if (manque(n) && manque(m))
            s.push_back({"ESS DOM2 MM", {{"31", std::to_string(n)}, {"32", std::to_string(m)}}});
        else if (manque(n) || manque(m))
            s.push_back({"ESS DOM2 M", {{"31", std::to_string(manque(n) ? n : m)}}});
    }

    // 2. The tools of the name against the route; 3. the inner number against the outer one.
    if (nom) {
        if (const std::string v = compare(cv, E); !v.empty())
            s.push_back({"ESS EXP " + v, {{"18", std::to_string(cv)}, {"03", std::to_string(E)}}});
        if (const std::string v = compare(cv, I); I > 0 && !v.empty())
            s.push_back({"ESS INT " + v, {{"18", std::to_string(cv)}, {"05", std::to_string(I)}}});
        if (const std::string v = compare(I, R); I > 0 && R > 0 && !v.empty())
            s.push_back({"ESS IR " + v, {{"05", std::to_string(I)}, {"07", std::to_string(R)}}});
    }

    // 4. Resources and lacks: the plane, the missing numbers, and where the défis and the periods bring
    // them back.
    std::vector<int32_t> manquants; // every missing digit
    std::vector<std::string> cites; // those the page has not named as a dominant number
    if (nom) {
        if (const int p = PlanDominant(a)) s.push_back({"ESS PLAN " + std::to_string(p), {}});
        for (int32_t d = 1; d <= 9; ++d) {
            if (!a.EstManquant(d)) continue;
            manquants.push_back(d);
            if (std::none_of(dominants.begin(), dominants.end(), [&](int32_t n) { return racine(n) == d; }))
                cites.push_back(std::to_string(d));
        }
        if (manquants.empty())
            s.push_back({"ESS MAN0", {}});
        else if (!cites.empty())
            s.push_back({cites.size() == 1 ? "ESS MAN1" : "ESS MANX", {{"09", enumere(cites)}}});
    }
    std::vector<std::string> liens;
    for (int32_t d : manquants) {
        std::vector<std::string> ici;
        const char* const defis[3] = {"votre premier Défi", "votre deuxième Défi", "votre Défi majeur"};
        for (int i = 0; i < 3; ++i)
            if (e.Defis[i] == d) ici.push_back(defis[i]);
        if (e.Ages) {
            const AgesCycles& g = *e.Ages;
            const int32_t cycles[3] = {e.CycleMois, e.CycleJour, e.CycleAnnee};
            const int32_t bornes[4] = {0, g.c1, g.c2, 0};
            for (int i = 0; i < 3; ++i)
                if (racine(cycles[i]) == d)
                    ici.push_back(std::string("votre ") + Rangs[i] + " cycle " +
                                  tranche(bornes[i], bornes[i + 1], i == 2));
            const int32_t fins[5] = {0, g.r1, g.r2, g.r3, 0};
            for (int i = 0; i < 4; ++i)
                if (racine(e.Realisations[i]) == d)
                    ici.push_back(std::string("votre ") + RangsF[i] + " Réalisation " +
                                  tranche(fins[i], fins[i + 1], i == 3));
        }
        if (!ici.empty()) {
            std::string l = "le " + std::to_string(d) + " dans " + ici[0];
            for (std::size_t i = 1; i < ici.size(); ++i)
                l += (i + 1 == ici.size() ? " et dans " : ", dans ") + ici[i];
            liens.push_back(l);
        }
    }
    if (!liens.empty()) {
        std::string l;
        for (const std::string& x : liens)
            l += (l.empty() ? "" : " ; ") + x;
        s.push_back({"ESS LIENS", {{"39", l}}});
    } else if (!cites.empty()) {
        s.push_back({cites.size() == 1 ? "ESS LIBRE 1" : "ESS LIBRE X", {}});
    }
    // Two equal défis leave a Défi majeur 0 that says nothing of the lesson they repeat.
    if (e.Defis[0] != 0 && e.Defis[0] == e.Defis[1])
        s.push_back({"ESS DEFI2", {{"39", std::to_string(e.Defis[0])}}});

    // 6. The symbol: the Cosmique confirms a great number, points to a lack, or adds its own colour.
    if (const int32_t u = e.NombreCosmique; u > 0) {
        const int32_t r = racine(u);
        const bool fort = std::any_of(std::begin(lieux), std::begin(lieux) + 4,
                                      [&](const auto& l) { return l.first > 0 && racine(l.first) == r; });
        const bool manquant = std::find(manquants.begin(), manquants.end(), r) != manquants.end();
        s.push_back({fort ? "ESS COS +" : manquant ? "ESS COS M" : "ESS COS 0", {{"42", std::to_string(u)}}});
    }

    // 5. The period lived at the date, and what it asks, to end on.
    const int32_t age = AgeAu(e.Naissance, jour, mois, annee);
    const RealisationEnCours rv = RealisationALaDate(e.Naissance, cv, jour, mois, annee);
    if (age >= 0 && e.Ages && rv.nombre > 0) {
        const int rang = age < e.Ages->c1 ? 0 : age < e.Ages->c2 ? 1 : 2;
        const int32_t cycles[3] = {e.CycleMois, e.CycleJour, e.CycleAnnee};
        const int32_t ap = Reduit(AnneePerso(e.Naissance, annee), 9);
        s.push_back({"ESS PERIODE",
                     {{"25", Rangs[rang]},
                      {"22", std::to_string(racine(cycles[rang]))},
                      {"29", std::to_string(rv.nombre)},
                      {"44", std::to_string(annee)},
                      {"43", std::to_string(ap)}}});
        s.push_back({"ESS AP " + dd(ap), {}});
        s.push_back({"ESS FIN " + dd(rv.nombre), {}});
    } else {
        s.push_back({"ESS FIN 00", {}});
    }
    return s;
}

} // namespace num
