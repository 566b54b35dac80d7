#pragma once

#include "calc/AnalyseNoms.h"
#include "files/EtatAppli.h"
#include "pages/Reperes.h"
#include "pages/Surface.h"

#include <cstdint>
#include <string>

namespace plat {
class Dialogues;
}

namespace num {

class SuiviImpression;

// Marks drawn around the last value of a chain (argument forme).
inline constexpr int MarqueDemiCercleBas = -1;
inline constexpr int MarqueCercle = 0;
inline constexpr int MarqueDemiCercleHaut = 1;
inline constexpr int MarqueCarre = 2;
inline constexpr int MarqueTriangle = 3;
inline constexpr int SansMarque = 99;

// One drawing of a study page: the page geometry, the frame, the header and the primitives that place
// numbers, reduction chains, labels and table cells. The page procedures (natal, year, ...) are written
// on it. The surface is the screen picture when Sortie is 1 and the printer (or its PDF stand-in) when
// Sortie is 2; positions of numbers go to the Reperes on screen.
class Page {
public:
    Page(EtatAppli& etat, Surface& support, Reperes& reperes, plat::Dialogues& dialogues,
         SuiviImpression* suivi = nullptr);

    EtatAppli& Etat;
    Surface& Support;

    // Page geometry, set by CadrePage(true).
    double LargeurPage = 0, HauteurPage = 0;
    double Echelle = 1;
    double MargeGauche = 0, MargeDroite = 0, MargeHaut = 0, MargeBas = 0;
    double XBloc = 0;
    double TailleCadre = 6.75;
    double CadreGauche = 0, CadreDroite = 0, CadreHaut = 0, CadreBas = 0;
    double YEntete = 0, XEntete = 0;
    // The four colours of the settings as this page uses them: colour 1 is black on paper.
    int32_t Couleur[4] = {0, 0, 0, 0};
    // Birth date of the current chart, copied at the start of the page.
    int32_t JourN = 0, MoisN = 0, AnneeN = 0;
    // Today's date in the long French form ("samedi 12 décembre 2026"); set at construction.
    std::string DateDuJour;
    // The smallest type the page draws: a page printed smaller than it is drawn (a client's document)
    // asks for more.
    double TailleMinimale = 6.75;
    // Drawn for a client's document: no text under TailleMinimale, even where a caption must then
    // reach a cell's sides.
    bool PourDocument = false;

    bool Impression() const { return Etat.Sortie == 2; }
    // True once the print was cancelled: the page stops drawing.
    bool Abandon() const { return m_abandon; }
    // Between the steps of a printed page: lets the cancel window act. Returns Abandon().
    bool EtapeImpression();

    // The size of body text: 9.5 x Echelle points, never below TailleMinimale.
    double TailleCorps() const;
    // Body font (the settings font) at the body size, or the frame font at TailleCadre.
    void PoliceCorps();
    void PoliceCadre();
    // The width and height of "X" in the current font (lc, hc).
    double Lc() { return Support.TextWidth("X"); }
    double Hc() { return Support.TextHeight("X"); }

    void CadrePage(bool debut);
    void EntetePage();
    void EcritADroite(const std::string& texte, double& xMin, double& y);
    void EcritNombre(int id, const std::string& libelle, int64_t valeur, int limite, int forme);
    void EcritChaine(int id, double taille, double lc, double hc, int& cellule, int64_t valeur, int limite,
                     int forme);
    void EcritCaracteres(double y, double lc, const std::string& texte, int& cellule, double x);
    void EcritLibelle(double y, double lc, const std::string& texte, int& cellules);
    void EcritPosition(int id, double largeur, bool gras, const std::string& texte, int saut);
    void EcritCase(double taille, const std::string& texte, double x, double y, double l, double h, double lc,
                   double hc, bool gauche, bool droite, bool haut, bool bas, bool maitres);
    void Pyramide(double hc, double largeur, int32_t m, int32_t j, int32_t a, int32_t p1, int32_t p2,
                  int32_t p3, int32_t p4);

    // The drawing of a name analysis already made in a: the row of letters (lettresAussi), the row of
    // digits (every letter, vowels only or consonants only by axe), the chain of its sum under the
    // identifier mode, and for the whole name the chains of the first given name and of the surname. The
    // text is cp1252, as the chart holds it.
    void AnalyseNom(const AnalyseNoms& a, int mode, int scope, int axe, bool lettresAussi,
                    const std::string& texte);

    // Number of characters of the printed chain of a value (separators and digits, without the empty
    // cell before the final value).
    static int LongueurChaine(int64_t valeur, int limite);
    // The text of a value as drawn: decimal digits.
    static std::string Chiffres(int64_t valeur);

    // Registers a number's centre and the value shown there under its identifier (screen only).
    void Repere(int id, double x, double y, const std::string& valeur = {});
    // Registers the rectangle of a number that has no identifier of its own, with its name (screen only).
    void Zone(double x1, double y1, double x2, double y2, const std::string& nom);
    // The rightmost x reached by the primitives since the last call of RemetXAtteint.
    double XAtteint() const { return m_xAtteint; }
    void RemetXAtteint(double x = 0) { m_xAtteint = x; }

    // The caption the header gives the current study ("" for none).
    static std::string TitreEtude(const EtatAppli& etat);
    // The name of the print job of the current study: its caption and the chart's name.
    static std::string TitreTravail(const EtatAppli& etat);
    // A job name from a caption and the charts' names (the second one's after "&", when given).
    static std::string TitreTravail(const std::string& etude, const FicheTheme& theme,
                                    const FicheTheme* second = nullptr);

    // The message of a page started without a chart.
    void MessageSansTheme();
    // A message instead of the page (OK button, the application title).
    void Message(const std::string& texte);

private:
    void atteint(double x) {
        if (x > m_xAtteint) m_xAtteint = x;
    }
    void dessineMarque(int forme, double cx, double cy, double r);

    Reperes& m_reperes;
    plat::Dialogues& m_dialogues;
    SuiviImpression* m_suivi;
    bool m_abandon = false;
    bool m_enCours = false;
    double m_xAtteint = 0;
};

} // namespace num
