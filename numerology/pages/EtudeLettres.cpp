/*
 * Draws the letter-cycle pages of the current chart. Lettres steps through the years of life 1 to
 * 120 and keeps those inside the chosen range (Plage[0]–[1] for the table, Plage[2]–[3] for the
 * cards). For each kept year it computes the year's values and passes them either to ligne, which
 * adds a table row to one of at most two column blocks, or to carte, which places a card in bands
 * across the page. The members y, t, XBloc, blocs and enteteAFaire carry the drawing position from
 * one call to the next, so the years must be drawn in order.
 */
#include "pages/EtudeLettres.h"

#include "calc/AnneesDeVie.h"
#include "calc/NomComplet.h"
#include "calc/Transits.h"
#include "pages/Page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace num {

namespace {

// Smallest text size tailleColonne may return.
constexpr double TailleMini = 6.75;

// One column of the letter-cycle table.
struct Colonne {
    const char* titre;
    double largeur;
    int caracteres; // characters the column must hold: its text size is chosen for them
    // Member of LigneLettres whose text this column shows.
    std::string LigneLettres::*texte;
};

class Lettres {
public:
    Lettres(Page& page, bool parAnnee) : p(page), s(page.Support), theme(page.Etat.ThemeCourant) {
        m_parAnnee = parAnnee;
    }
    void dessine();

private:
    // Rounds y down to a multiple of H, then moves one row further, so the result always lies
    // strictly below y on the row grid: with H = 240, both 480 and 500 give 720.
    double grille(double y) const { return std::floor(y / H) * H + H; }
    // The letter-cycle table: false once its two blocks are full.
    bool ligne(const AnneeDeVie& a);
    // A year-by-year card: false once the page is full.
    bool carte(const AnneeDeVie& a);
    double tailleColonne(const Colonne& c);

