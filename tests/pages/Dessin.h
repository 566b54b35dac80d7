#pragma once

#include "Outils.h"
#include "calc/Cp1252.h"
#include "calc/FicheTheme.h"
#include "pages/Page.h"

#include <string>
#include <vector>

namespace pagestest {

// A chart from UTF-8 names.
inline num::FicheTheme theme(int16_t genre, const std::vector<std::string>& noms, int16_t j, int16_t m,
                             int16_t a) {
    num::FicheTheme f;
    f.Genre = genre;
    for (size_t i = 0; i < noms.size(); ++i)
        f.Noms[i] = num::utf8VersCp1252(noms[i]);
    f.JourNaiss = j;
    f.MoisNaiss = m;
    f.AnneeNaiss = a;
    return f;
}

// The recording surface, measuring its texts with the real fonts when asked: checks of the layout need
// the widths the screen and the printer use, not the fixed pitch of the other tests.
class SurfaceMesuree : public num::SurfaceEnregistree {
public:
    using SurfaceEnregistree::SurfaceEnregistree;
    bool reelle = false;
    double TextWidth(const std::string& texte) override;
    double TextHeight(const std::string& texte) override;
    double largeur(const Texte& t) const;
    double hauteur(const Texte& t) const;
    // The box of a text's ink, underline included (twips, page coordinates): with the real fonts the
    // glyphs' own box, else the advance and the middle of the line.
    struct Encre {
        double x1, x2, y1, y2;
    };
    Encre encre(const Texte& t) const;
};

// One page procedure drawn on the recording surface: a screen picture of the given width (3/4 as high,
// as the headless tool draws the year and month pages) or an A4 sheet, upright or on its side.
struct Dessin {
    num::EtatAppli etat;
    SurfaceMesuree surface;
    num::Reperes reperes;
    DialoguesNotes dialogues;
    num::Page page;

    explicit Dessin(const num::FicheTheme& f, double pixels = 1280, bool papier = false, bool reelle = false,
                    bool paysage = false)
        : surface(papier ? (paysage ? 16838 : 11906) : pixels * 15,
                  papier ? (paysage ? 11906 : 16838) : pixels * 3 / 4 * 15, 15, papier),
          page(etat, surface, reperes, dialogues) {
        surface.reelle = reelle;
        etat.ThemeCourant = f;
        etat.Sortie = papier ? 2 : 1;
        page.DateDuJour = "samedi 12 décembre 2026";
    }
    void dessine(void (*procedure)(num::Page&)) { procedure(page); }

    // The run of adjacent texts of the same weight around the point registered under id, as read:
    // the value of a chain, a roman house, a caption.
    std::string lu(int id) const;
    // Texts overlapping one another, lines and marks (cell sides, underlines, circles, triangles) crossing a
    // text, or anything leaving the frame, one line each; empty when the page reads clean. Texts at the
    // smallest size (6.75 points) may run into one another, as the pages allow, but never across a line.
    // petitsAussi: texts at the smallest size are compared with one another too.
    std::vector<std::string> defautsDeMiseEnPage(bool petitsAussi = false) const;
};

} // namespace pagestest
