#include "pages/EtudeAnnee.h"

#include "calc/EtudeAnnee.h"
#include "calc/NomComplet.h"
#include "pages/Page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace num {

namespace {

// Sides of a table cell.
enum Cotes : unsigned { Aucun = 0, G = 1, D = 2, H = 4, B = 8, Tous = G | D | H | B, Exterieur = 16 };

struct LigneTable {
    unsigned libelle; // sides of the caption cell
    unsigned mois;    // sides of the month cells; Exterieur: left in January, right in December, top, bottom
    bool courte;      // month cells 0.75 of the row height
    bool gras;        // month texts in bold
};

// The row Cycle.Maison boxes only the cells that hold text; in the row Dates only the birth month is bold.
constexpr std::array<LigneTable, TableMensuelle::NbLignes> Lignes = {{
    {Aucun, Aucun, false, false},         // Cycle.Maison
    {Aucun, Aucun, false, false},         // Dates
    {Tous, Exterieur, false, false},      // Cycletons
    {Tous, Exterieur, false, false},      // S/cyc. anniv.
    {Tous, Exterieur, false, false},      // Cycles
    {Tous, Tous, false, false},           // Réa. annu.
    {Tous, Tous, false, true},            // month names
    {Tous, Tous, false, false},           // Mois Perso.
    {Tous, Tous, false, true},            // Essences
    {G | D | H, G | D | H, false, false}, // Réalisations
    {G | D, G | D, true, false},          // mensuelles
    {G | D, G | D, true, false},          //
    {G | D, G | D | B, false, false},     //
    {G | D | H, G | D | H, true, false},  // Défis
    {G | D, G | D, true, false},          //
    {G | D, G | D | B, false, false},     //
    {Tous, Exterieur, false, false},      // Maisons
    {Tous, Tous, false, false},           // Clés
    {G | D | H, G | D | H, false, false}, // Astro-Cycles
    {G | D, G | D, true, false},          //
    {G | D, G | D, true, false},          //
    {G | D | B, G | D | B, false, false}, //
}};

class Annee {
public:
    Annee(Page& page, const EtudeAnnee& e) : p(page), s(page.Support), e(e) {}

    void dessine();

private:
    void blocGauche();
    void blocDroit();
    void table();
    double ajustement(const std::string& texte, double l);
    double margeCase(const std::string& texte, double l);
    double tailleCase(const std::string& texte, double l);
    void cellule(const std::string& texte, double x, double y, double l, double hauteur, unsigned cotes,
                 bool maitres, double ajuste = 0);

    Page& p;
    Surface& s;
    const EtudeAnnee& e;

