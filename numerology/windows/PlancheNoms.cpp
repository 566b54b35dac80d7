/*
 * Lays out and draws the names sheet that compares several variants of a name on one page.
 * TexteCaseNoms turns one column's results into the text of one row, LigneNomsMasquee drops the
 * heredity row, and EnteteNoms builds each column's heading. DessinePlancheNoms writes the title
 * block and then fits the grid to the page: it rebuilds every row, wrapped by coupe, at smaller
 * and smaller font sizes until the table fits. It then draws the rows, the lines around them and a
 * legend.
 */
#include "windows/PlancheNoms.h"

#include "pages/Surface.h"

#include <algorithm>
#include <vector>

namespace num {
namespace {

// Adds an "s" only when n is above 1: pluriel(1, "neutre") gives "1 neutre", pluriel(2, "accord")
// gives "2 accords".
std::string pluriel(int n, std::string_view mot) {
    return std::to_string(n) + " " + std::string(mot) + (n > 1 ? "s" : "");
}

// Words of a text put on lines no wider than `largeur`; "\n" forces a line.
std::vector<std::string> coupe(Surface& s, const std::string& texte, double largeur) {
    // An empty text still gives one empty line, because the paragraph loop runs while debut <=
    // size. A trailing "\n" adds a last empty line. Runs of spaces give empty words, and those are
    // dropped.
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    while (debut <= texte.size()) {
        const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
        const std::string paragraphe = texte.substr(debut, fin - debut);
        std::string ligne;
        std::size_t i = 0;
        while (i <= paragraphe.size()) {
            const std::size_t blanc = std::min(paragraphe.find(' ', i), paragraphe.size());
            std::string mot = paragraphe.substr(i, blanc - i);
            // A word wider than the line is cut where it must, between two characters.
            while (s.TextWidth(mot) > largeur) {
                if (!ligne.empty()) lignes.push_back(ligne);
                std::size_t n = 0, coupe = 0;
                while (n < mot.size()) {
                    std::size_t suivant = n + 1;
                    // Steps over UTF-8 continuation bytes, so a multi-byte character such as "é"
                    // or "★" is never split across two lines.
                    while (suivant < mot.size() && (static_cast<unsigned char>(mot[suivant]) & 0xC0) == 0x80)
                        ++suivant;
                    // The first character is always taken, even when it alone is wider than the
                    // line, so every pass shortens the word and the loop ends.
                    if (coupe > 0 && s.TextWidth(mot.substr(0, suivant)) > largeur) break;
                    coupe = n = suivant;
                }
                ligne = mot.substr(0, coupe);
                mot = mot.substr(coupe);
                if (mot.empty()) break;
            }
            if (mot.empty()) {
                i = blanc + 1;
                continue;
            }
            // After a cut, the rest of the word is tried after the last piece with a space
            // between. The last piece already filled its line, so this usually sends the rest to a
            // new line.
            const std::string essai = ligne.empty() ? mot : ligne + " " + mot;
            if (!ligne.empty() && s.TextWidth(essai) > largeur) {
                lignes.push_back(ligne);
                ligne = mot;
            } else {
                ligne = essai;
            }
            i = blanc + 1;
        }
        lignes.push_back(ligne);
        debut = fin + 1;
    }
    return lignes;
}

} // namespace

// Joins the steps of a reduction with " = ": values 29, 11, 2 give "29 = 11 = 2". An empty chain
// gives "".
std::string TexteChaine(const Chaine& c) {
    std::string s;
    for (const ValeurChaine& v : c.valeurs)
        s += (s.empty() ? "" : " = ") + std::to_string(v.valeur);
    return s;
}

// Any verdict other than the three named ones has no sign. TexteCaseNoms then writes the number
// without a prefix.
std::string_view SigneAccord(Accord a) {
    switch (a) {
    case Accord::Accord:
        return "+";
    case Accord::Neutre:
        return "○";
    case Accord::Desaccord:
        return "−";
    default:
        return "";
    }
}

// A verdict with no colour gets 0, the same ForeColor the sheet uses for its plain text.
int32_t CouleurAccord(Accord a) {
    switch (a) {
    case Accord::Accord:
        return 0x007A00;
    case Accord::Neutre:
        return 0x0070B0;
    case Accord::Desaccord:
        return 0x0000C0;
    default:
        return 0x000000;
    }
}

// ligne runs from 0 to 12, the rows of the sheet. Any other value gives "". A column that is not
// computed shows "—" in every row.
std::string TexteCaseNoms(const ColonneNoms& c, int ligne) {
    const std::string rien = "—";
    if (!c.calculee) return rien;
    auto nombre = [&](const NombreNom& n) { return n.present ? TexteChaine(n.chaine) : rien; };
    switch (ligne) {
    case 0:
    case 1:
    case 2: {
        // Only rows 0 to 2 carry a sign, taken from the verdict at the same index in accords.
        const NombreNom& n = ligne == 0 ? c.expression : ligne == 1 ? c.intime : c.realisation;
        const std::string_view signe = SigneAccord(c.accords[static_cast<std::size_t>(ligne)]);
        return (signe.empty() ? "" : std::string(signe) + " ") + nombre(n);
    }
    case 3:
        return nombre(c.actif);
    case 4:
        return c.fiche.Genre == GenreSociete ? rien : nombre(c.hereditaire);
    case 5:
        return c.initiales.present ? "(" + c.lettresInitiales + ") " + nombre(c.initiales) : rien;
    case 6:
        return nombre(c.cosmique);
    case 7: {
        std::string s;
        for (std::size_t d = 1; d <= 9; ++d)
            s += std::to_string(c.inclusion[d]) + (d == 9 ? "" : d % 3 == 0 ? "\n" : " ");
        return s;
    }
    case 8: {
        std::string s;
        for (int32_t d : c.manquants)
            s += (s.empty() ? "" : ", ") + std::to_string(d);
        return s.empty() ? "aucun" : s;
    }
    case 9: {
        std::string s;
        for (const DetteKarmique& d : c.dettes)
            s += (s.empty() ? "" : ", ") + std::to_string(d.nombre) + " (" +
                 std::string(NomSourceDette(d.source)) + ")";
        return s.empty() ? "aucune" : s;
    }
    case 10: {
        std::string s;
        for (int p : c.plansForts)
            s += (s.empty() ? "" : ", ") + std::string(NomDuPlan(p));
        return s.empty() ? rien : s;
    }
    case 11: {
        // Neutral verdicts are the ones that are neither agreement nor disagreement. With 3
        // verdicts, nbAccords 2 and nbDesaccords 0, this gives "2 accords, 1 neutre". A zero count
        // is left out.
        int verdicts = 0;
        for (Accord a : c.accords)
            verdicts += a != Accord::Aucun;
        if (verdicts == 0) return rien;
        std::string s;
        const int neutres = verdicts - c.nbAccords - c.nbDesaccords;
        for (const auto& [n, mot] : {std::pair{c.nbAccords, "accord"}, std::pair{neutres, "neutre"},
                                     std::pair{c.nbDesaccords, "désaccord"}})
            if (n > 0) s += (s.empty() ? "" : ", ") + pluriel(n, mot);
        return s;
    }
    case 12:
        return c.texteCourt.empty() ? rien : c.texteCourt;
    default:
        return {};
    }
}

// Only row 4, the heredity row, can be hidden. It is hidden when there is at least one variant and
// all of them are companies.
bool LigneNomsMasquee(const AtelierNoms& atelier, int ligne) {
    if (ligne != 4) return false;
    const auto& variantes = atelier.variantes();
    return !variantes.empty() &&
           std::all_of(variantes.begin(), variantes.end(), [](const VarianteNom& v) { return v.societe; });
}

std::string EnteteNoms(const AtelierNoms& atelier, int i) {
    const auto& variantes = atelier.variantes();
    // An index outside the variants gives an empty heading.
    if (i < 0 || i >= static_cast<int>(variantes.size())) return {};
    const std::vector<int> meilleures = atelier.meilleures();
    const bool etoile = std::find(meilleures.begin(), meilleures.end(), i) != meilleures.end();
    const std::string nom = variantes[static_cast<std::size_t>(i)].libelle();
    // For example, a best variant at index 1 named "Jean Dupont" gives "★ 2. Jean Dupont". A
    // variant with no name shows "(vide)".
    return (etoile ? "★ " : "") + std::to_string(i + 1) + ". " + (nom.empty() ? "(vide)" : nom);
}

void DessinePlancheNoms(Surface& s, const AtelierNoms& atelier, const std::string& titre,
                        const std::string& signature) {
    const double marge = 720;
    const double largeur = s.ScaleWidth() - 2 * marge;
    const double hauteur = s.ScaleHeight() - 2 * marge;
    // At least 1, so the column width is defined even with no columns. In that case an empty
    // column is still drawn.
    const int n = std::max(1, static_cast<int>(atelier.colonnes().size()));
    const double largeurLibelle = 2000;
    const double largeurColonne = (largeur - largeurLibelle) / n;
    const double jeu = 60; // inside a cell

    s.FontName = "Arial";
    s.ForeColor = 0;
    s.FontItalic = s.FontUnderline = false;

    // Each cell's lines at a size; the rows' heights follow.
    struct Rangee {
        std::string libelle;
        std::vector<std::vector<std::string>> cases;
        std::vector<int32_t> couleurs;
        double hauteur = 0;
    };
    // Returns the table's total height at this size. The rows are rebuilt on every call, so after
    // the fitting loop they match the final size. FontBold is set before coupe, so the header row
    // is measured in bold, as it is drawn.
    auto prepare = [&](double taille, std::vector<Rangee>& rangees) {
        rangees.clear();
        s.FontSize = taille;
        const double h = s.TextHeight("Ag");
        double total = 0;
        // Row -1 is the header row of variant names, with an empty label.
        for (int ligne = -1; ligne < NbLignesNoms; ++ligne) {
            if (ligne >= 0 && LigneNomsMasquee(atelier, ligne)) continue;
            Rangee r;
            s.FontBold = ligne < 0;
            r.libelle = ligne < 0 ? "" : std::string(LibellesLignesNoms[static_cast<std::size_t>(ligne)]);
            std::size_t plus = 1;
            for (int i = 0; i < static_cast<int>(atelier.colonnes().size()); ++i) {
                const ColonneNoms& c = atelier.colonnes()[static_cast<std::size_t>(i)];
                const std::string t = ligne < 0 ? EnteteNoms(atelier, i) : TexteCaseNoms(c, ligne);
                r.cases.push_back(coupe(s, t, largeurColonne - 2 * jeu));
                // Only rows that LigneAccord maps to a verdict are coloured. Every other cell is
                // drawn with colour 0.
                r.couleurs.push_back(ligne >= 0 && LigneAccord(ligne) >= 0
                                         ? CouleurAccord(c.accords[static_cast<std::size_t>(ligne)])
                                         : 0);
                plus = std::max(plus, r.cases.back().size());
            }
            // Height comes from the cell with the most lines, at least one. For example, the
            // inclusion grid gives 3 × h plus the padding above and below.
            r.hauteur = static_cast<double>(plus) * h + 2 * jeu;
            total += r.hauteur;
            rangees.push_back(std::move(r));
        }
        return total;
    };

    s.CurrentX = marge;
    s.CurrentY = marge;
    s.FontSize = 14;
    s.FontBold = true;
    s.Print(titre, true);
    s.FontSize = 10;
    s.FontBold = false;
    s.CurrentX = marge;
    const FicheTheme& b = atelier.base();
    s.Print("Date de naissance : " + std::to_string(b.JourNaiss) + "/" + std::to_string(b.MoisNaiss) + "/" +
                std::to_string(b.AnneeNaiss) +
                "  —  Chemin de Vie : " + TexteChaine(ChaineReduction(atelier.chemin().brut, 9)),
            true);
    if (!signature.empty()) {
        s.CurrentX = marge;
        s.Print(signature, true);
    }
    // The table starts 120 units below the title block.
    s.CurrentY += 120;
    const double haut = s.CurrentY;

    // The largest size that keeps the sheet on its page.
    std::vector<Rangee> rangees;
    double taille = n > 4 ? 8 : 9;
    // The room left between the top of the table and the bottom margin, less 600 units kept for
    // the legend.
    const double place = hauteur - (haut - marge) - 600;
    // Shrinks by 0.5 until the table fits, but never below 5. From 9 that is at most 8 steps, and
    // at 5 the table is drawn even if it overflows.
    while (prepare(taille, rangees) > place && taille > 5)
        taille -= 0.5;

    double y = haut;
    const double droite = marge + largeurLibelle + n * largeurColonne;
    s.Line(marge, y, droite, y);
    for (std::size_t k = 0; k < rangees.size(); ++k) {
        const Rangee& r = rangees[k];
        // Resets the size to the one the rows were wrapped at, so h matches the heights computed
        // in prepare.
        s.FontSize = taille;
        s.FontBold = true;
        s.ForeColor = 0;
        s.CurrentX = marge + jeu;
        s.CurrentY = y + jeu;
        s.Print(r.libelle);
        const double h = s.TextHeight("Ag");
        for (std::size_t i = 0; i < r.cases.size(); ++i) {
            // Only the header row's cells are bold.
            s.FontBold = k == 0;
            s.ForeColor = r.couleurs[i];
            double yl = y + jeu;
            for (const std::string& l : r.cases[i]) {
                s.CurrentX = marge + largeurLibelle + static_cast<double>(i) * largeurColonne + jeu;
                s.CurrentY = yl;
                s.Print(l);
                yl += h;
            }
        }
        s.ForeColor = 0;
        y += r.hauteur;
        s.Line(marge, y, droite, y);
    }
    // i = 0 is the line between the labels and the first column. i = n is the right edge.
    for (int i = 0; i <= n; ++i) {
        const double x = marge + largeurLibelle + i * largeurColonne;
        s.Line(x, haut, x, y);
    }
    // The left edge of the label column.
    s.Line(marge, haut, marge, y);

    s.FontBold = false;
    s.FontSize = 8;
    s.CurrentX = marge;
    s.CurrentY = y + 120;
    s.Print("Accord avec le Chemin de Vie : + accord, ○ neutre, − désaccord.  ★ : les variantes les plus en "
            "accord.",
            true);
}

} // namespace num
