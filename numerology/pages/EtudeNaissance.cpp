/*
 * Draws the natal study page of the current chart from top to bottom. The steps are: the name rows
 * with their chains, the whole name split into vowels and consonants, two columns of values, then
 * either the two pyramids for a company, or the plan and inclusion grids with the pyramids beside
 * them followed by the life-path timeline. Each step starts from s.CurrentY as the previous step
 * left it. yColonnes and yBasGrilles carry a step's bottom to the steps that are placed from it.
 * After each step a printing stage can stop the drawing. Natal holds references to the EtudeNatale
 * computed in EtudeNaissance and to its name analysis, so they must outlive dessine.
 */
#include "pages/EtudeNaissance.h"

#include "calc/Cp1252.h"
#include "calc/EtudeNatale.h"
#include "calc/NomComplet.h"
#include "pages/Frise.h"
#include "pages/Page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace num {

namespace {

// Plain decimal text, with no padding or sign handling beyond std::to_string.
std::string n(int64_t v) {
    return std::to_string(v);
}

class Natal {
public:
    Natal(Page& page, const EtudeNatale& e) : p(page), s(page.Support), e(e), a(e.Noms) {}

    void dessine();

private:
    void lignesDesNoms();
    void nomEntier();
    void colonnes();
    void grilles();
    void pyramides(double x, double y);
    void cheminDeVie();
    // Starts the text half its width left of cx so that it is centred there.
    void texteCentre(const std::string& t, double cx, double y) {
        s.CurrentX = cx - s.TextWidth(t) / 2;
        s.CurrentY = y;
        s.Print(t);
    }
    // Starts the text its full width left of xFin so that it ends there.
    void texteFinissantA(const std::string& t, double xFin, double y) {
        s.CurrentX = xFin - s.TextWidth(t);
        s.CurrentY = y;
        s.Print(t);
    }

    Page& p;
    Surface& s;
    const EtudeNatale& e;
    const AnalyseNoms& a;
    const FicheTheme& theme() const { return p.Etat.ThemeCourant; }
    bool societe() const { return e.estSociete(); }

