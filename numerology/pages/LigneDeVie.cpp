#include "pages/LigneDeVie.h"

#include "calc/AnneesDeVie.h"
#include "calc/EtudeNatale.h"
#include "calc/NomComplet.h"
#include "calc/Transits.h"
#include "pages/Page.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace num {

namespace {

constexpr double TailleMini = 6.75;

// What a band shows.
enum class Contenu { Repere, Cycles, Realisations, Defis, Anniversaires, AnneesPerso, Prenom, Prenom2, Nom, Axe };

struct Bande {
    Contenu contenu;
    const char* libelle; // caption of the left column
    const char* court;   // the caption when the long ones would take too much of the width
    double lignes;       // height in lines; 0 for the bands of one number a year, as high as their rows
};

constexpr std::array<Bande, 10> Bandes = {{
    {Contenu::Repere, "", "", 1.9},
    {Contenu::Cycles, "Cycles", "Cycles", 2.5},
    {Contenu::Realisations, "Réalisations", "Réalisations", 2.5},
    {Contenu::Defis, "Défis", "Défis", 1.4},
    {Contenu::Anniversaires, "Cycles anniversaires", "Cycles anniv.", 0},
    {Contenu::AnneesPerso, "Années personnelles", "Années pers.", 0},
    {Contenu::Prenom, "Lettres du prénom", "Prénom", 0},
    {Contenu::Prenom2, "Lettres du 2e prénom", "2e prénom", 0},
    {Contenu::Nom, "Lettres du nom", "Nom", 0},
    {Contenu::Axe, "Âge", "Âge", 2.3},
}};

constexpr double Ecart = 0.35;       // lines between two bands
constexpr double Boite = 1.4;        // lines of a period's box
constexpr double Remplissage = 0.85; // share of a year's width that its number may take
constexpr int RangsMax = 6;

// A period of life from one age to the age where the next one starts (the last one runs to the end).
struct Periode {
    int32_t debut, fin;
    int32_t valeur;
    const char* nom;
};

// The numbers of a band that has one a year, at the size and on the rows that let each stand clear of
// its neighbours.
struct Cellule {
    int32_t annee;
    std::string texte;
    bool maitre;
    std::string note = ""; // drawn small above the number: the master number a personal year went through
};
constexpr double TailleNote = 0.65; // of the number's size
constexpr double Hausse = 0.7;      // of a number's height: the line of the notes above the numbers
struct Rangee {
    const char* nom = "";
    std::vector<Cellule> cellules;
    double taille = TailleMini;
    double hauteurTexte = 0;
    double hausse = 0; // room above the numbers for their notes
    int rangs = 1;
    double debord = 0; // how far the widest number reaches beyond its year on each side
};

std::string n(int32_t v) {
    return std::to_string(v);
}

class Vie {
public:
    Vie(Page& page, const EtudeNatale& natal, const PlageVie& plage)
        : p(page), s(page.Support), e(natal), plage(plage),
          transits(CalculeTransits(page.Etat.ThemeCourant)) {}
    void dessine();

private:
    double xAnnee(int32_t annee) const { return x0 + (annee - plage.Debut) * col; }
    double xAge(int32_t age) const { return xAnnee(p.AnneeN + age); }
    // The x of a text of width l centred on x, kept between the axis' ends.
    double centre(double x, double l) const { return std::max(x0 - 0.5 * lc, std::min(x - l / 2, x1 - l)); }
    // The size of a master number's note over a number of size taille; a client's document reads none
    // under its smallest type.
    double tailleNote(double taille) const {
        return p.PourDocument ? std::max(TailleNote * taille, p.TailleMinimale) : TailleNote * taille;
    }

    void remplitRangees();
    void ajuste(Rangee& r);
    double hauteur(const Bande& b) const;
    const Rangee& rangee(Contenu c) const;
    // The second given name's band only when the chart has one that the letters walk through.
    bool montre(const Bande& b) const { return b.contenu != Contenu::Prenom2 || !rangees[4].cellules.empty(); }

    void repere(double y, double h);
    void periodes(const std::vector<Periode>& liste, int32_t couleurLimite, double y, bool limites,
                  bool enAns);
    void cellules(const Rangee& r, double y, double h);
    void axe(double y);
    void libelle(const std::string& texte, double y, double h);
    void texte(const std::string& t, double x, double y);

