/*
 * Compares spellings of a name for one birth date. Each variant becomes a chart that the
 * calculation library analyses, and the result fills a column kept parallel to the variant list.
 * Setters that change shared inputs recompute every column, while editing one variant recomputes
 * only its column, and removing or moving a variant moves its column along with it. The opening
 * sentence of each Expression's short text is read once and cached by value. The checks reuse the
 * entry window's validation, first on the date and then on the variants.
 */
#include "texts/AtelierNoms.h"

#include "calc/AnalyseNoms.h"
#include "calc/Cp1252.h"
#include "calc/EtudeNatale.h"
#include "files/Texte.h"
#include "texts/Interpret.h"
#include "texts/LecteurRtf.h"
#include "texts/LecteurSections.h"

#include <algorithm>

namespace num {
namespace {

// A name as the record holds it; the checks refuse more than 50 characters, the live columns show the
// first 50.
std::string nomFiche(const std::string& utf8) {
    // The cut to LongueurNom bytes applies to the converted and trimmed text.
    std::string s = Trim(utf8VersCp1252(utf8));
    if (s.size() > static_cast<std::size_t>(LongueurNom)) s.resize(static_cast<std::size_t>(LongueurNom));
    return s;
}

NombreNom nombre(int64_t brut, int32_t limite) {
    NombreNom n;
    n.present = true;
    n.brut = brut;
    // A limit of 22 picks Reduit with 22; every other limit, which is 9 throughout this file, goes
    // through ReduitMaitre. The chain always uses the given limit.
    n.valeur = limite == 22 ? Reduit(brut, 22) : ReduitMaitre(brut);
    n.chaine = ChaineReduction(brut, limite);
    return n;
}

Accord accord(int32_t cv, int32_t n) {
    std::string signe;
    Interpret::AccordPhrase(cv, n, signe);
    if (signe.empty()) return Accord::Aucun;
    // No sign means no verdict. "+" agrees, "-" disagrees, and any other sign counts as neutral.
    return signe == "+" ? Accord::Accord : signe == "-" ? Accord::Desaccord : Accord::Neutre;
}

// The text of the first paragraph of an RTF fragment.
class PremierParagraphe : public SortieRtf {
public:
    std::string texteLu;
    bool fini = false;
    void texte(std::string_view utf8, const FormatCaractere&) override {
        if (!fini) texteLu += utf8;
    }
    // Text keeps accumulating across blank paragraphs; only the first paragraph end with visible
    // text stops it, so leading empty paragraphs are skipped.
    void finParagraphe(const FormatParagraphe&) override { fini = fini || !Trim(texteLu).empty(); }
    void finCellule() override { texteLu += ' '; }
    void finLigneTableau(const FormatParagraphe& f) override { finParagraphe(f); }
    void image(const ImageRtf&, const FormatCaractere&) override {}
    void finDocument(const FormatParagraphe&) override {}
};

} // namespace

std::string_view LibelleAccord(Accord a) {
    switch (a) {
    case Accord::Accord:
        return "accord";
    case Accord::Neutre:
        return "neutre";
    case Accord::Desaccord:
        return "désaccord";
    default:
        return "";
    }
}

std::string_view NomDuPlan(int plan) {
    // Index 0 is a placeholder so that plan numbers 1 to 4 index directly; any other number gives
    // an empty name.
    static constexpr std::string_view Noms[] = {"", "Mental", "Physique", "Émotif", "Intuitif"};
    return plan >= 1 && plan <= 4 ? Noms[plan] : "";
}

std::string PremierePhraseRtf(std::string_view rtf, std::size_t max) {
    PremierParagraphe p;
    LitRtf(rtf, p);
    // Blanks of every kind become one space.
    std::string s;
    for (std::size_t i = 0; i < p.texteLu.size(); ++i) {
        const char c = p.texteLu[i];
        const bool blanc = c == ' ' || c == '\t' || c == '\r' || c == '\n' ||
                           p.texteLu.compare(i, 3, "\u2028") == 0 || p.texteLu.compare(i, 2, "\u00A0") == 0;
        if (!blanc) {
            s += c;
            continue;
        }
        // The line separator's remaining two bytes are skipped, and it then collapses like any
        // other blank.
        if (p.texteLu.compare(i, 3, "\u2028") == 0) i += 2;
        // A non-breaking space stays, as French typography puts it before ":" and "?".
        else if (p.texteLu.compare(i, 2, "\u00A0") == 0) {
            s += "\u00A0";
            ++i;
            continue;
        }
        // A run of blanks yields one space, and no space is added at the very start.
        if (!s.empty() && s.back() != ' ') s += ' ';
    }
    s = Trim(s);
    // The first sentence: up to a full stop, an exclamation or a question mark followed by a blank.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        // A stop must be followed by a blank, so a decimal point such as the one in 3.5 does not
        // cut the sentence.
        if ((s[i] == '.' || s[i] == '!' || s[i] == '?') && s[i + 1] == ' ') {
            s.resize(i + 1);
            break;
        }
    }
    // Counted in characters, cut at a blank.
    std::size_t caracteres = 0, coupe = std::string::npos, dernierBlanc = std::string::npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // UTF-8 continuation bytes are skipped, so the count is in code points.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (s[i] == ' ') dernierBlanc = i;
        if (++caracteres > max) {
            // Example with max 5 on "abc defgh": the sixth character, e, exceeds the limit and the
            // last blank is at 3, giving "abc…". Without any blank, the cut falls before the
            // character that overflowed.
            coupe = dernierBlanc != std::string::npos ? dernierBlanc : i;
            break;
        }
    }
    if (coupe != std::string::npos) s = Trim(s.substr(0, coupe)) + "…";
    return s;
}

