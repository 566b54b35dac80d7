#pragma once

#include "calc/Chaine.h"
#include "calc/DettesKarmiques.h"
#include "calc/FicheTheme.h"
#include "calc/Reductions.h"
#include "files/ValideSaisie.h"
#include "files/VarianteNom.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace num {

class LecteurSections;

// How a number of the name goes with the Chemin de Vie, by the interpretation's own table.
enum class Accord { Aucun, Accord, Neutre, Desaccord };
std::string_view LibelleAccord(Accord a); // "accord", "neutre", "désaccord"; "" without a verdict

// A number of the name: the sum it starts from, its chain as the natal page writes it, and its value
// (master numbers kept, as the interpretation reads it).
struct NombreNom {
    bool present = false; // a company has no Actif and no initials
    int64_t brut = 0;
    int32_t valeur = 0;
    Chaine chaine;
};

// One column of the comparison: the numbers of one variant for the common birth date.
struct ColonneNoms {
    bool calculee = false; // false for an empty variant
    FicheTheme fiche;      // the chart the variant makes
    NombreNom expression, intime, realisation, actif, hereditaire, initiales, cosmique;
    std::string lettresInitiales;                  // UTF-8
    std::array<int16_t, 10> inclusion{};           // [1..9]
    std::array<std::array<int32_t, 5>, 6> plans{}; // as AnalyseNoms::Plans
    std::vector<int32_t> manquants;
    std::vector<DetteKarmique> dettes; // with those of the common birth date
    std::vector<int> plansForts;       // 1 mental, 2 physique, 3 émotif, 4 intuitif
    std::array<Accord, 3> accords{};   // Expression, Intime, Réalisation with the Chemin de Vie
    int nbAccords = 0, nbDesaccords = 0;
    std::string texteCourt; // UTF-8, the opening of the Expression's short text
};

std::string_view NomDuPlan(int plan); // "Mental", "Physique", "Émotif", "Intuitif"

// Where a refusal of the checks sends the user: the birth date, or a field of a variant.
struct RefusVariante {
    RefusSaisie refus;
    int variante = -1; // -1: the birth date
};

// The name workbench: up to eight spellings of a name compared for one birth date. Each variant is a
// chart that the calculation library analyses; nothing is computed here. Recomputing is cheap enough to
// follow every keystroke.
class AtelierNoms {
public:
    static constexpr int Max = 8;

    AtelierNoms();
    ~AtelierNoms();
    AtelierNoms(AtelierNoms&&) noexcept;
    AtelierNoms& operator=(AtelierNoms&&) noexcept;

    // The birth (creation) date; the kind a person's variant takes (complete or simplified entry).
    void setNaissance(int16_t jour, int16_t mois, int16_t annee);
    void setGenrePersonne(int16_t genre);
    const FicheTheme& base() const { return m_base; }
    // The short text base (Textes.Rtf); "" for none.
    void setBaseCourte(const std::string& chemin);

    const std::vector<VarianteNom>& variantes() const { return m_variantes; }
    void setVariantes(std::vector<VarianteNom> variantes); // the first eight
    // Index of the new variant, -1 when the list is full.
    int ajoute(const VarianteNom& v = {});
    void remplace(int i, const VarianteNom& v);
    void retire(int i);
    // Moves variant i to position j.
    void deplace(int i, int j);

    // The columns, in the order of the variants, up to date with every change.
    const std::vector<ColonneNoms>& colonnes() const { return m_colonnes; }
    const CheminVie& chemin() const { return m_chemin; }
    // Variants with the most agreements and, among them, the fewest disagreements (none when no variant
    // agrees at all).
    std::vector<int> meilleures() const;

    // The checks of the entry window on the date as typed (day, month, year), then on each non-empty
    // variant in order, or on variant `seule` alone.
    std::optional<RefusVariante> verifie(const std::array<std::string, 3>& date, int seule = -1) const;
    // The date's checks alone.
    static std::optional<RefusSaisie> VerifieDate(const std::array<std::string, 3>& date);
    // The chart of variant i, as the entry window would store it from the same fields.
    FicheTheme fiche(int i) const;

    // Recomputes every column (the setters do it already).
    void recalcule();

private:
    void calculeColonne(std::size_t i);
    const std::string& texteCourt(int32_t expression);

    FicheTheme m_base;
    int16_t m_genrePersonne = GenrePersonne;
    CheminVie m_chemin;
    std::vector<VarianteNom> m_variantes;
    std::vector<ColonneNoms> m_colonnes;
    std::string m_baseCourte;
    std::unique_ptr<LecteurSections> m_lecteur;
    std::map<int32_t, std::string> m_textes; // short texts already read, by Expression
};

// The first sentence of an RTF fragment (a section of a text base), as plain UTF-8, cut near `max`
// characters.
std::string PremierePhraseRtf(std::string_view rtf, std::size_t max = 160);

} // namespace num