    std::vector<Periode> cycles() const;
    std::string bulle(const Periode& d) const;
    std::vector<Periode> realisations() const;
    std::vector<Periode> defis() const;

    Page& p;
    Surface& s;
    const EtudeNatale& e;
    PlageVie plage;
    Transits transits;
    double lc = 0, hc = 0, corps = 0, u = 0;
    double x0 = 0, x1 = 0, col = 0;
    int32_t ageDebut = 0, ageFin = 0; // ages of the first and of the last year shown
    bool courts = false;
    // Anniversary cycles, personal years, first given name, surname, second given name.
    std::array<Rangee, 5> rangees;
    double largeurCellule(const Cellule& c, double taille) const;
};

void Vie::dessine() {
    p.PoliceCorps();
    s.FontBold = false;
    s.FontUnderline = false;
    corps = p.TailleCorps();
    lc = p.Lc();
    hc = p.Hc();
    ageDebut = plage.Debut - p.AnneeN;
    ageFin = plage.Fin - p.AnneeN;

    // The captions take the left column, their long forms when these leave the years most of the width.
    x1 = p.LargeurPage - p.MargeDroite;
    auto colonne = [&](bool court) {
        double l = 0;
        for (const Bande& b : Bandes)
            l = std::max(l, s.TextWidth(court ? b.court : b.libelle));
        return std::max(l, s.TextWidth("Année")) + 1.5 * lc;
    };
    courts = colonne(false) > 0.16 * (x1 - p.MargeGauche);
    x0 = p.MargeGauche + colonne(courts);
    const int32_t annees = plage.Fin - plage.Debut + 1;
    col = (x1 - x0) / annees;

    // Numbers wider than their year, on rows that take turns, reach beyond the first and the last year:
    // the years draw in by that much, and the boxes of those bands stand out by as much.
    remplitRangees();
    double debord = 0;
    for (const Rangee& r : rangees)
        debord = std::max(debord, r.debord);
    if (debord > 0) {
        x0 += debord;
        x1 -= debord;
        col = (x1 - x0) / annees;
        for (Rangee& r : rangees)
            ajuste(r);
    }

    // The bands from below the header down, each line of them as high as the page allows, within reason.
    const double haut = std::max(p.MargeHaut, p.YEntete);
    double lignes = 0;
    for (const Bande& b : Bandes)
        if (montre(b)) lignes += hauteur(b) / hc + Ecart;
    u = std::clamp((p.HauteurPage - p.MargeBas - haut) / lignes, hc, 1.5 * hc);

    double y = haut;
    for (const Bande& b : Bandes) {
        if (!montre(b)) continue;
        const double h = hauteur(b);
        p.PoliceCorps();
        s.FontBold = false;
        switch (b.contenu) {
        case Contenu::Repere:
            repere(y, h);
            break;
        case Contenu::Cycles:
            periodes(cycles(), p.Couleur[2], y, true, true);
            break;
        case Contenu::Realisations:
            periodes(realisations(), p.Couleur[3], y, true, false);
            break;
        case Contenu::Defis:
            periodes(defis(), p.Couleur[3], y, false, false);
            break;
        case Contenu::Axe:
            axe(y);
            break;
        default:
            cellules(rangee(b.contenu), y, h);
            break;
        }
        // A period's caption faces its boxes, above the ages or years of its changes.
        const bool boites =
            b.contenu == Contenu::Cycles || b.contenu == Contenu::Realisations || b.contenu == Contenu::Defis;
        if (b.contenu != Contenu::Axe) libelle(courts ? b.court : b.libelle, y, boites ? Boite * u : h);
        y += h + Ecart * u;
        if (p.EtapeImpression()) return;
    }
    p.PoliceCorps();
    s.FontBold = false;
    s.CurrentX = p.MargeGauche;
    s.CurrentY = y;
}

const Rangee& Vie::rangee(Contenu c) const {
    switch (c) {
    case Contenu::Anniversaires:
        return rangees[0];
    case Contenu::AnneesPerso:
        return rangees[1];
    case Contenu::Prenom:
        return rangees[2];
    case Contenu::Prenom2:
        return rangees[4];
    default:
        return rangees[3];
    }
}

// Before the line unit is known, heights are reckoned in lines of text.
double Vie::hauteur(const Bande& b) const {
    const double ligne = u > 0 ? u : hc;
    if (b.lignes > 0) return b.lignes * ligne;
    const Rangee& r = rangee(b.contenu);
    return r.rangs * r.hauteurTexte + r.hausse + 0.45 * ligne;
}

// The values of every year of life that the span shows; the years before the birth have none.
void Vie::remplitRangees() {
    const FicheTheme& theme = p.Etat.ThemeCourant;
    rangees[0].nom = "Cycle Anniversaire";
    rangees[1].nom = "Année Personnelle";
    rangees[2].nom = "Lettre du prénom";
    rangees[3].nom = "Lettre du nom";
    rangees[4].nom = "Lettre du 2e prénom";
    for (Rangee& r : rangees)
        r.cellules.clear();
    for (int32_t annee = std::max(plage.Debut, p.AnneeN); annee <= plage.Fin; ++annee) {
        const int32_t vie = annee - p.AnneeN + 1;
        const AnneeDeVie a = CalculeAnneeDeVie(theme, transits, vie);
        rangees[0].cellules.push_back({annee, a.CAp, false});
        // The year's one digit, the one its study ends on, after the master number it went through.
        rangees[1].cellules.push_back({annee, n(a.AP), a.APMaitre != 0, a.APMaitre ? n(a.APMaitre) : ""});
        if (const char l = transits.lettrePrenom(vie))
            rangees[2].cellules.push_back({annee, std::string(1, l), false});
        if (const char l = transits.lettreNom(vie))
            rangees[3].cellules.push_back({annee, std::string(1, l), false});
        if (const char l = transits.lettrePrenom2(vie))
            rangees[4].cellules.push_back({annee, std::string(1, l), false});
    }
    for (Rangee& r : rangees)
        ajuste(r);
}

// The numbers of a band on as few rows as keep them readable: on one row when they fit their years at a
// size not much below the body's, else taking turns on two rows or more, each as large as its room allows.
void Vie::ajuste(Rangee& r) {
    double largeur = 0;
    auto mesure = [&](double taille) {
        s.FontSize = taille;
        s.FontBold = true; // the master numbers and the study year are bold
        largeur = 0;
        for (const Cellule& c : r.cellules)
            largeur = std::max(largeur, largeurCellule(c, taille));
        return largeur;
    };
    const double place = Remplissage * col;
    const double lisible = std::max(p.TailleMinimale, 0.8 * corps);
    double taille = corps;
    for (r.rangs = 1; r.rangs <= RangsMax; ++r.rangs) {
        taille = corps;
        while (mesure(taille) > r.rangs * place && taille > lisible)
            taille = std::max(lisible, taille - 0.5);
        if (largeur <= r.rangs * place) break;
    }
    if (r.rangs > RangsMax) {
        r.rangs = RangsMax;
        while (mesure(taille) > r.rangs * place && taille > p.TailleMinimale)
            taille = std::max(p.TailleMinimale, taille - 0.5);
    }
    r.taille = taille;
    mesure(taille);
    s.FontSize = tailleNote(taille);
    const double hauteurNote = s.TextHeight("X");
    for (const Cellule& c : r.cellules)
        if (!c.note.empty()) largeur = std::max(largeur, s.TextWidth(c.note));
    s.FontSize = taille;
    // The band's box stands clear of the ink of its first and last numbers, which may pass their advance.
    r.debord = std::max(0.0, (largeur - col) / 2) + 0.3 * s.TextWidth("X");
    r.hauteurTexte = s.TextHeight("X");
    const bool notes = std::any_of(r.cellules.begin(), r.cellules.end(), [](const Cellule& c) { return !c.note.empty(); });
    r.hausse = notes ? std::max(Hausse * r.hauteurTexte, hauteurNote) : 0;
    s.FontSize = corps;
    s.FontBold = false;
}

// The bold width of a number; its note stands above it, over the line of the numbers.
double Vie::largeurCellule(const Cellule& c, double taille) const {
    const double avant = s.FontSize;
    s.FontBold = true;
    s.FontSize = taille;
    const double l = s.TextWidth(c.texte);
    s.FontSize = avant;
    return l;
}

void Vie::texte(const std::string& t, double x, double y) {
    s.CurrentX = x;
    s.CurrentY = y;
    s.Print(t);
}

void Vie::libelle(const std::string& t, double y, double h) {
    if (t.empty()) return;
    p.PoliceCorps();
    s.FontBold = false;
    texte(t, p.MargeGauche, y + (h - hc) / 2);
}

// The study year: its year and the age reached in it, over a mark that points down at its column.
void Vie::repere(double y, double h) {
    const int32_t annee = p.Etat.ThemeCourant.AnneeRef;
    if (annee < plage.Debut || annee > plage.Fin) return;
    const int32_t age = annee - p.AnneeN;
    std::string t = n(annee);
    if (age >= 0) t += " (" + n(age) + (age > 1 ? " ans)" : " an)");
    s.FontBold = true;
    const double cx = xAnnee(annee) + col / 2;
    texte(t, centre(cx, s.TextWidth(t)), y);
    s.FontBold = false;
    const double haut = y + hc + 0.15 * u, bas = y + h - 0.05 * u;
    const double demi = std::min(0.35 * u, std::max(col / 2, 0.2 * u));
    const int32_t c3 = p.Couleur[2];
    s.Line(cx - demi, haut, cx + demi, haut, c3);
    s.LineVers(cx, bas, c3);
    s.LineVers(cx - demi, haut, c3);
}

// "Réalisation 2 : 8, de 2003 à 2012": the years of the birthdays where it starts and ends.
std::string Vie::bulle(const Periode& d) const {
    std::string t = std::string(d.nom) + " : " + n(d.valeur) + ", ";
    if (d.fin == INT32_MAX) return t + "à partir de " + n(p.AnneeN + d.debut);
    return t + "de " + n(p.AnneeN + d.debut) + " à " + n(p.AnneeN + d.fin);
}

std::vector<Periode> Vie::cycles() const {
    if (!e.Ages) return {{0, INT32_MAX, e.CycleMois, "Premier Cycle"}};
    return {{0, e.Ages->c1, e.CycleMois, "Premier Cycle"},
            {e.Ages->c1, e.Ages->c2, e.CycleJour, "Deuxième Cycle"},
            {e.Ages->c2, INT32_MAX, e.CycleAnnee, "Troisième Cycle"}};
}

std::vector<Periode> Vie::realisations() const {
    const int32_t* r = e.Realisations;
    if (!e.Ages) return {{0, INT32_MAX, r[0], "Réalisation 1"}};
    return {{0, e.Ages->r1, r[0], "Réalisation 1"},
            {e.Ages->r1, e.Ages->r2, r[1], "Réalisation 2"},
            {e.Ages->r2, e.Ages->r3, r[2], "Réalisation 3"},
            {e.Ages->r3, INT32_MAX, r[3], "Réalisation 4"}};
}

// Each défi stands under the réalisation it goes with; the major défi under the third and the fourth.
std::vector<Periode> Vie::defis() const {
    if (!e.Ages) return {{0, INT32_MAX, e.Defis[0], "Défi 1"}};
    return {{0, e.Ages->r1, e.Defis[0], "Défi 1"},
            {e.Ages->r1, e.Ages->r2, e.Defis[1], "Défi 2"},
            {e.Ages->r2, INT32_MAX, e.Defis[2], "Défi majeur"}};
}

// One box per period in the span, its name and number inside (the number alone when both do not fit), the
// sides where a period changes in the colour of its limits, and under them the ages or the years of the
// changes.
void Vie::periodes(const std::vector<Periode>& liste, int32_t couleurLimite, double y, bool limites,
                   bool enAns) {
    const double h = Boite * u;
    const int32_t c1 = p.Couleur[0];
    const int32_t premier = std::max(0, ageDebut), dernier = ageFin + 1;
    for (const Periode& d : liste) {
        const int32_t a = std::max(d.debut, premier), b = std::min(d.fin, dernier);
        if (a >= b) continue;
        const double xa = xAge(a), xb = xAge(b);
        s.Line(xa, y, xb, y, c1);
        s.Line(xa, y + h, xb, y + h, c1);
        s.Line(xa, y, xa, y + h, a == d.debut && a > 0 ? couleurLimite : c1);
        if (b == dernier) s.Line(xb, y, xb, y + h, c1);
        p.Zone(xa, y, xb, y + h, bulle(d));

        const std::string valeur = n(d.valeur);
        const bool maitre = d.valeur == 11 || d.valeur == 22;
        const std::string nom = std::string(d.nom) + " ";
        s.FontSize = corps;
        s.FontBold = false;
        const double lNom = s.TextWidth(nom);
        s.FontBold = true;
        double lValeur = s.TextWidth(valeur);
        const double place = xb - xa - lc;
        const double ty = y + (h - hc) / 2;
        if (lNom + lValeur <= place) {
            const double x = (xa + xb - lNom - lValeur) / 2;
            s.FontBold = false;
            texte(nom, x, ty);
            s.FontBold = true;
            s.FontUnderline = maitre;
            texte(valeur, x + lNom, ty);
        } else {
            // A narrow box keeps its number, as small as need be; one too narrow for it keeps its name only
            // under the mouse.
            while (lValeur > place && s.FontSize > p.TailleMinimale) {
                s.FontSize = std::max(p.TailleMinimale, s.FontSize - 0.5);
                lValeur = s.TextWidth(valeur);
            }
            s.FontUnderline = maitre;
            if (lValeur <= place) texte(valeur, (xa + xb - lValeur) / 2, y + (h - s.TextHeight(valeur)) / 2);
        }
        s.FontUnderline = false;
        s.FontBold = false;
        s.FontSize = corps;
    }
    if (!limites) return;
    for (const Periode& d : liste) {
        if (d.debut <= premier || d.debut >= dernier) continue;
        const std::string t = enAns ? n(d.debut) + " ans" : n(p.AnneeN + d.debut);
        texte(t, centre(xAge(d.debut), s.TextWidth(t)), y + h + 0.1 * u);
    }
}

// A band of one number a year: each centred on its year, the study year bold in the colour of the marks,
// master numbers bold and underlined. Tens of years are marked off when the numbers stand on one row.
void Vie::cellules(const Rangee& r, double y, double h) {
    const int32_t c1 = p.Couleur[0];
    const double xa = std::max(x0, xAge(0));
    if (xa >= x1) return;
    s.Line(xa - r.debord, y, x1 + r.debord, y + h, c1, true);
    // The tens are marked off only where no number of the band reaches the side of its cell.
    double plusLarge = 0;
    for (const Cellule& c : r.cellules) {
        plusLarge = std::max(plusLarge, largeurCellule(c, r.taille));
        if (!c.note.empty()) {
            s.FontSize = tailleNote(r.taille);
            plusLarge = std::max(plusLarge, s.TextWidth(c.note));
        }
    }
    s.FontBold = false;
    // Room to spare: the ink of a bold capital reaches past its advance.
    if (r.rangs == 1 && plusLarge < 0.65 * col)
        for (int32_t annee = plage.Debut + 1; annee <= plage.Fin; ++annee)
            if (annee > p.AnneeN && (annee - p.AnneeN) % 10 == 0)
                s.Line(xAnnee(annee), y, xAnnee(annee), y + h, c1);

    const int32_t etude = p.Etat.ThemeCourant.AnneeRef;
    const double marge = (h - r.rangs * r.hauteurTexte - r.hausse) / 2;
    s.FontSize = r.taille;
    for (const Cellule& c : r.cellules) {
        const int32_t k = c.annee - plage.Debut;
        const double xc = xAnnee(c.annee);
        const bool marque = c.annee == etude;
        s.ForeColor = marque ? p.Couleur[2] : p.Couleur[1];
        const double ty = y + marge + r.hausse + (k % r.rangs) * r.hauteurTexte;
        if (!c.note.empty()) {
            // Small, on a line of their own above the numbers' rows, underlined as master numbers are.
            s.FontSize = tailleNote(r.taille);
            s.FontBold = true;
            s.FontUnderline = true;
            texte(c.note, xc + (col - s.TextWidth(c.note)) / 2, y + marge);
            s.FontSize = r.taille;
        }
        s.FontBold = (c.maitre && c.note.empty()) || marque;
        s.FontUnderline = c.maitre && c.note.empty();
        texte(c.texte, xc + (col - largeurCellule(c, r.taille)) / 2, ty);
        const std::string bulle =
            std::string(r.nom) + " " + n(c.annee) + " : " + (c.note.empty() ? "" : c.note + "/") + c.texte;
        p.Zone(xc, y, xc + col, y + h, bulle);
    }
    s.ForeColor = p.Couleur[1];
    s.FontBold = false;
    s.FontUnderline = false;
    s.FontSize = corps;
}

// The axis of the years: a tick at each birthday, a longer one every ten years of age with the age under it
// and the year of that birthday under the age.
void Vie::axe(double y) {
    const int32_t c1 = p.Couleur[0];
    s.Line(x0, y, x1, y, c1);
    for (int32_t annee = plage.Debut; annee <= plage.Fin + 1; ++annee) {
        const int32_t age = annee - p.AnneeN;
        const bool dizaine = age >= 0 && age % 10 == 0;
        s.Line(xAnnee(annee), y, xAnnee(annee), y + (dizaine ? 0.45 : 0.2) * u, c1);
    }
    const double yAge = y + 0.5 * u;
    const double yAnnee = yAge + hc;
    double petite = std::max(p.TailleMinimale, corps - 1);
    // A short span has room for every year: each is labelled, as small as its room needs.
    const bool chaqueAnnee = plage.Fin - plage.Debut + 1 < 30;
    double tailleAge = corps;
    if (chaqueAnnee) {
        s.FontSize = petite;
        while (petite > p.TailleMinimale && s.TextWidth("0000") > 0.95 * col) {
            petite = std::max(p.TailleMinimale, petite - 0.5);
            s.FontSize = petite;
        }
        s.FontSize = tailleAge;
        while (tailleAge > p.TailleMinimale && s.TextWidth("000") > 0.95 * col) {
            tailleAge = std::max(p.TailleMinimale, tailleAge - 0.5);
            s.FontSize = tailleAge;
        }
    }
    // Years that would crowd their step keep their last two digits, but on the tens.
    s.FontSize = petite;
    const bool courtes = chaqueAnnee && s.TextWidth("0000") > 0.6 * col;
    for (int32_t age = std::max(0, ageDebut); age <= ageFin + 1; ++age) {
        if (age % 10 != 0 && !chaqueAnnee) continue;
        // The end of the span has no year of its own: only a ten is labelled there.
        if (chaqueAnnee && age == ageFin + 1 && age % 10 != 0) continue;
        const double x = xAge(age);
        // Labels close together use the gap before the captions' column rather than crowd the next one.
        const auto place = [&](double l) {
            return chaqueAnnee ? std::max(x0 - 1.4 * lc, std::min(x - l / 2, x1 - l)) : centre(x, l);
        };
        s.FontSize = tailleAge;
        texte(n(age), place(s.TextWidth(n(age))), yAge);
        s.FontSize = petite;
        const int32_t annee = p.AnneeN + age;
        const std::string t = courtes && annee % 10 != 0 ? n(annee % 100 + 100).substr(1) : n(annee);
        texte(t, place(s.TextWidth(t)), yAnnee);
    }
    s.FontSize = corps;
    texte("Âge", p.MargeGauche, yAge);
    s.FontSize = petite;
    texte("Année", p.MargeGauche, yAnnee);
    s.FontSize = corps;
}

} // namespace

void LigneDeVie(Page& page) {
    EtatAppli& etat = page.Etat;
    if (NomComplet(0, etat.ThemeCourant).empty()) {
        page.MessageSansTheme();
        return;
    }
    if (etat.ThemeCourant.Genre == GenreSociete) {
        page.Message(MessageLigneDeVieSociete);
        return;
    }
    etat.EtudeCourante = EtudeLigneDeVie;
    page.CadrePage(true);
    const EtudeNatale natal = CalculeNatal(etat.ThemeCourant);
    Vie(page, natal, PlageLigneDeVie(etat.ThemeCourant, etat.PlageVieChoisie)).dessine();
    page.CadrePage(false);
}

} // namespace num