AtelierNoms::AtelierNoms() : m_lecteur(std::make_unique<LecteurSections>()) {}
AtelierNoms::~AtelierNoms() = default;
AtelierNoms::AtelierNoms(AtelierNoms&&) noexcept = default;
AtelierNoms& AtelierNoms::operator=(AtelierNoms&&) noexcept = default;

void AtelierNoms::setNaissance(int16_t jour, int16_t mois, int16_t annee) {
    // The reference date is set to the birth date as well.
    m_base.JourNaiss = m_base.JourRef = jour;
    m_base.MoisNaiss = m_base.MoisRef = mois;
    m_base.AnneeNaiss = m_base.AnneeRef = annee;
    recalcule();
}

void AtelierNoms::setGenrePersonne(int16_t genre) {
    m_genrePersonne = genre == GenreSimplifie ? GenreSimplifie : GenrePersonne;
    recalcule();
}

void AtelierNoms::setBaseCourte(const std::string& chemin) {
    m_baseCourte = chemin;
    // Texts read from the previous base are dropped so that recalcule reads them again.
    m_textes.clear();
    recalcule();
}

void AtelierNoms::setVariantes(std::vector<VarianteNom> variantes) {
    if (variantes.size() > static_cast<std::size_t>(Max)) variantes.resize(static_cast<std::size_t>(Max));
    m_variantes = std::move(variantes);
    recalcule();
}

int AtelierNoms::ajoute(const VarianteNom& v) {
    if (m_variantes.size() >= static_cast<std::size_t>(Max)) return -1;
    m_variantes.push_back(v);
    // The column is appended first because calculeColonne assigns into m_colonnes at that index.
    m_colonnes.emplace_back();
    calculeColonne(m_variantes.size() - 1);
    return static_cast<int>(m_variantes.size()) - 1;
}

void AtelierNoms::remplace(int i, const VarianteNom& v) {
    if (i < 0 || i >= static_cast<int>(m_variantes.size())) return;
    m_variantes[static_cast<std::size_t>(i)] = v;
    calculeColonne(static_cast<std::size_t>(i));
}

void AtelierNoms::retire(int i) {
    if (i < 0 || i >= static_cast<int>(m_variantes.size())) return;
    // Other columns depend only on their own variant and the shared date, so erasing both vectors
    // at the same index needs no recomputation.
    m_variantes.erase(m_variantes.begin() + i);
    m_colonnes.erase(m_colonnes.begin() + i);
}

void AtelierNoms::deplace(int i, int j) {
    const int n = static_cast<int>(m_variantes.size());
    if (i < 0 || i >= n || j < 0 || j >= n || i == j) return;
    // Both vectors rotate the same way: on A B C D, moving 1 to 3 gives A C D B, and moving 3 to 1
    // gives A D B C.
    auto tourne = [i, j](auto& v) {
        if (i < j)
            std::rotate(v.begin() + i, v.begin() + i + 1, v.begin() + j + 1);
        else
            std::rotate(v.begin() + j, v.begin() + i, v.begin() + i + 1);
    };
    tourne(m_variantes);
    tourne(m_colonnes);
}

void AtelierNoms::recalcule() {
    m_chemin = CheminDeVie(m_base);
    // Resizing keeps the columns parallel to the variants before each index is assigned.
    m_colonnes.resize(m_variantes.size());
    for (std::size_t i = 0; i < m_variantes.size(); ++i)
        calculeColonne(i);
}

FicheTheme AtelierNoms::fiche(int i) const {
    FicheTheme f = m_base;
    if (i < 0 || i >= static_cast<int>(m_variantes.size())) return f;
    const VarianteNom& v = m_variantes[static_cast<std::size_t>(i)];
    f.Genre = v.societe ? GenreSociete : m_genrePersonne;
    f.Noms[0] = nomFiche(v.nom);
    for (std::size_t k = 0; k < v.prenoms.size(); ++k)
        f.Noms[k + 1] = v.societe ? std::string() : nomFiche(v.prenoms[k]);
    return f;
}

