#include "texts/LecteurSections.h"

#include "calc/Cp1252.h"
#include "platform/composants/EcritureFichier.h"
#include "platform/composants/LectureFichier.h"

#include "texts/Lignes.h"
#include "texts/NumCry.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unordered_map>

namespace fs = std::filesystem;

namespace num {

namespace {

constexpr std::size_t MaxPaires = 20;
constexpr std::size_t LongueurCleRtf = 11;

// The marker text of a line as the search compares it: cut before "\line", cleared of control words,
// upper case. Only its first `garde` characters are made; `longueur`, when asked for, receives the
// whole length.
std::string copieMarque(std::string_view ligne, std::size_t garde, std::size_t* longueur = nullptr) {
    if (const auto p = ligne.find("\\line"); p != std::string_view::npos) ligne = ligne.substr(0, p);
    std::string copie;
    std::size_t n = 0;
    for (std::size_t i = 0; i < ligne.size();) {
        if (ligne[i] == '\\') {
            const auto blanc = ligne.find(' ', i);
            if (blanc == std::string_view::npos) break;
            i = blanc + 1;
        } else {
            if (n < garde)
                copie += MajusculeCp1252(ligne[i]);
            else if (!longueur)
                break;
            ++n;
            ++i;
        }
    }
    if (longueur) *longueur = n;
    return copie;
}

std::string minusculesAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

void retireEspacesFin(std::string& s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

bool lisFichier(const fs::path& chemin, std::string& contenu) {
    return comp::LitFichierRegulier(chemin.string(), contenu) == comp::Lecture::Lue;
}

// Replaced until none is left. This always ends: a search text is one bar and what follows it up to
// the next bar, a replacement holds no bar, so each replacement removes a bar from the text.
void remplace(std::string& texte, const std::string& quoi, const std::string& par) {
    if (quoi.empty() || quoi[0] != '|' || par.find('|') != std::string::npos) return;
    std::size_t p = texte.find(quoi);
    while (p != std::string::npos) {
        texte.replace(p, quoi.size(), par);
        // A new occurrence can only begin at a bar left of the replaced text.
        const std::size_t barre = p == 0 ? std::string::npos : texte.rfind('|', p - 1);
        p = texte.find(quoi, barre == std::string::npos ? p : barre);
    }
}

// A paragraph of an RTF file as a word processor lays it out: where it begins (just after the
// previous paragraph's end, at the document's level), where its "\\par" ends, and its visible text.
// Word processors re-flow RTF, so a marker that is a paragraph of its own need not be a line of its own.
struct ParagrapheRtf {
    std::size_t debut = 0;
    std::size_t fin = 0;
    std::size_t avantTexte = 0; // where the text begins, moved back out of the groups that hold it
    std::string texte;

    // The text as a marker is compared: leading blanks dropped, upper case.
    std::string marque() const {
        std::string m;
        const auto p = texte.find_first_not_of(' ');
        if (p != std::string::npos)
            for (std::size_t k = p; k < texte.size(); ++k)
                m += MajusculeCp1252(texte[k]);
        return m;
    }
};

// A paragraph's marker text (see ParagrapheRtf::marque) closes a section when its first "_" is single.
bool fermeSection(const std::string& marque) {
    return !marque.empty() && marque[0] == '_' && (marque.size() < 2 || marque[1] != '_');
}

int hexa(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool estLettre(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Groups whose text is not part of the document's text.
bool estDestination(std::string_view mot) {
    static constexpr std::string_view Destinations[] = {
        "fonttbl", "colortbl", "stylesheet", "info",    "listtable", "listoverridetable",
        "pict",    "header",   "footer",     "headerl", "headerr",   "headerf",
        "footerl", "footerr",  "footerf",    "object",  "fldinst"};
    for (auto d : Destinations)
        if (mot == d) return true;
    return false;
}

// The paragraphs of an RTF text that end at the document's level. Visible text only: control words,
// destinations and hidden groups are left out; "\\'xx" gives its byte, "\\uN" one "?".
std::vector<ParagrapheRtf> paragraphesRtf(std::string_view t) {
    std::vector<ParagrapheRtf> liste;
    ParagrapheRtf courant;
    int profondeur = 0;
    int cachee = 0; // depth of the hidden group being skipped, 0 when none
    bool debutGroupe = false;
    std::size_t ouvertureNiveau1 = 0; // the last group opened at the document's level
    const auto ajoute = [&](char car, std::size_t position) {
        if (courant.texte.empty()) courant.avantTexte = profondeur >= 2 ? ouvertureNiveau1 : position;
        courant.texte += car;
    };
    std::size_t i = 0;
    while (i < t.size()) {
        const char c = t[i];
        if (c == '{') {
            if (profondeur == 1) ouvertureNiveau1 = i;
            ++profondeur;
            debutGroupe = true;
            ++i;
            continue;
        }
        if (c == '}') {
            if (cachee == profondeur) cachee = 0;
            if (profondeur > 0) --profondeur;
            debutGroupe = false;
            ++i;
            continue;
        }
        const bool premierDuGroupe = debutGroupe;
        debutGroupe = false;
        if (c == '\\' && i + 1 < t.size()) {
            const char d = t[i + 1];
            if (estLettre(d)) {
                std::size_t j = i + 1;
                while (j < t.size() && estLettre(t[j]))
                    ++j;
                const std::string_view mot = t.substr(i + 1, j - i - 1);
                if (j < t.size() && (t[j] == '-' || (t[j] >= '0' && t[j] <= '9'))) {
                    ++j;
                    while (j < t.size() && t[j] >= '0' && t[j] <= '9')
                        ++j;
                }
                if (j < t.size() && t[j] == ' ') ++j;
                if (premierDuGroupe && cachee == 0 && estDestination(mot)) cachee = profondeur;
                if (cachee == 0 && mot == "par" && profondeur <= 1) {
                    courant.fin = j;
                    liste.push_back(std::move(courant));
                    courant = ParagrapheRtf{};
                    courant.debut = j;
                } else if (cachee == 0 && mot == "u") {
                    ajoute('?', i);
                    // the character that stands for it in older readers
                    if (j < t.size() && t[j] == '\\' && j + 3 < t.size() && t[j + 1] == '\'')
                        j += 4;
                    else if (j < t.size() && t[j] != '\\' && t[j] != '{' && t[j] != '}')
                        ++j;
                } else if (cachee == 0 && (mot == "tab" || mot == "line")) {
                    ajoute(' ', i);
                }
                i = j;
                continue;
            }
            if (d == '*') {
                if (premierDuGroupe && cachee == 0) cachee = profondeur;
                i += 2;
                continue;
            }
            if (d == '\'' && i + 3 < t.size()) {
                const int h = hexa(t[i + 2]), b = hexa(t[i + 3]);
                if (cachee == 0 && h >= 0 && b >= 0) ajoute(static_cast<char>(h * 16 + b), i);
                i += 4;
                continue;
            }
            if (cachee == 0) ajoute(d == '~' ? ' ' : d, i);
            i += 2;
            continue;
        }
        if (c != '\r' && c != '\n' && cachee == 0) ajoute(c, i);
        ++i;
    }
    return liste;
}

} // namespace

void StripRtfWords(std::string& texte) {
    // One pass: everything before the first "\\" is kept as it is, so cutting each word and searching
    // again from the start comes to the same.
    std::size_t ecrit = 0;
    for (std::size_t i = 0; i < texte.size();) {
        if (texte[i] == '\\') {
            const auto blanc = texte.find(' ', i);
            if (blanc == std::string::npos) break;
            i = blanc + 1;
        } else {
            texte[ecrit++] = texte[i++];
        }
    }
    texte.resize(ecrit);
}

namespace {

// The first "\\par" that is the whole control word: "\\pard" and "\\pararg" are other words, and
// cutting their first four letters would leave the rest of their name in the text.
std::size_t parSeul(const std::string& texte) {
    for (auto p = texte.find("\\par"); p != std::string::npos; p = texte.find("\\par", p + 1)) {
        const std::size_t suite = p + 4;
        if (suite >= texte.size() || !std::isalpha(static_cast<unsigned char>(texte[suite]))) return p;
    }
    return std::string::npos;
}

} // namespace

fs::path ResoutNomFichier(const fs::path& chemin) {
    std::error_code ec;
    if (chemin.empty()) return {};
    if (fs::is_regular_file(chemin, ec)) return chemin;
    const fs::path dossier = chemin.has_parent_path() ? chemin.parent_path() : fs::path(".");
    const std::string voulu = minusculesAscii(chemin.filename().string());
    fs::directory_iterator it(dossier, ec);
    if (ec) return {};
    for (const fs::directory_iterator fin; it != fin; it.increment(ec)) {
        if (ec) return {};
        if (minusculesAscii(it->path().filename().string()) == voulu && it->is_regular_file(ec))
            return chemin.has_parent_path() ? it->path() : it->path().filename();
    }
    return {};
}

// What a file holds for the reader: its lines, the line that opens the text ("_DEBUT"), and each line
// that holds a "_" with its marker text as the search compares it.
struct LecteurSections::Index {
    struct Marque {
        std::size_t ligne = 0;
        std::size_t u = 0;    // first "_" of the line
        bool ferme = false;   // the first "_" is not doubled: the line closes a section
        std::string copieMaj; // cleared marker text, upper case, its first `Garde` characters
    };

    // Characters of a marker text kept in the index; longer keys have theirs made when asked for.
    static constexpr std::size_t Garde = 32;

    struct timespec date {};
    std::uintmax_t taille = 0;
    std::string contenu;
    std::vector<LigneTexte> lignes;
    bool rtf = false;
    std::size_t ligneDebut = std::string::npos;
    std::vector<Marque> marques;
    // For each key length met so far: the marker lines by the text a key of that length is compared
    // with. Built on first use of a length, so each call is a look-up.
    std::unordered_map<std::size_t, std::unordered_map<std::string, std::vector<std::size_t>>> parLongueur;

    const std::vector<std::size_t>* candidats(const std::string& cle) {
        auto [it, nouveau] = parLongueur.try_emplace(cle.size());
        if (nouveau) {
            for (std::size_t i = 0; i < marques.size(); ++i) {
                const std::string& c = cle.size() + 1 <= Garde
                                           ? marques[i].copieMaj
                                           : copieMarque(ligne(marques[i].ligne), cle.size() + 1);
                std::string compare = c.size() > 1 ? c.substr(1, cle.size()) : std::string();
                compare.resize(cle.size(), ' ');
                it->second[compare].push_back(i);
            }
        }
        const auto trouve = it->second.find(cle);
        return trouve == it->second.end() ? nullptr : &trouve->second;
    }

    std::string_view ligne(std::size_t i) const {
        return std::string_view(contenu).substr(lignes[i].debut, lignes[i].longueur);
    }

    // Only a file whose markers are not lines of their own needs these.
    bool paragraphesFaits = false;
    std::vector<ParagrapheRtf> paragraphes;
    // Their texts are kept as markers are compared, and only for the paragraphs that close a section.
    const std::vector<ParagrapheRtf>& parParagraphes() {
        if (!paragraphesFaits) {
            paragraphes = paragraphesRtf(contenu);
            for (auto& p : paragraphes) {
                p.texte = p.marque();
                if (!fermeSection(p.texte)) p.texte.clear();
            }
            paragraphesFaits = true;
        }
        return paragraphes;
    }

    void construit() {
        lignes = DecoupeLignes(contenu);
        marques.reserve(lignes.size() / 4);
        rtf = !lignes.empty() && ligne(0).find("{\\rtf") != std::string_view::npos;
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            const std::string_view l = ligne(i);
            const auto u = l.find('_');
            if (u == std::string_view::npos) continue;
            if (ligneDebut == std::string::npos && l.find("_DEBUT") != std::string_view::npos) ligneDebut = i;
            Marque mq;
            mq.ligne = i;
            mq.u = u;
            mq.ferme = !(u + 1 < l.size() && l[u + 1] == '_');
            mq.copieMaj = copieMarque(l, Garde);
            marques.push_back(std::move(mq));
        }
    }
};

struct LecteurSections::Dossier {
    struct timespec date {};
    std::unordered_map<std::string, std::string> noms; // lower-case name -> name on disk
};

namespace {

bool memeDate(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

fs::path LecteurSections::resous(const fs::path& chemin) {
    if (chemin.empty()) return {};
    struct stat st {};
    if (::stat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return chemin;

    // Looked up again without regard to case, in a listing kept while the folder does not change.
    const fs::path dossier = chemin.has_parent_path() ? chemin.parent_path() : fs::path(".");
    struct stat sd {};
    if (::stat(dossier.c_str(), &sd) != 0 || !S_ISDIR(sd.st_mode)) return {};
    auto& d = m_dossiers[dossier.string()];
    if (!d || !memeDate(d->date, sd.st_mtim)) {
        d = std::make_unique<Dossier>();
        d->date = sd.st_mtim;
        std::error_code ec;
        fs::directory_iterator it(dossier, ec);
        for (const fs::directory_iterator fin; !ec && it != fin; it.increment(ec)) {
            const std::string nom = it->path().filename().string();
            d->noms.emplace(minusculesAscii(nom), nom);
        }
    }
    const auto trouve = d->noms.find(minusculesAscii(chemin.filename().string()));
    if (trouve == d->noms.end()) return {};
    const fs::path reel = chemin.has_parent_path() ? dossier / trouve->second : fs::path(trouve->second);
    if (::stat(reel.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return reel;
    return {};
}

LecteurSections::LecteurSections() = default;
LecteurSections::~LecteurSections() = default;

void LecteurSections::Vide() {
    m_index.clear();
    m_dossiers.clear();
}

fs::path LecteurSections::FichierLu(const std::string& fichier, bool* brouille) {
    bool estBrouille = false;
    fs::path lu;
    const std::string maj = MajusculesCp1252(fichier);
    auto p = maj.find(".RTF");
    if (p == std::string::npos) {
        p = maj.find(".RYY");
        if (p != std::string::npos) estBrouille = true;
    }
    const fs::path simple = resous(fichier);
    if (p != std::string::npos) {
        const fs::path nomBrouille = resous(fichier.substr(0, p) + ".Ryy");
        if (nomBrouille.empty() || !simple.empty()) {
            lu = simple; // the plain file wins
        } else {
            lu = nomBrouille;
            estBrouille = true;
        }
    } else {
        lu = simple;
    }
    if (brouille) *brouille = estBrouille;
    return lu;
}

std::string LecteurSections::RaisonIllisible(const std::string& fichier) {
    fs::path chemin = FichierLu(fichier);
    if (chemin.empty()) {
        // FichierLu finds regular files only: something else by that name is named as such.
        struct stat st {};
        if (::stat(fichier.c_str(), &st) != 0)
            return comp::TexteErreurSysteme(errno == ENOTDIR ? ENOENT : errno); // a link loop says so
        if (!S_ISREG(st.st_mode))
            return S_ISDIR(st.st_mode) ? "c'est un dossier" : "ce n'est pas un fichier ordinaire";
        return comp::TexteErreurSysteme(ENOENT);
    }
    std::string tete;
    errno = 0;
    switch (comp::LitFichierRegulier(chemin.string(), tete, 256)) {
    case comp::Lecture::Lue:
        break;
    case comp::Lecture::PasRegulier:
        return "ce n'est pas un fichier ordinaire";
    case comp::Lecture::Absent:
        return comp::TexteErreurSysteme(ENOENT);
    case comp::Lecture::Illisible:
        return comp::TexteErreurSysteme(errno ? errno : EIO);
    }
    if (tete.empty()) return "fichier vide";
    std::string_view debut(tete);
    if (debut.starts_with("\xEF\xBB\xBF")) debut.remove_prefix(3);
    while (!debut.empty() &&
           (debut.front() == ' ' || debut.front() == '\t' || debut.front() == '\r' || debut.front() == '\n'))
        debut.remove_prefix(1);
    if (!debut.starts_with("{\\rtf")) return "ce n'est pas un texte RTF";
    return {};
}

LecteurSections::Index* LecteurSections::indexDe(const fs::path& chemin) {
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0) return nullptr;
    const auto taille = static_cast<std::uintmax_t>(st.st_size);

    auto& slot = m_index[chemin.string()];
    if (slot && memeDate(slot->date, st.st_mtim) && slot->taille == taille) return slot.get();

    auto index = std::make_unique<Index>();
    if (!lisFichier(chemin, index->contenu)) {
        m_index.erase(chemin.string());
        return nullptr;
    }
    index->date = st.st_mtim;
    index->taille = taille;
    index->construit();
    slot = std::move(index);
    return slot.get();
}

std::string LecteurSections::GetSection(const std::string& fichier, const std::string& cle, bool avecEntete,
                                        bool avecFin) {
    bool trouve = false;
    return GetSection(fichier, cle, avecEntete, avecFin, trouve);
}

std::string LecteurSections::GetSection(const std::string& fichier, const std::string& cle, bool avecEntete,
                                        bool avecFin, bool& trouve) {
    trouve = false;
    const auto premier = fichier.find_first_not_of(' ');
    if (premier == std::string::npos) return {};

    bool brouille = false;
    const fs::path chemin = FichierLu(fichier, &brouille);
    if (chemin.empty()) return {};
    Index* ix = indexDe(chemin);
    if (!ix) return {};
    return extraitSection(*ix, brouille, cle, avecEntete, avecFin, trouve);
}

std::string LecteurSections::SectionDuTexte(std::string contenu, bool brouille, const std::string& cle,
                                            bool avecEntete, bool avecFin, bool& trouve) {
    trouve = false;
    Index ix;
    ix.contenu = std::move(contenu);
    ix.construit();
    return extraitSection(ix, brouille, cle, avecEntete, avecFin, trouve);
}

std::string LecteurSections::extraitSection(Index& index, bool brouille, const std::string& cle,
                                            bool avecEntete, bool avecFin, bool& trouve) {
    Index* ix = &index;
    // Header: the lines down to "_DEBUT", that line cut before it, joined with CR LF.
    std::string entete;
    std::size_t depart = 0;
    if (ix->rtf && avecEntete) {
        const std::size_t fin = ix->ligneDebut == std::string::npos ? ix->lignes.size() : ix->ligneDebut + 1;
        for (std::size_t i = 0; i < fin; ++i) {
            if (i > 0) entete += "\r\n";
            std::string_view l = ix->ligne(i);
            if (i == ix->ligneDebut) l = l.substr(0, l.find("_DEBUT"));
            entete += l;
        }
        depart = fin;
    }

    // "<CR>" marks: at the very start they open the section with a paragraph, elsewhere close it.
    std::string k = cle;
    std::string prefixe, suffixe;
    for (std::size_t p; (p = k.find("<CR>")) != std::string::npos;) {
        k.erase(p, 4);
        (p == 0 ? prefixe : suffixe) += "\\par";
    }

    // Replacement pairs "|search|replacement"; the third bar opens the next pair. A bar without a
    // partner cannot make a pair: it and what follows it are dropped from the key.
    std::vector<std::pair<std::string, std::string>> paires;
    while (paires.size() < MaxPaires) {
        const auto a = k.find('|');
        if (a == std::string::npos) break;
        const auto b = k.find('|', a + 1);
        if (b == std::string::npos) {
            k.erase(a);
            break;
        }
        auto c = k.find('|', b + 1);
        if (c == std::string::npos) c = k.size();
        paires.emplace_back(k.substr(a, b - a), k.substr(b + 1, c - b - 1));
        k.erase(a, c - a);
    }

    const std::string fin = avecFin ? "\\pard\\lang1033\\f1\\par}" : "";
    if (k.empty()) return entete + fin;

    if (ix->rtf) k.resize(LongueurCleRtf, ' ');
    k = MajusculesCp1252(std::move(k));

    std::string corps;
    const auto& marques = ix->marques;
    std::size_t im = marques.size();
    if (const auto* liste = ix->candidats(k))
        for (std::size_t candidat : *liste)
            if (marques[candidat].ligne >= depart) {
                im = candidat;
                break;
            }

    if (im < marques.size()) {
        trouve = true;
        const auto& mq = marques[im];
        const std::string_view lm = ix->ligne(mq.ligne);
        std::size_t m = 0; // length of the whole cleared marker text
        copieMarque(lm, 0, &m);
        std::string reste = mq.u + m < lm.size() ? std::string(lm.substr(mq.u + m)) : std::string();
        if (const auto p = parSeul(reste); p != std::string::npos) reste.erase(p, 4);

        std::vector<std::string> parts;
        if (!reste.empty()) parts.push_back(std::move(reste));
        auto garde = [&](std::string_view l) {
            parts.push_back(brouille ? CryLine(std::string(l), false) : std::string(l));
        };

        // The body runs to the next line whose first "_" is single; lines between hold no marker.
        std::size_t fermeture = ix->lignes.size();
        std::size_t jm = im + 1;
        while (jm < marques.size() && !marques[jm].ferme)
            ++jm;
        if (jm < marques.size()) fermeture = marques[jm].ligne;
        for (std::size_t i = mq.ligne + 1; i < fermeture; ++i)
            garde(ix->ligne(i));
        if (fermeture < ix->lignes.size()) {
            std::string avant(ix->ligne(fermeture).substr(0, marques[jm].u));
            retireEspacesFin(avant);
            if (!avant.empty()) garde(avant);
        }

        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i > 0) corps += '\n';
            corps += parts[i];
        }
        if (brouille && parSeul(corps) == 0) corps.erase(0, 4);
        for (const auto& [quoi, par] : paires)
            remplace(corps, quoi, par);
    }

    // A word processor may have saved the file with markers that are paragraphs but not lines.
    if (!trouve && ix->rtf && !brouille) {
        const auto& ps = ix->parParagraphes();
        std::size_t ip = 0;
        for (; ip < ps.size(); ++ip) {
            if (ps[ip].texte.empty()) continue;
            std::string m = ps[ip].texte.substr(0, k.size() + 1);
            m.resize(k.size() + 1, ' ');
            if (m.compare(1, k.size(), k) == 0) break;
        }
        if (ip < ps.size()) {
            trouve = true;
            std::size_t jp = ip + 1;
            while (jp < ps.size() && ps[jp].texte.empty())
                ++jp;
            const std::size_t debut = ps[ip].fin;
            const std::size_t finCorps = jp < ps.size() ? ps[jp].debut : ps.back().fin;
            for (std::size_t p = debut; p < finCorps; ++p)
                if (ix->contenu[p] != '\r') corps += ix->contenu[p];
            for (const auto& [quoi, par] : paires)
                remplace(corps, quoi, par);
            if (avecEntete) {
                // The header stops where the text of the opening marker's paragraph begins, out of
                // any group that holds it, so that it stays a well-formed start of a document.
                for (const auto& p : ps)
                    if (p.texte.rfind("_DEBUT", 0) == 0) {
                        entete = ix->contenu.substr(0, p.avantTexte);
                        break;
                    }
            }
        }
    }

    return entete + prefixe + corps + suffixe + fin;
}

std::string GetSection(const std::string& fichier, const std::string& cle, bool avecEntete, bool avecFin) {
    LecteurSections lecteur;
    return lecteur.GetSection(fichier, cle, avecEntete, avecFin);
}

} // namespace num
