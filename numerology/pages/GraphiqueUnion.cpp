#include "pages/GraphiqueUnion.h"

#include "calc/NomComplet.h"
#include "calc/ValeursUnion.h"
#include "pages/Page.h"

#include <algorithm>
#include <cmath>

namespace num {

namespace {

// Width of the three name rows of a chart as AnalyseNom lays them out: its letters, then the longest
// of its three chains after one empty cell.
double largeurDesNoms(Page& p, const AnalyseNoms& a, const std::string& nom) {
    const int n = int(nom.size());
    p.PoliceCorps();
    if (n >= 38) p.Support.FontSize = std::max(p.TailleMinimale, p.TailleCorps() * 0.9);
    const double lc = p.Lc();
    p.PoliceCorps();
    int chaine = 0;
    for (const int32_t v :
         {a.total(PorteeNomEntier), a.voyelles(PorteeNomEntier), a.consonnes(PorteeNomEntier)})
        chaine = std::max(chaine, Page::LongueurChaine(v, 9) + 1);
    return (std::floor(n * 1.25 + 0.5) + chaine) * lc;
}

} // namespace

void GraphiqueUnion(Page& page) {
    EtatAppli& etat = page.Etat;
    if (NomComplet(0, etat.ThemeSecond).empty()) {
        page.MessageSansTheme();
        return;
    }
    etat.EtudeCourante = 5;
    page.CadrePage(true);

    Surface& s = page.Support;
    page.PoliceCorps();
    const double lc = page.Lc(), hc = page.Hc();
    const double y1 = page.MargeHaut;
    s.CurrentY = y1;
    double R = 0;
    double yFin = y1; // below the chart drawn last
    // The union year is the second chart's reference year, for both charts.
    const int32_t anneeUnion = etat.ThemeSecond.AnneeRef;
    const FicheTheme themes[2] = {etat.ThemeCourant, etat.ThemeSecond};
    for (int i = 0; i < 2 && !page.EtapeImpression(); ++i) {
        etat.ThemeSaisie = themes[i];
        const FicheTheme& theme = etat.ThemeSaisie;
        const std::string nom = NomComplet(0, theme);
        const ValeursUnion u = CalculeUnion(theme, anneeUnion);
        if (page.Impression()) {
            page.XBloc = page.MargeGauche;
        } else {
            page.XBloc = R + 3 * lc;
            s.CurrentY = y1;
            // Long names: the second chart would run under the header beside the first. It goes below the
            // header when the frame is wide enough, else below the first chart, as on paper.
            const double droite = i == 0 ? 0 : page.XBloc + largeurDesNoms(page, u.Noms, nom);
            if (droite > page.XEntete - lc) {
                if (droite <= page.CadreDroite - lc) {
                    s.CurrentY = page.YEntete;
                } else {
                    page.XBloc = 3 * lc;
                    s.CurrentY = yFin;
                }
            }
        }
        s.CurrentX = page.XBloc;
        page.JourN = theme.JourNaiss;
        page.MoisN = theme.MoisNaiss;
        page.AnneeN = theme.AnneeNaiss;

        page.RemetXAtteint(0);
        page.AnalyseNom(u.Noms, i == 0 ? 4 : 20, PorteeNomEntier, AxeVoyelles, false, nom);
        R = i == 0 ? page.XAtteint() : std::max(R, page.XAtteint());
        s.CurrentY += hc / 2;
        page.AnalyseNom(u.Noms, i == 0 ? 3 : 19, PorteeNomEntier, AxeTout, true, nom);
        R = std::max(R, page.XAtteint());
        s.CurrentY -= hc;
        page.AnalyseNom(u.Noms, i == 0 ? 5 : 21, PorteeNomEntier, AxeConsonnes, false, nom);
        R = std::max(R, page.XAtteint());
        const double B = R - page.XBloc;

        page.PoliceCorps();
        s.Print("", true);
        page.EcritNombre(i == 0 ? 6 : 23, u.Date, u.CheminReduit, 9, SansMarque);
        s.Print("", true);
        s.Print("", true);
        page.EcritPosition(0, B, false, u.Cycles, 1);
        page.EcritPosition(0, B, true, u.Realisations12, 1);
        page.EcritPosition(0, B, false, u.Annees12, 1);
        page.EcritPosition(0, B, true, u.Realisation3, 1);
        page.EcritPosition(0, B, false, u.Annees3, 1);
        page.EcritPosition(0, B, true, u.Realisation4, 1);
        page.EcritPosition(0, B, false, u.Apres, 1);
        s.Print("", true);
        page.EcritPosition(0, 0, false, u.AnneeUnion, 0);
        page.EcritPosition(i == 0 ? 16 : 22, -1, true, u.AP, 1);
        s.FontBold = false;
        yFin = s.CurrentY;
    }
    page.CadrePage(false);
}

} // namespace num