    double lc = 0, hc = 0;
    double yColonnes = 0;   // y reached by the second column
    double yBasGrilles = 0; // bottom of the grids (and pyramids)
};

// The order matters: colonnes sets yColonnes, which grilles and pyramides start from, and grilles
// and pyramides set yBasGrilles, which cheminDeVie starts below. For a company, yBasGrilles is
// only the pyramids' bottom, since it starts at 0.
void Natal::dessine() {
    p.PoliceCorps();
    lc = p.Lc();
    hc = p.Hc();
    lignesDesNoms();
    if (p.EtapeImpression()) return;
    nomEntier();
    if (p.EtapeImpression()) return;
    colonnes();
    if (p.EtapeImpression()) return;
    if (societe()) {
        pyramides(p.MargeGauche, yColonnes);
        s.CurrentY = yBasGrilles;
    } else {
        grilles();
        if (p.EtapeImpression()) return;
        cheminDeVie();
    }
    if (p.Impression()) s.CurrentY += hc;
}

void Natal::lignesDesNoms() {
    p.XBloc = p.MargeGauche;
    s.CurrentX = p.XBloc;
    s.CurrentY = p.MargeHaut;
    // The reach is reset before the name rows and read back after them, to place the Expression to
    // their right.
    p.RemetXAtteint(0);
    const std::string nom = NomRogne(theme().Noms[0]);
    if (societe()) {
        p.AnalyseNom(a, 3, PorteeNom, AxeTout, true, nom);
        if (p.Impression()) s.CurrentY += hc / 2;
        return;
    }
    // A person gets the first given name as row 2, then the surname as row 1. A company gets only
    // its name as row 3.
    p.AnalyseNom(a, 2, PorteePrenom, AxeTout, true, NomRogne(theme().Noms[1]));
    const double yExpression = s.CurrentY;
    if (p.Impression()) s.CurrentY += hc / 2;
    p.AnalyseNom(a, 1, PorteeNom, AxeTout, true, nom);
    const double yFin = s.CurrentY;

    // The Expression joins the two rows, to the right of both: cells count from the block's left edge,
    // as the chain is placed from there.
    p.PoliceCorps();
    // Distance from the block's left edge in character cells, rounded: a reach of 30.4 cells gives
    // 30.
    int cellule = int(std::lround((p.XAtteint() - p.XBloc) / lc));
    s.CurrentY = yExpression;
    p.EcritChaine(3, p.TailleCorps(), lc, hc, cellule, a.Expression, 9, MarqueTriangle);
    // Drawing continues below the surname row, not below the Expression.
    s.CurrentY = yFin;
}

void Natal::nomEntier() {
    const std::string entier = NomComplet(11, theme());
    // On screen the whole-name rows move up three quarters of a line, closer to the name rows.
    if (!p.Impression()) s.CurrentY -= 0.75 * hc;
    p.AnalyseNom(a, 4, PorteeNomEntier, AxeVoyelles, false, entier);
    // A company has no partial chains above its consonants; its rows keep the plain line step.
    if (!societe()) s.CurrentY += hc / 2;
    p.AnalyseNom(a, 5, PorteeNomEntier, AxeConsonnes, true, entier);
}

void Natal::colonnes() {
    p.PoliceCorps();
    s.CurrentY += 0.6 * hc;
    const double y = s.CurrentY;
    p.XBloc = p.MargeGauche;
    p.RemetXAtteint(p.MargeGauche);
    // Each value has a half circle below it: the rows are far enough apart for the mark to clear the
    // next row's text (the mark's radius is 20 twips a point).
    const double pas = std::max(hc, 0.4 * hc + 20 * p.TailleCorps());

    auto ligne = [&](int id, const std::string& libelle, int64_t valeur, int limite) {
        p.EcritNombre(id, libelle, valeur, limite, MarqueDemiCercleBas);
        s.CurrentY += pas;
    };
    // A simplified chart shows each first vowel only when its value is positive.
    if (e.estSimplifie()) {
        if (a.PremVoyPrenom > 0)
            ligne(9, "Voyelle prénom : " + cp1252VersUtf8(a.LettrePremVoyPrenom) + " ", a.PremVoyPrenom, 9);
        if (a.PremVoyNom > 0)
            ligne(10, "Voyelle nom : " + cp1252VersUtf8(a.LettrePremVoyNom) + " ", a.PremVoyNom, 9);
    } else {
        // Each challenge row appears only when its value is present.
        if (e.DefiVoyelles)
            ligne(11,
                  "Défi des Voyelles (" + cp1252VersUtf8(a.LettrePremVoyPrenom + a.LettreDernVoyNom) +
                      ") : " + n(a.PremVoyPrenom) + " - " + n(a.DernVoyNom) + " ",
                  *e.DefiVoyelles, 9);
        if (e.DefiConsonnes)
            ligne(12,
                  "Défi des Consonnes (" + cp1252VersUtf8(a.LettresCons) + ") : " + n(a.PremConsPrenom) +
                      " - " + n(a.DernConsNom) + " ",
                  *e.DefiConsonnes, 9);
        if (e.DefiExpression)
            ligne(13, "Défi de l'Expression : " + n(*e.DefiVoyelles) + " + " + n(*e.DefiConsonnes) + " ",
                  *e.DefiExpression, 9);
    }

    struct Ligne {
        int id;
        std::string libelle;
        int64_t valeur;
        int limite;
    };
    // The right column holds the initials (persons only), the cosmic number (reduced no further
    // than 22) and the life path with its second value in brackets.
    std::vector<Ligne> droite;
    if (!societe())
        droite.push_back(
            {14, "Les Initiales (" + cp1252VersUtf8(a.LettresInitiales) + ") : ", a.ValInitiales, 9});
    droite.push_back({15, "Nombre Cosmique : ", e.NombreCosmique, 22});
    droite.push_back(
        {6, "Chemin de Vie : " + std::string(" [ ") + n(e.Chemin.second) + " ] ", e.Chemin.brut, 9});
    // Kept as the fallback start of the right column when it has to go under the left one.
    const double yGauche = s.CurrentY;
    p.XBloc = p.MargeGauche;
    // The right column starts at the left column's top y. For a company it stays at the left
    // margin.
    s.CurrentY = y;
    if (!societe()) {
        // Three cells after the left column, or fewer when the longest row (a life path of eight digits)
        // would run past the margin, the marks of both columns kept apart; on paper, where the two may
        // not fit side by side at all, the column goes under the left one.
        const double r = 20 * p.TailleCorps();
        double large = 0;
        for (const Ligne& l : droite) {
            const int cellules = int(std::floor(s.TextWidth(l.libelle) / lc + 0.5)) +
                                 Page::LongueurChaine(l.valeur, l.limite) + 1;
            // Width of a row in cells is the rounded caption width plus the chain length plus one,
            // less half a cell, plus the mark's radius for the final value.
            large = std::max(large, cellules * lc - lc / 2 + r);
        }
        // Three cells after the left column's reach, moved left when needed so that the widest row
        // ends at the right margin.
        const double x = std::min(p.XAtteint() + 3 * lc, p.LargeurPage - p.MargeDroite - large);
        // Side by side only when this leaves at least the mark radius plus half a cell after the
        // left column's reach. Otherwise XBloc stays at the margin and the rows start where the
        // left column ended.
        if (x >= p.XAtteint() + r + lc / 2)
            p.XBloc = x;
        else
            s.CurrentY = yGauche;
    }
    for (const Ligne& l : droite)
        ligne(l.id, l.libelle, l.valeur, l.limite);
    // The bottom is taken from the right column's end.
    yColonnes = s.CurrentY;
    p.XBloc = p.MargeGauche;
}

void Natal::grilles() {
    p.PoliceCorps();
    const double y = yColonnes;
    // Grid cells are four characters wide and 1.3 lines high.
    const double l = 4 * lc, h = 1.3 * hc;
    const double x = p.MargeGauche;
    s.FontBold = false;
    s.CurrentX = x;
    s.CurrentY = y;
    s.Print("Plans de l'Expression :");

    const char* colonnes[] = {"", "Men.", "Phy.", "Emo.", "Int.", "Tot."};
    const char* rangees[] = {"Cré.", "Hés.", "Dét.", "Tot."};
    auto cellule = [&](const std::string& t, double cx, double cy, bool gras) {
        s.FontBold = gras;
        p.EcritCase(0, t, cx, cy, l, h, lc, hc, true, true, true, true, true);
        s.FontBold = false;
    };
    double yr = y + hc;
    for (int c = 0; c < 6; ++c)
        cellule(colonnes[c], x + c * l, yr, false);
    for (int q = 1; q <= 4; ++q) {
        // A simplified chart shows only the totals row.
        if (e.estSimplifie() && q < 4) continue;
        yr += h;
        cellule(rangees[q - 1], x, yr, false);
        for (int c = 1; c <= 5; ++c) {
            // Plans[plan][kind]: plan 5 and kind 4 hold the totals.
            const int32_t v = a.Plans[size_t(c)][size_t(q)];
            // Totals, in column 5 or row 4, are bold.
            cellule(n(v), x + c * l, yr, c == 5 || q == 4);
        }
    }
    double bas = yr + h;

    // The inclusion grid starts one character to the right of the plan grid's six cells.
    const double xi = x + 6 * l + lc;
    s.CurrentX = xi;
    s.CurrentY = y;
    s.Print("Inclusion :");
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            cellule(n(a.Inclusion[size_t(1 + 3 * r + c)]), xi + c * l, y + hc + r * h, true);
    // The grids' bottom is the lower of the two grids.
    bas = std::max(bas, y + hc + 3 * h);
    yBasGrilles = bas;

    // The pyramids start one cell to the right of the inclusion grid's three cells.
    pyramides(xi + 3 * l + l, y);
}

void Natal::pyramides(double x, double y) {
    p.PoliceCorps();
    const double largeur = s.TextWidth("Réalisation :");
    // Offset of the second pyramid from the first: the caption width plus six characters.
    const double colonne = s.TextWidth("Réalisation :xxxxxx");
    p.XBloc = x;
    s.CurrentX = x;
    s.CurrentY = y;
    s.Print("Défi :");
    s.CurrentY = y + hc;
    p.Pyramide(hc, largeur, e.CycleMois, e.CycleJour, e.CycleAnnee, e.Defis[0], e.Defis[1], e.Defis[2], -1);
    // Each pyramid leaves CurrentY at its bottom, and the lower one becomes the block's bottom.
    double bas = s.CurrentY;

    p.XBloc = x + colonne;
    s.CurrentX = p.XBloc;
    s.CurrentY = y;
    s.Print("Réalisation :");
    s.CurrentY = y + hc;
    p.Pyramide(hc, largeur, e.CycleMois, e.CycleJour, e.CycleAnnee, e.Realisations[0], e.Realisations[1],
               e.Realisations[2], e.Realisations[3]);
    bas = std::max(bas, s.CurrentY);
    yBasGrilles = std::max(yBasGrilles, bas);
    p.XBloc = p.MargeGauche;
}

void Natal::cheminDeVie() {
    p.PoliceCorps();
    const double corps = p.TailleCorps();
    // The timeline starts at the same offset from the margin as the second pyramid.
    const double x0 = p.MargeGauche + s.TextWidth("Réalisation :xxxxxx");
    const double L = 54 * lc;
    // 81 years span 54 cells: age 27 falls 18 cells from x0.
    auto xAge = [&](double age) { return x0 + age / 81.0 * L; };
    const double hl = p.Hc() * (p.Impression() ? 1.2 : 1.0);
    const double y0 = yBasGrilles + hc * (p.Impression() ? 2 : 1);
    const int32_t anneeN = p.AnneeN;
    const int32_t c1 = p.Couleur[0], c3 = p.Couleur[2], c4 = p.Couleur[3];

    // Life path in its box, registered under 23.
    const double yl = y0 + hl / 2;
    const std::string cv = TexteCheminDeVie(e.Chemin.cv);
    const double largeurTout = s.TextWidth("CV  " + cv + "  ");
    // The caption and the boxed life path are centred together on the timeline's middle.
    const double xs = x0 + L / 2 - largeurTout / 2;
    s.CurrentX = xs;
    s.CurrentY = yl;
    s.Print("CV");
    const double bx = xs + s.TextWidth("CV ");
    const double bl = s.TextWidth(cv) + hl;
    const double bh = s.TextHeight(cv);
    // The box is widened by a line height around the text and reaches a quarter line above and
    // below it.
    s.Line(bx, yl - hl / 4, bx + bl, yl + bh + hl / 4, c3, true);
    p.Repere(23, bx + bl / 2, yl + bh / 2, cv);
    texteCentre(cv, bx + bl / 2, yl);

    const double t = yl + 1.5 * hl;
    // Small upward shift of the bands, larger on paper.
    const double ec = p.Impression() ? -0.15 * hl : -0.05 * hl;
    // Four boxes stacked one line apart, from one line to five lines below t. The cycle and
    // realisation values sit on the first and third of these lines.
    for (int i = 1; i <= 4; ++i)
        s.Line(x0, t + ec + i * hl, x0 + L, t + ec + (i + 1) * hl, c1, true);
    // Ticks every nine years, from 0 to 81, on the lowest band.
    for (int age = 0; age <= 81; age += 9)
        s.Line(xAge(age), t + ec + 4 * hl, xAge(age), t + ec + 5 * hl, c1);

    texteFinissantA("Cycle :", x0 - lc, t + hl);
    texteFinissantA("Réalisation :", x0 - lc, t + 3 * hl);

    // The texts of the timeline, each with its line's band and a little more, for the descenders and the
    // overhangs of some fonts: the limits' lines go round them.
    std::vector<BandeTexte> textes;
    // Draws a text centred at cx and records its band, widened by a tenth of its height on each
    // side and 1.1 heights tall. Limit lines avoid only the bands recorded before they are drawn.
    auto texteNote = [&](const std::string& texte, double cx, double y) {
        texteCentre(texte, cx, y);
        const double l = s.TextWidth(texte), h = s.TextHeight(texte);
        textes.push_back({cx - l / 2 - h / 10, cx + l / 2 + h / 10, y, y + 1.1 * h});
    };
    auto limite = [&](double x, double haut, double bas, int32_t couleur) {
        for (const auto& [y1, y2] : MorceauxDeLimite(x, haut, bas, textes))
            s.Line(x, y1, x, y2, couleur);
    };

    const std::array<int32_t, 3> cycles = {e.CycleMois, e.CycleJour, e.CycleAnnee};
    const std::array<int32_t, 4> realisations = {e.Realisations[0], e.Realisations[1], e.Realisations[2],
                                                 e.Realisations[3]};
    // Without ages, a single segment covers the whole timeline with the first cycle and the first
    // realisation.
    std::vector<SegmentFrise> segments{{x0, x0 + L, cycles[0], realisations[0]}};
    std::array<int32_t, 5> fins{};
    if (e.Ages) {
        const AgesCycles& ag = *e.Ages;
        // The two cycle ends and the three realisation ends, as ages in years.
        fins = {ag.c1, ag.c2, ag.r1, ag.r2, ag.r3};
        std::array<double, 5> limites{};
        for (size_t i = 0; i < 5; ++i)
            limites[i] = xAge(fins[i]);
        segments = SegmentsFrise(x0, x0 + L, limites, cycles, realisations);
    }
    for (const SegmentFrise& g : segments) {
        // Each segment's values are centred on its middle, rounded down.
        const double milieu = std::floor((g.debut + g.fin) / 2);
        texteNote(n(g.cycle), milieu, t + hl);
        texteNote(n(g.realisation), milieu, t + 3 * hl);
    }
    for (int k = 1; k <= 9; ++k)
        texteNote(n(k), xAge(9.0 * k - 4.5), t + 4 * hl);
    // Age labels are one point smaller, but not below the minimum size.
    s.FontSize = std::max(p.TailleMinimale, corps - 1);
    for (int age = 0; age <= 81; age += 9)
        texteNote(n(age), xAge(age), t + 5 * hl);
    s.FontSize = corps;

    if (e.Ages) {
        for (size_t i = 0; i < 2; ++i) {
            const double x = xAge(fins[i]);
            // Above the timeline: calendar year and age, so a birth year of 1980 with an end at 27
            // reads "2007(27a)".
            texteNote(n(anneeN + fins[i]) + "(" + n(fins[i]) + "a)", x, t - hl / 4);
            limite(x, t + ec + 0.75 * hl, t + ec + 4 * hl, c3);
        }
        for (size_t i = 2; i < 5; ++i) {
            const double x = xAge(fins[i]);
            // Below the timeline: the age, then the calendar year one line lower.
            texteNote(n(fins[i]) + "a", x, t + ec + 6 * hl);
            texteNote(n(anneeN + fins[i]), x, t + ec + 7 * hl);
            limite(x, t + ec + hl, t + ec + 6 * hl, c4);
        }
    }
    s.CurrentX = p.MargeGauche;
    // Next content starts at the calendar-year row of the realisation ends.
    s.CurrentY = t + 7 * hl;
}

} // namespace

void EtudeNaissance(Page& page) {
    EtatAppli& etat = page.Etat;
    if (NomComplet(0, etat.ThemeCourant).empty()) {
        page.MessageSansTheme();
        return;
    }
    etat.EtudeCourante = 1;
    page.CadrePage(true);
    // e is kept until dessine returns, because Natal holds references to it.
    const EtudeNatale e = CalculeNatal(etat.ThemeCourant);
    Natal(page, e).dessine();
    page.CadrePage(false);
}

} // namespace num