    Page& p;
    Surface& s;
    const FicheTheme& theme;
    bool m_parAnnee = false;
    Transits transits;
    double lc = 0, hc = 0, H = 0, w = 0;
    // y0 is the page top, y the current row or card top, t the top of the current band of cards,
    // and bas the lowest y a table row may start at.
    double y0 = 0, y = 0, t = 0, bas = 0;
    // Width factor of the letters column, chosen from the length of the first transit text.
    double f = 1;
    int blocs = 0;
    bool enteteAFaire = true;
    std::array<double, 8> tailles{}; // text size of each column, 0 until its first cell
};

void Lettres::dessine() {
    const int32_t premiere = m_parAnnee ? theme.Plage[2] : theme.Plage[0];
    const int32_t derniere = m_parAnnee ? theme.Plage[3] : theme.Plage[1];
    transits = CalculeTransits(theme);

    p.PoliceCorps();
    s.FontUnderline = false;
    s.FontBold = false;
    lc = p.Lc();
    hc = p.Hc();
    y0 = p.MargeHaut;
    H = hc;
    // The page width is divided into 17 column widths on paper and 15 on screen, rounded down.
    w = std::floor(s.ScaleWidth() / (p.Impression() ? 17 : 15));
    bas = p.HauteurPage - p.MargeBas - H;
    y = grille(y0 + H);
    t = y;
    // A range that fits in one column of rows gets wider columns.
    if (derniere - premiere <= std::floor((bas - y) / H)) {
        lc *= 1.2;
        w *= 1.2;
    }
    p.XBloc = p.MargeGauche;
    const size_t lettres = transits(1).str().size();
    // Up to 5 letters keep factor 1, 6 or 7 give 1.25, and more give 1.5. Age and Essence then
    // shrink by half the extra width: factor 1.5 leaves them 0.75 w.
    f = lettres <= 5 ? 1 : lettres <= 7 ? 1.25 : 1.5;

    for (int32_t n = 1; n <= 120; ++n) {
        // Age index 1 is the birth year, so the index and the calendar year stay one apart
        // throughout.
        const int32_t annee = p.AnneeN + n - 1;
        if (annee < premiere || annee > derniere) continue;
        const AnneeDeVie a = CalculeAnneeDeVie(theme, transits, n);
        if (!(m_parAnnee ? carte(a) : ligne(a))) break;
        if (p.EtapeImpression()) break;
    }
    s.FontSize = p.TailleCorps();
}

double Lettres::tailleColonne(const Colonne& c) {
    const double corps = p.TailleCorps();
    // The model string is a blank followed by as many characters as the column must hold: 5 gives
    // " XIXIX". The size drops one point at a time until the model fits, stopping once it falls
    // below 7.
    const std::string modele = std::string(" XIXIXIXIXIX").substr(0, size_t(c.caracteres) + 1);
    double taille = corps;
    s.FontSize = taille;
    while (s.TextWidth(modele) > c.largeur && taille >= 7) {
        taille -= 1;
        s.FontSize = taille;
    }
    s.FontSize = corps;
    return std::max(TailleMini, taille);
}

bool Lettres::ligne(const AnneeDeVie& a) {
    const bool societe = theme.Genre == GenreSociete;
    const LigneLettres l = LigneDeLettres(theme, transits, a);
    const double etroite = (1 - (f - 1) / 2) * w;
    const int lettres = int(transits(1).str().size());
    const std::array<Colonne, 8> colonnes = {{
        {"Age", etroite, 5, &LigneLettres::Age},
        {"Lettres", f * w, lettres, &LigneLettres::Lettres},
        {"Essence", etroite, 5, &LigneLettres::Essence},
        {"A.P.", 0.5 * w, 2, &LigneLettres::AP},
        {"A.U.", 0.5 * w, 2, &LigneLettres::AU},
        {"Année", w, 7, &LigneLettres::Annee},
        {"M.Astr.", w, 6, &LigneLettres::MAstr1},
        {"M.Astr.", w, 6, &LigneLettres::MAstr2},
    }};

    double x = p.XBloc;
    for (size_t i = 0; i < colonnes.size(); ++i) {
        // A company has no letters: its table goes from the ages to the personal years.
        if (societe && (i == 1 || i == 2)) continue;
        const Colonne& c = colonnes[i];
        // Only the last column draws its right side; each other column's right edge comes from its
        // neighbour's left side.
        const bool droite = i == 7;
        // A header row is drawn one row above the first row of each block.
        if (enteteAFaire)
            p.EcritCase(0, c.titre, x, y - H, c.largeur, H, lc, hc, true, droite, true, true, true);
        // The size is computed at the column's first cell and then kept for every row of both
        // blocks.
        if (tailles[i] == 0) tailles[i] = tailleColonne(c);
        p.EcritCase(tailles[i], l.*c.texte, x, y, c.largeur, H, lc, hc, true, droite, true, true, true);
        x += c.largeur;
    }

    enteteAFaire = false;
    y += H;
    if (y < bas) return true;
    // Reaching bas ends a block. After the second block, false stops the year loop in dessine.
    if (++blocs >= 2) return false;
    enteteAFaire = true;
    // The second block starts two character widths right of the first block's last column.
    p.XBloc = x + 2 * lc;
    // The second block starts below the header when it would run under it.
    y = 2 * p.XBloc >= p.XEntete ? p.YEntete + H : y0 + H;
    y = grille(y);
    return true;
}

bool Lettres::carte(const AnneeDeVie& a) {
    const CarteAnnee c = CarteDeLAnnee(theme, transits, a);
    const int k = c.NbLignes;
    // A card of k rows that would reach into the bottom margin ends the page, and false stops the
    // loop.
    if (y >= p.HauteurPage - p.MargeBas - k * H) return false;
    const bool simplifie = theme.Genre == GenreSimplifie;
    const double x0 = p.XBloc;
    for (int r = 0; r < k; ++r) {
        const auto& [gauche, droite] = c.Lignes[size_t(r)];
        // The anniversary cycles and the ages keep their 11 and 22 plain.
        const bool maitres = !(r == 3 || (r == 5 && simplifie));
        const double yr = y + r * H;
        // A row with no left text spans both cells.
        if (gauche.empty()) {
            p.EcritCase(0, droite, x0, yr, 2 * w, H, lc, hc, true, true, true, true, maitres);
        } else {
            p.EcritCase(0, gauche, x0, yr, w, H, lc, hc, true, true, true, true, maitres);
            p.EcritCase(0, droite, x0 + w, yr, w, H, lc, hc, true, true, true, true, maitres);
        }
    }
    // The next card goes 2.3 w to the right unless it would come too close to the header's x. In
    // that case the band ends: cards restart at the left margin, one blank row below this card's k
    // rows.
    if (x0 + 2 * w >= p.XEntete - 2.3 * w) {
        p.XBloc = p.MargeGauche;
        t += (k + 1) * H;
    } else {
        p.XBloc = x0 + 2.3 * w;
    }
    y = t;
    return true;
}

} // namespace

void EtudeLettres(Page& page, bool parAnnee) {
    EtatAppli& etat = page.Etat;
    if (NomComplet(0, etat.ThemeCourant).empty()) {
        page.MessageSansTheme();
        return;
    }
    // Study 4 for the cards, 3 for the table.
    etat.EtudeCourante = parAnnee ? 4 : 3;
    page.CadrePage(true);
    Lettres(page, parAnnee).dessine();
    page.CadrePage(false);
}

} // namespace num
