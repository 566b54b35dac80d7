#include "pages/EtudeMois.h"

#include "calc/EtudeMois.h"
#include "calc/NomComplet.h"
#include "pages/Page.h"

#include <cstdio>
#include <string>

namespace num {

namespace {

// Captions are cut or padded with blanks to 21 characters (not bytes: "é" is one).
std::string libelle21(const std::string& texte) {
    constexpr int Longueur = 21;
    std::string r;
    int n = 0;
    for (size_t i = 0; i < texte.size() && n < Longueur; ++n) {
        size_t l = 1;
        const auto c = static_cast<unsigned char>(texte[i]);
        if (c >= 0xF0)
            l = 4;
        else if (c >= 0xE0)
            l = 3;
        else if (c >= 0xC0)
            l = 2;
        r += texte.substr(i, l);
        i += l;
    }
    r.append(size_t(Longueur - n), ' ');
    return r;
}

} // namespace

void NumeroCal::EtudeMois(Page& page) {
    EtatAppli& etat = page.Etat;
    if (NomComplet(0, etat.ThemeCourant).empty()) {
        page.MessageSansTheme();
        return;
    }
    etat.EtudeCourante = 6;
    page.CadrePage(true);
    const FicheTheme& theme = etat.ThemeCourant;
    const auto e = CalculeMois(theme, theme.MoisRef, theme.AnneeRef);
    Surface& s = page.Support;

    page.PoliceCorps();
    s.FontUnderline = false;
    const double lc = page.Lc();
    // Cells from the left column to the right one: a caption of 21 and a three-step chain of 15 leave
    // three blank cells, so that the chain does not read on into the right caption.
    constexpr int Colonne = 39;
    // On paper the right column's chains would run under the header: the page then starts below it.
    const double finDroite = page.MargeGauche + (Colonne + 21 + 15) * lc;
    s.CurrentY = page.Impression() && finDroite > page.XEntete ? page.YEntete : page.MargeHaut;
    page.XBloc = page.MargeGauche;
    page.EcritPosition(0, 0, true, e.Titre, 1);
    s.FontBold = false;

    const double gauche = page.MargeGauche, droite = page.MargeGauche + Colonne * lc;
    // Both columns of a row at the same y.
    auto rangee = [&](int idG, const std::string& libG, int64_t valG, int idD, const std::string& libD,
                      int64_t valD) {
        const double y = s.CurrentY;
        page.XBloc = gauche;
        page.EcritNombre(idG, libelle21(libG), valG, 9, SansMarque);
        page.XBloc = droite;
        s.CurrentY = y;
        page.EcritNombre(idD, libelle21(libD), valD, 9, SansMarque);
        s.CurrentX = gauche;
        s.CurrentY = y;
    };
    const double hc = page.Hc();
    rangee(7, "Mois Personnel", e.MoisPersonnelBrut, 8, "Essence Mensuelle", e.EssenceMensuelleBrute);
    s.CurrentY += hc;
    for (int32_t d = 1; d <= e.NbJours; ++d) {
        if (d % 8 == 0 && page.EtapeImpression()) break;
        const JourPerso& j = e.Jours[size_t(d - 1)];
        s.CurrentY += hc;
        char jour[16];
        std::snprintf(jour, sizeof jour, "%02d", int(d));
        rangee(0, std::string(jour) + ": Jour Personnel", j.JourPersonnelBrut, 0, "Essence journalière",
               j.EssenceJourBrute);
    }
    s.CurrentY += hc;
    page.XBloc = page.MargeGauche;
    page.CadrePage(false);
}

} // namespace num