    double lc = 0, hc = 0, u = 0, v = 0, w = 0, h = 0, pm = 0;
    double ya = 0, yc = 0;
};

void Annee::dessine() {
    p.PoliceCorps();
    s.FontBold = false;
    s.FontUnderline = false;
    lc = p.Lc();
    hc = p.Hc();
    const double k = p.Echelle;
    u = hc * (0.5 + 0.3 * k);
    v = hc * (0.6 + 0.3 * k);
    w = 5 * lc;
    h = 1.5 * v;
    // Rows whose values carry a half circle below them: far enough apart for the mark to clear the next
    // row's text (the mark's radius is 20 twips a point).
    pm = std::max(u, 0.4 * hc + 20 * p.TailleCorps());
    blocGauche();
    if (p.EtapeImpression()) return;
    blocDroit();
    if (p.EtapeImpression()) return;
    table();
}

void Annee::blocGauche() {
    p.XBloc = p.MargeGauche;
    double y = p.MargeHaut;
    const double r = 22 * p.TailleCorps();
    // The triangle's apex rises above the line: the line comes down far enough for it to clear the frame.
    y = std::max(y, p.CadreHaut + 0.9 * r + hc / 4 - u / 2);

    // The arcane's value stands in its triangle a little after the caption.
    int cellules = 0;
    p.RemetXAtteint(p.XBloc);
    p.EcritLibelle(y, lc, "Arcane de l'année = " + Page::Chiffres(e.Arcane) + " =", cellules);
    const double cx = p.XAtteint() + 4 * lc;
    const double cy = y + u / 2;
    const std::string arcane = Page::Chiffres(e.ArcaneReduit);
    s.CurrentX = cx - s.TextWidth(arcane) / 2;
    s.CurrentY = y;
    s.Print(arcane);
    p.Repere(18, cx, cy, arcane);
    s.Line(cx, cy - 0.9 * r, cx + 1.5 * r, cy + 0.6 * r, p.Couleur[2]);
    s.LineVers(cx - 1.5 * r, cy + 0.6 * r, p.Couleur[2]);
    s.LineVers(cx, cy - 0.9 * r, p.Couleur[2]);
    ya = y;

    y += 1.5 * u;
    s.CurrentY = y;
    s.FontBold = true; // the chain turns it off after the label
    p.EcritNombre(16, "Année Personnelle", e.AnneePersonnelle, 9, MarqueCercle);
    s.FontBold = false;
    y += 1.5 * u;
    s.CurrentY = y;
    p.EcritNombre(25, "Cycle Anniversaire précédent", e.CycleAnnivPrecedent, 9999, MarqueDemiCercleBas);
    y += 1.5 * u;
    s.CurrentY = y;
    p.EcritNombre(26, "Cycle Anniversaire suivant", e.CycleAnnivSuivant, 9999, MarqueDemiCercleBas);

    // The two houses: caption, then the roman text in bold registered at its centre.
    y += 1.5 * u + 0.2 * u;
    auto maison = [&](int id, const char* libelle, const std::string& romain) {
        s.FontBold = false;
        s.CurrentX = p.XBloc;
        s.CurrentY = y;
        s.Print(libelle);
        s.FontBold = true;
        const double x = s.CurrentX, l = s.TextWidth(romain);
        p.Repere(id, x + l / 2, y + std::floor(u / 2), romain);
        s.Print(romain, true);
        s.FontBold = false;
        y = s.CurrentY;
    };
    maison(27, "Maison Astrologique précédant l'anniversaire = ", e.Maisons.r1);
    maison(28, "Maison Astrologique suivant l'anniversaire = ", e.Maisons.r2);

    y += 0.3 * u;
    yc = y;
    p.RemetXAtteint(p.XBloc);
    const char* cycles[] = {"1er Cycle annuel", "2me Cycle annuel", "3me Cycle annuel"};
    for (int i = 0; i < 3; ++i) {
        s.CurrentY = y;
        p.EcritNombre(29 + i, cycles[i], e.CyclesAnnuelsBruts[size_t(i)], 9, MarqueDemiCercleBas);
        y += pm;
    }
    s.CurrentY = y;
}

void Annee::blocDroit() {
    const double xr = p.XAtteint();
    p.PoliceCorps();
    p.XBloc = xr + 5 * s.TextWidth("x");
    s.CurrentY = ya;
    p.EcritNombre(17, "Essence de l'année", e.EssenceAnnee, 99, MarqueDemiCercleBas);
    double y = yc;
    const char* defis[] = {"Défi 1er semestre", "Défi 2me semestre", "Défi majeur de l'année"};
    for (int i = 0; i < 3; ++i) {
        s.CurrentY = y;
        p.EcritNombre(32 + i, defis[i], e.DefisAnnee[size_t(i)], 9,
                      i == 2 ? MarqueCercle : MarqueDemiCercleBas);
        y += pm;
    }
    s.CurrentY = y;
    p.XBloc = p.MargeGauche;
}

// The size a text needs to stay inside a cell of width l; 0 when the cells' usual size does. Longer texts
// (a caption, January's two houses on a small page) go smaller than the smallest body size rather than
// across the cell's sides.
double Annee::ajustement(const std::string& texte, double l) {
    if (texte.empty()) return 0;
    const double taille = s.FontSize;
    s.FontSize = std::max(p.TailleMinimale, taille - 6);
    double ajuste = 0;
    const double place = l - lc / 8;
    if (s.TextWidth(texte) > place) {
        // Widths on a screen are not quite proportional to the size: checked once made smaller.
        ajuste = s.FontSize * place / s.TextWidth(texte);
        for (int pas = 0; pas < 8; ++pas) {
            s.FontSize = ajuste;
            if (s.TextWidth(texte) <= place) break;
            ajuste *= 0.95;
        }
        if (p.PourDocument) ajuste = std::max(ajuste, p.TailleMinimale);
    }
    s.FontSize = taille;
    return ajuste;
}

double Annee::margeCase(const std::string& texte, double l) {
    const double taille = s.FontSize;
    s.FontSize = std::max(p.TailleMinimale, taille - 6);
    const double marge = s.TextWidth(texte) > l - lc / 2 ? 0 : lc / 4;
    s.FontSize = taille;
    return marge;
}

// The size a cell's text is drawn at: the one it needs (ajustement), else the body's, made smaller
// point by point as long as the text runs into the cell's margins (as EcritCase does).
double Annee::tailleCase(const std::string& texte, double l) {
    if (const double a = ajustement(texte, l); a > 0) return a;
    const double place = l - 2 * margeCase(texte, l);
    const double avant = s.FontSize;
    double taille = avant;
    for (int pas = 0; pas < 6 && s.TextWidth(texte) > place && taille > p.TailleMinimale; ++pas) {
        taille = std::max(p.TailleMinimale, taille - 1);
        s.FontSize = taille;
    }
    s.FontSize = avant;
    return taille;
}

// A table cell whose text is fitted a quarter of a character inside its sides: the body font is
// fixed-pitch, and a five-character text in a five-character cell would touch its neighbours. A text
// that would not fit that way even at the smallest size uses the whole cell, at the size ajuste (the
// row's, so that its cells read alike) or, when that is not given, its own.
void Annee::cellule(const std::string& texte, double x, double y, double l, double hauteur, unsigned cotes,
                    bool maitres, double ajuste) {
    p.EcritCase(0, std::string(), x, y, l, hauteur, lc, v, cotes & G, cotes & D, cotes & H, cotes & B, false);
    if (texte.empty()) return;
    const double marge = margeCase(texte, l);
    if (ajuste <= 0) ajuste = ajustement(texte, l);
    p.EcritCase(ajuste, texte, x + marge, y, l - 2 * marge, hauteur, lc, v, false, false, false, false,
                maitres);
}

void Annee::table() {
    using T = TableMensuelle;
    p.PoliceCorps();
    s.FontBold = false;
    s.FontUnderline = false;
    const double x0 = p.MargeGauche;
    double y = s.CurrentY + 0.3 * v + (p.Impression() ? 2.5 * v : 0);
    const int bm = p.MoisN;

    for (int r = 0; r < T::NbLignes; ++r) {
        const LigneTable& l = Lignes[size_t(r)];
        s.FontBold = false;
        cellule(std::string(T::Libelles[size_t(r)]), x0, y, 2 * w, h, l.libelle, true);
        if (r == T::Cycletons) p.Repere(36, x0 + w, y + std::floor(h / 2));
        if (r == T::SousCycles) p.Repere(37, x0 + w, y + std::floor(h / 2));

        const double hauteur = l.courte ? 0.75 * h : h;
        // One size for the months of a row: the one its longest text needs.
        double ajusteLigne = 0;
        for (int m = 1; m <= 12; ++m) {
            const std::string texte(e.Table(r, m).vue());
            if (texte.empty()) continue;
            s.FontBold = l.gras || (r == T::Dates && m == bm);
            const double t = tailleCase(texte, w);
            ajusteLigne = ajusteLigne == 0 ? t : std::min(ajusteLigne, t);
        }
        s.FontBold = false;
        for (int m = 1; m <= 12; ++m) {
            const double x = x0 + 2 * w + (m - 1) * w;
            const std::string texte(e.Table(r, m).vue());
            unsigned cotes = l.mois;
            if (r == T::CycleMaison && !texte.empty()) cotes = Tous;
            if (cotes & Exterieur) cotes = H | B | (m == 1 ? G : 0u) | (m == 12 ? D : 0u);
            bool gras = l.gras;
            if (r == T::Dates && !texte.empty()) {
                // Every fourth month from the birthday: a line down through the cycleton rows, broken
                // where it would cross their texts.
                for (int k = 1; k <= 2; ++k) {
                    const double haut = y + k * h;
                    const std::string dessous(e.Table(r + k, m).vue());
                    if (dessous.empty()) {
                        s.Line(x + w / 2, haut, x + w / 2, haut + h, p.Couleur[0]);
                        continue;
                    }
                    const double ligne = haut + (h - v) * 0.55, hauteurTexte = s.TextHeight(dessous);
                    s.Line(x + w / 2, haut, x + w / 2, ligne + 0.05 * hauteurTexte, p.Couleur[0]);
                    s.Line(x + w / 2, ligne + 0.95 * hauteurTexte, x + w / 2, haut + h, p.Couleur[0]);
                }
                if (m == bm) {
                    gras = true;
                    p.Repere(35, x + w / 2, y + h / 2, texte);
                    // Around the date, whatever the size the page is drawn at.
                    s.FontBold = true;
                    const double r = std::max(0.45 * w, std::hypot(s.TextWidth(texte) / 2 + lc / 8, hc / 2));
                    s.FontBold = false;
                    s.Circle(x + w / 2, y + h / 2, r, p.Couleur[2]);
                }
            }
            s.FontBold = gras;
            cellule(texte, x, y, w, hauteur, cotes, T::SouligneMaitres(r), ajusteLigne);
            s.FontBold = false;
        }
        y += hauteur;
        if (r == T::Defis && p.EtapeImpression()) return;
    }
    s.CurrentX = x0;
    s.CurrentY = y + h;
}

} // namespace

void NumeroCal::EtudeAnnee(Page& page) {
    EtatAppli& etat = page.Etat;
    if (NomComplet(0, etat.ThemeCourant).empty()) {
        page.MessageSansTheme();
        return;
    }
    etat.EtudeCourante = 2;
    page.CadrePage(true);
    const auto e = CalculeAnnee(etat.ThemeCourant, etat.ThemeCourant.AnneeRef);
    Annee(page, e).dessine();
    page.CadrePage(false);
}

} // namespace num
