#pragma once

#include "calc/FicheTheme.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plat {
class Dialogues;
}

namespace num {

class LecteurSections;
struct EtatAppli;

// What a generation shows while it runs: the hourglass, the cancel window and the wait banner. Each call
// is a point where a click on the cancel window may land.
class SuiviInterpret {
public:
    virtual ~SuiviInterpret() = default;
    virtual void Debut() {}
    // The banner's caption (UTF-8) and its bar, as a fraction of its width.
    virtual void Banniere(const std::string& libelle, double fraction) {
        (void)libelle;
        (void)fraction;
    }
    virtual void Fin() {}
};

// The interpretation engine: picks the sections of a text base that apply to the current chart (and to
// the second one for the agreement study), fills in their values and writes them as one RTF document.
// It never computes a number itself: every value comes from the calculation library.
// Requests and values are cp1252 bytes, like the text bases.
class Interpret {
public:
    static constexpr int NbOptions = 6;
    static constexpr int MaxCles = 100;

    // Captions (UTF-8) of the six studies and of their three groups.
    static constexpr std::array<std::string_view, NbOptions> LibellesOptions = {
        "Nombres de la personnalité",
        "Nombres cycliques",
        "Etude de l'année",
        "Etude d'un mois",
        "Etude d'un jour",
        "Entente entre deux personnes"};
    static constexpr std::array<std::string_view, 3> LibellesGroupes = {"Thème Natal ", "Prévisions",
                                                                        "Comparaisons"};
    static constexpr int GroupeDe(int option) { return option <= 1 ? 0 : option <= 4 ? 1 : 2; }

    // What CreeTexte did.
    // BaseIllisible: the text base is not a readable RTF text base, nothing was written.
    enum class Resultat { Ecrit, Rien, EchecEcriture, BaseIllisible };

    Interpret(EtatAppli& etat, plat::Dialogues& dialogues, LecteurSections& lecteur);

    void InitListes();
    // choix: character k = '1' when option k is chosen. Builds the lists of the chosen options, then
    // writes the document.
    Resultat CreeTexte(std::string choix);
    // Only builds the lists of the chosen options (what CreeTexte writes), without writing anything.
    void ChoisitSections(std::string choix);
    void AjouteSection(int option, const std::string& cle, const std::string& fichier);
    // Writes the document to Sortie(), whole or not at all; false when it cannot be written.
    bool EcritTexte(int groupe, int total);
    // After a failed CreeTexte: the message to show, in French, with the path and the reason.
    const std::string& Erreur() const { return m_erreur; }
    // After CreeTexte: how many of the requested sections the text bases lacked (their place is left
    // empty).
    int SectionsManquantes() const { return m_sectionsManquantes; }
    // After ChoisitSections: how many of the chosen sections the text bases lack, without writing anything.
    int CompteSectionsManquantes() const;
    // What the user is told of them ("" when none is missing).
    static std::string TexteSectionsManquantes(int manquantes);

    void SectionsPersonnalite();
    void SectionsCycles();
    void SectionsAnnee();
    void SectionsMois();
    void SectionsJour();
    void SectionsEntente();

    // The Réalisation (one digit) in force at a date; -1 before the birth year.
    static int32_t RealisationALaDate(int32_t jour, int32_t mois, int32_t annee, const FicheTheme& fiche,
                                      int32_t cv);
    // Agreement verdicts (UTF-8).
    static std::string Accord9(int32_t a, int32_t b);
    static std::string AccordPhrase(int32_t a, int32_t b, std::string& signe);
    static std::string AccordSigne(int32_t a, int32_t b);

    // The bounds of the period in which both charts keep their Réalisation (cp1252, "" when the date
    // lies outside every period).
    struct Periode {
        std::string debut, fin;
    };
    static Periode PeriodeCommune(int32_t t, std::array<int32_t, 8> dates);

    // Captions (UTF-8) of options 2, 3 and 4 for the study date of a chart.
    static std::array<std::string, 3> LibellesDates(const FicheTheme& fiche);
    // Steps the study date: +1 day (1), -1 day (2), +1 month (4), -1 month (5), +1 year (7), -1 year (8),
    // normalised through the day number.
    static void DecaleDate(FicheTheme& fiche, int i);

    // Lists of the current generation.
    const std::string& Cles(int n, int option) const { return m_cles[idx(option)][idx(n)]; }
    const std::string& Fichiers(int n, int option) const { return m_fichiers[idx(option)][idx(n)]; }
    int16_t NbCles(int option) const { return m_nbCles[idx(option)]; }
    int NbTotal() const { return m_nbTotal; }
    const std::string& FichierTextes() const { return m_fichierTextes; }
    // The text base the chart's settings choose: the short or the full one.
    std::string BaseTextes() const;
    // Why that base cannot be used ("Base de textes illisible : CHEMIN (raison)"), "" when it can.
    std::string ErreurBase() const;
    const std::string& SuffixeCle() const { return m_suffixeCle; }
    // Group of the last generation and its heading (upper-case group caption, UTF-8).
    int Groupe() const { return m_groupe; }
    std::string Titre() const;

    // Where the document is written: by default Temp.RTF in the folder the program writes to.
    std::string Sortie() const;
    void setSortie(const std::string& chemin) { m_sortie = chemin; }
    // Hands the document to `ecrit` instead of writing Sortie() (standard output for the tool's "-o -");
    // `ecrit` returns false with the reason in its second argument.
    using Ecrivain = std::function<bool(const std::string& document, std::string& erreur)>;
    void setEcrivain(Ecrivain ecrit) { m_ecrivain = std::move(ecrit); }
    // Today's date in long form (UTF-8), for the title section; the system's date when empty.
    void setDateDuJour(const std::string& date) { m_dateDuJour = date; }
    void setSuivi(SuiviInterpret* suivi) { m_suivi = suivi; }

private:
    static std::size_t idx(int i) { return static_cast<std::size_t>(i); }
    void ajoute(int option, const std::string& cle) { AjouteSection(option, cle, m_fichierTextes); }
    void banniere(const std::string& libelle, double fraction);

    EtatAppli& m_etat;
    plat::Dialogues& m_dialogues;
    LecteurSections& m_lecteur;
    SuiviInterpret* m_suivi = nullptr;

    std::array<std::array<std::string, MaxCles + 1>, NbOptions> m_fichiers;
    std::array<std::array<std::string, MaxCles + 1>, NbOptions> m_cles;
    std::array<int16_t, NbOptions> m_nbCles{};
    int m_nbTotal = 0;
    int m_groupe = 0;
    std::string m_fichierTextes;
    std::string m_suffixeCle;
    std::string m_sortie;
    std::string m_dateDuJour;
    Ecrivain m_ecrivain;
    std::string m_erreur;
    int m_sectionsManquantes = 0;
};

} // namespace num