void AtelierNoms::calculeColonne(std::size_t i) {
    ColonneNoms c;
    c.fiche = fiche(static_cast<int>(i));
    // An empty variant keeps calculee false and holds only its chart.
    if (!m_variantes[i].vide()) {
        const EtudeNatale e = CalculeNatal(c.fiche);
        const AnalyseNoms& a = e.Noms;
        const bool societe = e.estSociete();
        c.calculee = true;
        c.expression = nombre(a.Expression, 9);
        c.intime = nombre(a.voyelles(PorteeNomEntier), 9);
        c.realisation = nombre(a.consonnes(PorteeNomEntier), 9);
        c.hereditaire = nombre(a.total(PorteeNom), 9);
        if (!societe) {
            c.actif = nombre(a.total(PorteePrenom), 9);
            c.initiales = nombre(a.ValInitiales, 9);
            c.lettresInitiales = cp1252VersUtf8(a.LettresInitiales);
        }
        c.cosmique = nombre(e.NombreCosmique, 22);
        c.inclusion = a.Inclusion;
        c.plans = a.Plans;
        for (int32_t d = 1; d <= 9; ++d)
            if (a.EstManquant(d)) c.manquants.push_back(d);
        c.dettes = DettesKarmiques(e);
        int32_t plus = 0;
        // The strong plans are those among rows 1 to 4 that share the highest value in column 4,
        // ties included. With values 3, 5, 5, 1 they are 2 and 3; a highest value of 0 gives none.
        for (std::size_t k = 1; k <= 4; ++k)
            plus = std::max(plus, a.Plans[k][4]);
        for (int k = 1; k <= 4; ++k)
            if (plus > 0 && a.Plans[static_cast<std::size_t>(k)][4] == plus) c.plansForts.push_back(k);
        const int32_t cv = m_chemin.cv;
        c.accords = {accord(cv, c.expression.valeur), accord(cv, c.intime.valeur),
                     accord(cv, c.realisation.valeur)};
        for (Accord x : c.accords) {
            c.nbAccords += x == Accord::Accord;
            c.nbDesaccords += x == Accord::Desaccord;
        }
        // This runs for each computed column but reads the base at most once per Expression value.
        c.texteCourt = texteCourt(c.expression.valeur);
    }
    m_colonnes[i] = std::move(c);
}

const std::string& AtelierNoms::texteCourt(int32_t expression) {
    auto it = m_textes.find(expression);
    if (it != m_textes.end()) return it->second;
    std::string texte;
    if (!m_baseCourte.empty()) {
        // The key pads one-digit values: Expression 7 looks up "NB EXP 07", and 11 looks up "NB
        // EXP 11".
        const std::string cle =
            "NB EXP " + std::string(expression < 10 ? "0" : "") + std::to_string(expression);
        bool trouve = false;
        const std::string section = m_lecteur->GetSection(m_baseCourte, cle, false, false, trouve);
        if (trouve) texte = PremierePhraseRtf(section);
    }
    // An empty result is cached as well, so a missing section is not searched for again.
    return m_textes.emplace(expression, std::move(texte)).first->second;
}

std::vector<int> AtelierNoms::meilleures() const {
    int accords = 0, desaccords = 0;
    for (const ColonneNoms& c : m_colonnes)
        accords = std::max(accords, c.nbAccords);
    if (accords == 0) return {};
    // Three is the most disagreements a column can have. For example, columns with (2 agreements,
    // 1 disagreement), (2, 0) and (1, 0) give [1].
    desaccords = 3;
    for (const ColonneNoms& c : m_colonnes)
        if (c.nbAccords == accords) desaccords = std::min(desaccords, c.nbDesaccords);
    std::vector<int> r;
    for (std::size_t i = 0; i < m_colonnes.size(); ++i)
        if (m_colonnes[i].nbAccords == accords && m_colonnes[i].nbDesaccords == desaccords)
            r.push_back(static_cast<int>(i));
    return r;
}

namespace {

ChampsSaisie champsDate(const std::array<std::string, 3>& date) {
    ChampsSaisie champs;
    champs.jour = {date[0], date[0]};
    champs.mois = {date[1], date[1]};
    champs.annee = {date[2], date[2]};
    // Every given name is marked visible, so all of them go through the checks.
    champs.nouvelleSaisie = true;
    champs.prenomVisible.fill(true);
    return champs;
}

} // namespace

std::optional<RefusSaisie> AtelierNoms::VerifieDate(const std::array<std::string, 3>& date) {
    ChampsSaisie champs = champsDate(date);
    // A name the checks take, so that only the date can be refused.
    champs.nom = "date";
    FicheTheme f;
    return ValideSaisie(champs, f);
}

std::optional<RefusVariante> AtelierNoms::verifie(const std::array<std::string, 3>& date, int seule) const {
    // A date refusal is reported against variant -1, before any variant is checked.
    if (auto r = VerifieDate(date)) return RefusVariante{*r, -1};
    ChampsSaisie champs = champsDate(date);
    FicheTheme f;
    for (std::size_t i = 0; i < m_variantes.size(); ++i) {
        const VarianteNom& v = m_variantes[i];
        // The same fields and chart are reused for every variant; each field that matters is
        // overwritten before its check.
        if (v.vide() || (seule >= 0 && static_cast<int>(i) != seule)) continue;
        champs.typeSaisie = v.societe ? GenreSociete : m_genrePersonne;
        champs.nom = v.nom;
        champs.nomSociete = v.nom;
        champs.prenoms = v.prenoms;
        if (auto r = ValideSaisie(champs, f)) return RefusVariante{*r, static_cast<int>(i)};
    }
    return std::nullopt;
}

} // namespace num
